#include "windows/dialogs/fss.h"

#include <algorithm>
#include <string>

#include <QVBoxLayout>

#include "strings/string_search.h"
#include "windows/editor/level_page.h"

namespace qm {

fss::fss(const VDScript& script, StringsMod& strings, PaletteTargets mainWindow, QWidget* parent)
    // A tool window floats above the main window; the palette is meant to
    // stay in view while the user works beside it.
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      script_(script),
      strings_(strings),
      main_(mainWindow) {
  setAttribute(Qt::WA_DeleteOnClose);
  BuildControls();
  Wire();
  Form_Load();
}

void fss::BuildControls() {
  setObjectName(QStringLiteral("fss"));
  setWindowTitle(QStringLiteral("Form3"));
  setModal(false);

  txtFind = new platform::TextBox(this);
  txtFind->setObjectName(QStringLiteral("txtFind"));
  txtFind->setAccessibleName(QStringLiteral("Find a name by its first letters"));
  txtFind->setToolTip(txtFind->accessibleName());
  l = new platform::ListBox(this);
  l->setObjectName(QStringLiteral("l"));
  l->setAccessibleName(QStringLiteral("Names"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addWidget(txtFind);
  layout->addWidget(l, 1);
  resize(260, 360);
}

void fss::Wire() {
  l->MouseDown = [this](int button, int shift, int x, int y) { l_MouseDown(button, shift, x, y); };
  txtFind->Change = [this] { txtFind_Change(); };
}

void fss::Form_Load() {
  const auto& strings = strings_.GameStrings;
  const int count = std::min<int>(strings_.NumStrings, static_cast<int>(strings.size()));
  for (int i = 0; i < count; ++i) l->AddItem(strings[static_cast<std::size_t>(i)]);
}

const LevelRecord* fss::SelectedLevel() const {
  const int level = main_.lstLevels->ListIndex();
  if (level < 0 || level >= static_cast<int>(script_.Levels.size())) return nullptr;
  return &script_.Levels[static_cast<std::size_t>(level)];
}

void fss::SetListPosition(int index) { l->SetListIndex(index >= 0 && index < l->ListCount() ? index : -1); }

// Any button picks: the left one has moved the selection first, the others
// pick the entry already selected.
void fss::l_MouseDown(int, int, int, int) {
  if (!SelectedLevel()) return;
  const int index = l->ListIndex();
  SelectStored(*main_.cmbString, index);
  strings_.FindListIndex = static_cast<std::int16_t>(index);
}

void fss::txtFind_Change() {
  const LevelRecord* level = SelectedLevel();
  if (!level) return;
  const std::string text = txtFind->Text();
  if (text.empty()) {
    // The name list goes back to the object's stored name, this list to
    // the position of the last opening or pick. Without an object row
    // there is no stored name to go back to.
    const int k = SelectedRowPosition(*main_.lstObj);
    if (k >= 0 && k < std::min<int>(level->ObjCount, kObjCapacity)) {
      SelectStored(*main_.cmbString, level->Obj[static_cast<std::size_t>(k)].StringIndex);
    }
    SetListPosition(strings_.FindListIndex);
    return;
  }
  const int found = FindStringByBeginning(strings_.GameStrings, strings_.NumStrings, text);
  if (found < 0) return;
  SetListPosition(found);
  SelectStored(*main_.cmbString, found);
}

}  // namespace qm
