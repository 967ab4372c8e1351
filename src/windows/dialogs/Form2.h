// The multi-language string editor: every loaded language's strings side
// by side, one row per string index, with one box per language below.
// Edits go straight into the language tables; OK refreshes the main
// window's string lists and level page, Annulla puts back every table as
// it was when the window opened.
#pragma once

#include <array>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>

#include "interface_language/lang.h"
#include "platform/controls.h"
#include "strings/language_table.h"

namespace qm {

class frmEditor;

class Form2 : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLanguages = 7;

  // The main window is refreshed by OK.
  Form2(StringsMod& strings, const Language& language, frmEditor& editor, QWidget* parent = nullptr);

  void Form_Load();
  void AssignCaptions();
  void ListView1_Click();
  void txtString_Change(int k);
  void txtString_KeyPress(int k, int& keyAscii);
  void Command1_Click();
  void Command2_Click();

 private:
  void BuildControls();
  void Wire();
  LanguageTable& Table(int k);
  // Whether box k's language holds string `row`: loaded and long enough.
  bool Holds(int k, int row);
  // Fills the boxes from the row; with no row, they are emptied and take
  // no typing.
  void ShowRow(int row);

  platform::ListView* ListView1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  std::array<QLabel*, kLanguages> Flag{};
  std::array<platform::TextBox*, kLanguages> txtString{};
  platform::CommandButton* Command1 = nullptr;  // OK
  platform::CommandButton* Command2 = nullptr;  // Annulla

  StringsMod& strings_;
  const Language& language_;
  frmEditor& editor_;
  // The row whose texts the boxes show and edit, always the highlighted
  // one; -1 while the list has no rows.
  int shownRow_ = -1;
  // Set while the boxes take a row's texts: that is no edit.
  bool showingRow_ = false;
};

}  // namespace qm
