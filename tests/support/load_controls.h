// The main window's controls that loading a script set touches, built
// standalone under one parent so tests need no main window.
#pragma once

#include <array>
#include <memory>

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "platform/controls.h"
#include "windows/edition_controls.h"
#include "windows/script_set_files.h"
#include "windows/string_lists.h"

namespace testsupport {

struct LoadControls {
  LoadControls();

  std::unique_ptr<QWidget> window;
  platform::ListBox* lstFileNames = nullptr;
  platform::ComboBox* cmbFN = nullptr;
  platform::ListBox* lstLevels = nullptr;
  platform::ComboBox* cmbName = nullptr;
  platform::ComboBox* cmbLegend = nullptr;
  platform::ComboBox* cmbString = nullptr;
  QGroupBox* Frame3 = nullptr;
  qm::EditionControls edition;

  qm::ScriptLoadTargets Targets();
  qm::StringListControls Lists();
  // The edition-dependent controls, one per row of their table (the three
  // arrays counted once each), with every element of each array.
  std::vector<std::vector<QWidget*>> EditionRows() const;
};

}  // namespace testsupport
