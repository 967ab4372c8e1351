/*
 * Puts the interface-language texts into the main window's captions from a table of control and
 * entry pairs. It then names the unlabelled boxes from the captions just set. After that, each
 * dialog is built hidden, loaded, given its captions and closed. NameValueBoxes reads caption and
 * header texts, so it must run after every assignment above it. An interface-language editor that
 * is already open is reused instead of being built again.
 */
#include "windows/build_interface.h"

#include <array>
#include <string>
#include <utility>

#include "interface_language/lang.h"
#include "platform/controls.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/frmEx.h"
#include "windows/dialogs/frmLangEditor.h"
#include "windows/dialogs/frmOptions.h"
#include "windows/editor/frmEditor.h"

namespace qm {

namespace {

// A control and the Lang entry whose text becomes its caption.
struct CaptionRow {
  QWidget* control;
  int entry;
};

// Boxes without a label of their own are named after the switch or label
// beside them, numbered within their group, so a screen reader tells them
// apart; the names follow the captions just assigned.
template <std::size_t N>
void NameGroup(const std::array<platform::TextBox*, N>& boxes, const QString& name) {
  // A group of three boxes beside a label reading "Fog" is named "Fog 1", "Fog 2" and "Fog 3".
  for (std::size_t i = 0; i < N; ++i) {
    boxes[i]->setAccessibleName(name + QLatin1Char(' ') + QString::number(i + 1));
  }
}

void NameValueBoxes(frmEditor& e) {
  NameGroup(e.txtCamera, e.Label4->text());
  NameGroup(e.txtLayer1, e.chkLayer1->text());
  NameGroup(e.txtLayer2, e.chkLayer2->text());
  NameGroup(e.txtL, e.chkLens->text());
  NameGroup(e.txtFog, e.chkFog->text());
  NameGroup(e.txtObj, e.Frame6->title());
  e.txtResetHUB->setAccessibleName(e.check1->text());
  e.txtUV->setAccessibleName(e.chkUV->text());
  // The two mirror boxes share one switch's text and are numbered like a group of two.
  e.txtMirrorRoom->setAccessibleName(e.chkMirror->text() + QStringLiteral(" 1"));
  e.txtMirrorValue->setAccessibleName(e.chkMirror->text() + QStringLiteral(" 2"));
  e.lstLevels->setAccessibleName(e.Frame4->title());
  e.lstFileNames->setAccessibleName(e.Frame5->title());
  e.lstObj->setAccessibleName(e.Frame6->title());
  // The combo boxes are named after the list's column headers 0 to 3, which are set just before
  // this call, so cmbID is named "ID" in every language.
  const QTreeWidgetItem* headers = e.lstObj->headerItem();
  e.cmbType->setAccessibleName(headers->text(0));
  e.cmbID->setAccessibleName(headers->text(1));
  e.cmbString->setAccessibleName(headers->text(2));
  e.cmbCombo->setAccessibleName(headers->text(3));
}

void AssignMainWindow(frmEditor& e, const std::array<std::string, kLangEntries>& Lang) {
  const std::array rows = {
      CaptionRow{e.Command30, 142},
      CaptionRow{e.Label1, 68},     CaptionRow{e.Label2, 69},
      CaptionRow{e.Label3, 70},     CaptionRow{e.Label10, 71},
      CaptionRow{e.Label5[0], 72},  CaptionRow{e.Label5[1], 73},
      CaptionRow{e.Label6, 74},     CaptionRow{e.Label4, 146},
      CaptionRow{e.chkNo, 75},      CaptionRow{e.chkHorizon, 76},
      CaptionRow{e.chkCol, 77},     CaptionRow{e.chkTrain, 78},
      CaptionRow{e.chkTimer, 79},   CaptionRow{e.chkY, 80},
      CaptionRow{e.chkLight, 81},   CaptionRow{e.chkStar, 82},
      CaptionRow{e.chkHorus, 83},   CaptionRow{e.chkLayer1, 84},
      CaptionRow{e.chkLayer2, 85},  CaptionRow{e.chkLens, 86},
      CaptionRow{e.check1, 87},     CaptionRow{e.chkMirror, 88},
      CaptionRow{e.chkUV, 89},      CaptionRow{e.chkFog, 90},
      CaptionRow{e.chkPulse, 91},   CaptionRow{e.chkWe, 92},
      CaptionRow{e.Frame6, 93},     CaptionRow{e.Frame4, 94},
      CaptionRow{e.Frame5, 95},     CaptionRow{e.Frame7, 96},
      CaptionRow{e.Command24, 97},  CaptionRow{e.Command7, 98},
      CaptionRow{e.Command15, 99},  CaptionRow{e.Command6, 100},
      CaptionRow{e.Command13, 101}, CaptionRow{e.Command11, 102},
      CaptionRow{e.Command28, 103}, CaptionRow{e.Command27, 104},
      CaptionRow{e.Command23, 105}, CaptionRow{e.Command8, 106},
      CaptionRow{e.Command29, 107}, CaptionRow{e.Check2, 108},
  };
  // Each row sets one control's caption from its entry; an empty entry leaves an empty caption.
  for (const CaptionRow& row : rows) platform::SetCaption(*row.control, Lang[row.entry]);

  // Both erase menus show the same entry and are set through DisplayText rather than SetCaption.
  e.mnuEraseAll->setText(platform::DisplayText(Lang[126]));
  e.mnuEraseAllFiles->setText(platform::DisplayText(Lang[126]));

  // The item number column reads "ID" in every language.
  e.lstObj->SetColumnHeader(0, Lang[130]);
  e.lstObj->SetColumnHeader(1, "ID");
  e.lstObj->SetColumnHeader(2, Lang[131]);
  e.lstObj->SetColumnHeader(3, Lang[132]);
  e.lstObj->SetColumnHeader(4, Lang[133]);

  // This comes last because the names copy captions and headers set above.
  NameValueBoxes(e);
}

// One dialog's turn in the pass: loaded hidden, so its load handler runs
// to its end before its rows are assigned; then closed and unloaded.
template <class Dialog, class... Args>
void AssignHidden(Args&&... args) {
  // The dialog lives only inside this call and is destroyed when the call returns, after it has
  // been closed.
  Dialog dialog(std::forward<Args>(args)...);
  dialog.Form_Load();
  dialog.AssignCaptions();
  dialog.close();
}

}  // namespace

void BuildInterface(frmEditor& editor, frmLangEditor* openEditor) {
  AppState& app = editor.app();
  AssignMainWindow(editor, app.language.Lang);

  // Form2's own Form_Load already calls AssignCaptions, so its captions are assigned twice with
  // the same texts.
  AssignHidden<Form2>(app.strings, app.language, editor, &editor);
  AssignHidden<frmEx>(app.script, app.language, &editor);
  // An open editor is not constructed or loaded again: only its captions are assigned, and then it
  // is closed.
  if (openEditor) {
    openEditor->AssignCaptions();
    openEditor->close();
  } else {
    AssignHidden<frmLangEditor>(app.language, app.Settings, app.files, editor, &editor);
  }
  AssignHidden<frmOptions>(app.script, app.language, &editor);
}

}  // namespace qm
