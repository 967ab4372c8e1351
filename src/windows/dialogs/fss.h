// The find palette: a small floating window beside the main window that
// lists the current language's strings and finds one by its beginning as
// the user types. What it finds or the user picks is selected at once in
// the main window's name list; the object changes only when the user
// applies it there. Modeless: both windows stay usable side by side.
#pragma once

#include <QDialog>

#include "platform/controls.h"
#include "script/model.h"
#include "strings/language_table.h"

namespace qm {

// The main window's controls the palette reads and selects in.
struct PaletteTargets {
  platform::ListBox* lstLevels = nullptr;
  platform::ListView* lstObj = nullptr;
  platform::ComboBox* cmbString = nullptr;
};

class fss : public QDialog {
  Q_OBJECT
 public:
  // Loads at once: the list holds the strings as they are now and is not
  // refilled while the palette stays open. Closing the palette deletes it.
  fss(const VDScript& script, StringsMod& strings, PaletteTargets mainWindow, QWidget* parent);

  void Form_Load();
  void l_MouseDown(int button, int shift, int x, int y);
  void txtFind_Change();

  // Puts the list on entry `index`; an index beyond the list, or -1,
  // leaves it without a selection.
  void SetListPosition(int index);

 private:
  void BuildControls();
  void Wire();
  // The level selected in the main window; without one the palette's
  // handlers do nothing.
  const LevelRecord* SelectedLevel() const;

  platform::TextBox* txtFind = nullptr;
  platform::ListBox* l = nullptr;

  const VDScript& script_;
  StringsMod& strings_;
  PaletteTargets main_;
};

}  // namespace qm
