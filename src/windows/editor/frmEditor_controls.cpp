// The main window's controls: every one built in its initial state, laid
// out frame by frame, with the keyboard order of the page.
#include "windows/editor/frmEditor.h"
#include "windows/editor/level_page.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QPixmap>

#include "platform/program.h"

namespace qm {


namespace {

// Widths are in pixels; kNumberBoxWidth is the default for every number box.
constexpr int kNumberBoxWidth = 40;
constexpr int kListsWidth = 250;
constexpr int kCameraBoxWidth = 72;
constexpr int kHexBoxWidth = 84;
// The "..." buttons take this width as well, so they line up with the picture buttons.
constexpr QSize kPictureButtonSize(30, 26);
// Object names are shown whole up to this length.
constexpr int kNameCharacters = 30;
// The frames around the level page and its object list keep close to
// their contents, so the window fits a laptop screen.
constexpr QMargins kTightMargins(6, 6, 6, 6);

// Reads an image from the program's folder. A missing or unreadable file gives a null pixmap and
// an empty icon, so the button is built anyway, just without a picture.
QIcon Picture(std::string_view file) {
  const QPixmap pixmap(QString::fromStdString(platform::ProgramFile(file)));
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

platform::CommandButton* Button(QWidget* parent, std::string_view caption) {
  auto* button = new platform::CommandButton(parent);
  platform::SetCaption(*button, caption);
  return button;
}

// Buttons made here carry only an image; the `does` text goes along with the picture so the button
// keeps a readable name. Every one has the same fixed size.
platform::CommandButton* PictureButton(QWidget* parent, std::string_view file, const char* does) {
  auto* button = new platform::CommandButton(parent);
  button->SetPicture(Picture(file), QString::fromUtf8(does));
  button->setFixedSize(kPictureButtonSize);
  return button;
}

platform::CheckBox* Check(QWidget* parent, std::string_view caption) {
  auto* box = new platform::CheckBox(parent);
  platform::SetCaption(*box, caption);
  return box;
}

// Each number box starts with the given text and a fixed width, so a long value scrolls inside the
// box instead of widening the layout.
platform::TextBox* NumberBox(QWidget* parent, std::string_view text, int width = kNumberBoxWidth) {
  auto* box = new platform::TextBox(parent);
  box->SetText(text);
  box->setFixedWidth(width);
  return box;
}

// A label that names the box beside it; its caption stays the box's
// accessible name through every later caption change.
QLabel* LabelFor(QWidget* parent, QWidget* buddy, std::string_view caption) {
  auto* label = new QLabel(parent);
  label->setBuddy(buddy);
  platform::SetCaption(*label, caption);
  return label;
}

// Fills the inclusive range in order: 0 to 35 gives 36 entries, and entry i holds first + i.
platform::ComboBox* DropDown(QWidget* parent, int first, int last) {
  auto* list = new platform::ComboBox(parent);
  for (int n = first; n <= last; ++n) list->AddItem(std::to_string(n));
  return list;
}

QGroupBox* Frame(QWidget* parent, std::string_view caption) {
  auto* frame = new QGroupBox(parent);
  platform::SetCaption(*frame, caption);
  return frame;
}

// Widgets go in the order given, four pixels apart; any stretch is for the caller to add.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  for (QWidget* widget : widgets) row->addWidget(widget);
  return row;
}

template <std::size_t N>
void AddAll(QBoxLayout* row, const std::array<platform::TextBox*, N>& boxes) {
  for (platform::TextBox* box : boxes) row->addWidget(box);
}

// Each slot of the array gets a new box with the same starting text and width.
template <std::size_t N>
void MakeBoxes(QWidget* parent, std::array<platform::TextBox*, N>& boxes, std::string_view text,
               int width = kNumberBoxWidth) {
  for (auto& box : boxes) box = NumberBox(parent, text, width);
}

// The command row along the top of the window.
QLayout* BuildCommandRow(frmEditor& w) {
  w.Command7 = Button(&w, "Carica");
  w.Command15 = Button(&w, "Salva");
  w.Command24 = Button(&w, "Nuovo");
  w.Command6 = Button(&w, "Modifica stringhe");
  w.Command13 = Button(&w, "Estensioni");
  w.Command11 = Button(&w, "Opzioni principali");
  w.Command28 = Button(&w, "Editor di lingue");
  w.Command23 = Button(&w, "Guida");
  w.Command8 = Button(&w, "Esci");
  w.Check2 = Check(&w, "Crea backup");
  w.Command27 = Button(&w, "Prototipo");
  w.Label7 = new QLabel(QStringLiteral("0"), &w);

  // Every command that acts on a script starts disabled; load, the interface-language editor, help
  // and exit are usable before a script is loaded.
  for (QWidget* off : {static_cast<QWidget*>(w.Command15), static_cast<QWidget*>(w.Command24),
                       static_cast<QWidget*>(w.Command6), static_cast<QWidget*>(w.Command13),
                       static_cast<QWidget*>(w.Command11)}) {
    off->setEnabled(false);
  }
  // Command27 and Label7 are hidden but stay in the row; hidden widgets take no space there.
  w.Command27->hide();
  w.Label7->hide();

  auto* row = Row({w.Command7, w.Command15, w.Command24});
  row->addSpacing(12);
  for (QWidget* widget : {static_cast<QWidget*>(w.Command6), static_cast<QWidget*>(w.Command13),
                          static_cast<QWidget*>(w.Command11), static_cast<QWidget*>(w.Command28)}) {
    row->addWidget(widget);
  }
  row->addSpacing(12);
  row->addWidget(w.Command27);
  row->addWidget(w.Label7);
  row->addWidget(w.Check2);
  // The stretch pushes help and exit to the right edge whatever the window's width.
  row->addStretch(1);
  row->addWidget(w.Command23);
  row->addWidget(w.Command8);
  return row;
}

QGroupBox* BuildLevelList(frmEditor& w, QWidget* parent) {
  w.Frame4 = Frame(parent, "Livelli");
  QGroupBox* f = w.Frame4;
  w.lstLevels = new platform::ListBox(f);
  w.cmdAddLevel = PictureButton(f, "level_add.png", "Add a level at the end");
  w.cmdLevelDelete = PictureButton(f, "level_delete.png", "Delete the selected level");
  w.Command19 = PictureButton(f, "level_insert.png", "Insert a blank level here");
  w.Command20 = PictureButton(f, "level_up.png", "Move the level up");
  w.Command21 = PictureButton(f, "level_down.png", "Move the level down");
  w.Command25 = PictureButton(f, "level_copy.png", "Copy the level");
  w.Command26 = PictureButton(f, "level_paste.png", "Paste the copied level over this one");
  // The count keeps a place of its own below the buttons, so nothing moves
  // when it first shows; assistive tools read the count as its name.
  w.Label8 = new QLabel(f);
  w.Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A fixed height of one text line keeps the label's place even while its text is empty.
  w.Label8->setFixedHeight(w.Label8->fontMetrics().height());
  w.Label8->setToolTip(QStringLiteral("Number of levels"));
  w.Label8->setAccessibleDescription(w.Label8->toolTip());
  // The level commands start disabled, as the commands of the top row do.
  for (QWidget* b : {w.cmdAddLevel, w.cmdLevelDelete, w.Command19, w.Command20, w.Command21,
                     w.Command25, w.Command26}) {
    b->setEnabled(false);
  }
  // The menu is only created here, parented to the window, and is not attached to any control.
  w.popup1 = new QMenu(&w);
  w.mnuEraseAll = w.popup1->addAction(QStringLiteral("&Cancella tutti"));

  auto* buttons = Row({w.cmdAddLevel, w.cmdLevelDelete, w.Command19, w.Command20, w.Command21,
                       w.Command25, w.Command26});
  buttons->setSpacing(2);
  // The trailing stretch keeps the buttons packed to the left.
  buttons->addStretch(1);
  auto* column = new QVBoxLayout(f);
  column->addWidget(w.lstLevels, 1);
  column->addLayout(buttons);
  column->addWidget(w.Label8);
  return f;
}

QGroupBox* BuildFileNames(frmEditor& w, QWidget* parent) {
  w.Frame5 = Frame(parent, "Nomi file");
  QGroupBox* f = w.Frame5;
  w.lstFileNames = new platform::ListBox(f);
  w.Command1 = PictureButton(f, "file_add.png", "Add a file name");
  w.Command16 = PictureButton(f, "file_change.png", "Change the selected file name");
  w.Command2 = PictureButton(f, "file_delete.png", "Delete the selected file name");
  // The file-name commands also start disabled.
  for (QWidget* b : {w.Command1, w.Command16, w.Command2}) b->setEnabled(false);
  w.popu2 = new QMenu(&w);
  w.mnuEraseAllFiles = w.popu2->addAction(QStringLiteral("&Cancella tutti"));

  auto* buttons = Row({w.Command1, w.Command16, w.Command2});
  buttons->setSpacing(2);
  buttons->addStretch(1);
  auto* column = new QVBoxLayout(f);
  column->addWidget(w.lstFileNames, 1);
  column->addLayout(buttons);
  return f;
}

// Name, file, audio track, legend and load camera of the level.
QLayout* BuildLevelBasics(frmEditor& w, QWidget* f) {
  w.cmbName = new platform::ComboBox(f);
  w.cmbFN = new platform::ComboBox(f);
  // kTrackAtStart and kNumberAtStart come from level_page.h and give each box its text before any
  // load.
  w.txtTrack = NumberBox(f, kTrackAtStart);
  w.cmbLegend = new platform::ComboBox(f);
  // The legend list starts with this single entry.
  w.cmbLegend->AddItem("Nessuna");
  MakeBoxes(f, w.txtCamera, kNumberAtStart, kCameraBoxWidth);
  // The labels are made after their boxes, since each one needs its buddy when it is created.
  w.Label3 = LabelFor(f, w.cmbName, "Nome:");
  w.Label1 = LabelFor(f, w.cmbFN, "Nome file:");
  w.Label2 = LabelFor(f, w.txtTrack, "Traccia audio:");
  w.Label10 = LabelFor(f, w.cmbLegend, "Legenda:");
  w.Label4 = LabelFor(f, w.txtCamera[0], "Telecamera di caricamento:");

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  grid->addWidget(w.Label3, 0, 0);
  // The three drop-downs span columns 1 to 3; column 3 stretches, so they widen with the window
  // while the track box keeps its fixed width.
  grid->addWidget(w.cmbName, 0, 1, 1, 3);
  grid->addWidget(w.Label1, 1, 0);
  grid->addWidget(w.cmbFN, 1, 1, 1, 3);
  grid->addWidget(w.Label10, 2, 0);
  grid->addWidget(w.cmbLegend, 2, 1, 1, 3);
  grid->addWidget(w.Label2, 3, 0);
  grid->addWidget(w.txtTrack, 3, 1);
  // The camera label takes a whole row and its seven boxes go on the row below.
  grid->addWidget(w.Label4, 4, 0, 1, 4);
  auto* cameras = new QHBoxLayout;
  cameras->setSpacing(4);
  AddAll(cameras, w.txtCamera);
  cameras->addStretch(1);
  grid->addLayout(cameras, 5, 0, 1, 4);
  grid->setColumnStretch(3, 1);
  return grid;
}

// The switches: plain ones on the left, those with values on the right.
QLayout* BuildSwitches(frmEditor& w, QWidget* f) {
  w.chkNo = Check(f, "Nessun livello");
  // chkNo is disabled from the start, unlike every other switch here.
  w.chkNo->setEnabled(false);
  w.chkHorizon = Check(f, "Orizzonte");
  w.chkCol = Check(f, "Alone biancastro sull'orizzonte");
  w.chkTrain = Check(f, "Treno");
  w.chkTimer = Check(f, "Timer");
  w.chkY = Check(f, "Mira giovane");
  w.chkLight = Check(f, "Temporale");
  w.chkStar = Check(f, "Starfield");
  w.chkHorus = Check(f, "Rimuovi amuleto di Horus dall'inventario");
  w.chkLayer1 = Check(f, "Layer1:");
  w.chkLayer2 = Check(f, "Layer2:");
  w.chkLens = Check(f, "LensFlare:");
  w.check1 = Check(f, "ResetHUB:");
  w.chkMirror = Check(f, "Specchio:");
  w.chkUV = Check(f, "UVRotate:");
  w.chkFog = Check(f, "Nebbia:");
  w.chkPulse = Check(f, "Pulse");
  w.chkWe = Check(f, "Weather");

  MakeBoxes(f, w.txtLayer1, kNumberAtStart);
  MakeBoxes(f, w.txtLayer2, kNumberAtStart);
  MakeBoxes(f, w.txtL, kNumberAtStart);
  MakeBoxes(f, w.txtFog, kNumberAtStart);
  w.txtResetHUB = NumberBox(f, kNumberAtStart);
  w.txtMirrorRoom = NumberBox(f, kNumberAtStart);
  // The room box takes at most four characters; the value beside it gets the wider hexadecimal
  // width.
  w.txtMirrorRoom->setMaxLength(4);
  w.txtMirrorValue = NumberBox(f, kNumberAtStart, kHexBoxWidth);
  w.txtUV = NumberBox(f, kNumberAtStart);
  w.Command10 = Button(f, "...");
  w.Command10->setToolTip(QStringLiteral("Open the mirror dialog"));
  w.Command10->setAccessibleName(w.Command10->toolTip());
  w.Command10->setFixedWidth(kPictureButtonSize.width());
  w.Command10->setEnabled(false);

  auto* plain = new QVBoxLayout;
  plain->setSpacing(2);
  // The plain switches are stacked in the same order that SetTabOrder gives them.
  for (QWidget* box : {w.chkNo, w.chkHorizon, w.chkCol, w.chkTrain, w.chkTimer, w.chkY,
                       w.chkLight, w.chkStar, w.chkHorus, w.chkPulse, w.chkWe}) {
    plain->addWidget(box);
  }
  plain->addStretch(1);

  auto* valued = new QGridLayout;
  valued->setHorizontalSpacing(6);
  valued->setVerticalSpacing(4);
  // Places a switch in column 0 and its values in column 1. The qobject_cast gives null for any
  // layout that is not a box layout, and then no stretch is added; each layout passed here is a
  // box layout, so its boxes pack to the left.
  auto addRow = [&](int row, QWidget* box, QLayout* values) {
    valued->addWidget(box, row, 0);
    values->setSpacing(4);
    if (auto* line = qobject_cast<QBoxLayout*>(values)) line->addStretch(1);
    valued->addLayout(values, row, 1);
  };
  auto* layer1 = new QHBoxLayout;
  AddAll(layer1, w.txtLayer1);
  addRow(0, w.chkLayer1, layer1);
  auto* layer2 = new QHBoxLayout;
  AddAll(layer2, w.txtLayer2);
  addRow(1, w.chkLayer2, layer2);
  // The lens flare's three words above its three bytes.
  addRow(2, w.chkLens, Row({w.txtL[0], w.txtL[1], w.txtL[2]}));
  // The three byte boxes go on row 3 with nothing in column 0, so they sit directly under the
  // three word boxes.
  auto* lensBytes = Row({w.txtL[3], w.txtL[4], w.txtL[5]});
  lensBytes->addStretch(1);
  valued->addLayout(lensBytes, 3, 1);
  addRow(4, w.check1, Row({w.txtResetHUB}));
  addRow(5, w.chkMirror, Row({w.txtMirrorRoom, w.txtMirrorValue, w.Command10}));
  addRow(6, w.chkUV, Row({w.txtUV}));
  auto* fog = new QHBoxLayout;
  AddAll(fog, w.txtFog);
  addRow(7, w.chkFog, fog);
  // Row 8 stays empty and takes any extra height, so the value rows stay packed at the top.
  valued->setRowStretch(8, 1);

  auto* both = new QHBoxLayout;
  both->setSpacing(12);
  both->addLayout(plain);
  both->addLayout(valued, 1);
  return both;
}

QGroupBox* BuildFilms(frmEditor& w, QWidget* parent) {
  w.Frame7 = Frame(parent, "Filmati");
  QGroupBox* f = w.Frame7;
  // cmbCut holds 0 to 35 and cmbFMV 0 to 30; Form_Load appends 31 to 127 to cmbFMV.
  w.cmbCut = DropDown(f, 0, 35);
  w.cmbFMV = DropDown(f, 0, 30);
  w.lstCuts = new platform::ListView(f);
  w.lstCuts->SetColumns(2);
  w.lstCuts->SetColumnHeader(0, "n\xB0");
  w.lstCuts->SetColumnHeader(1, "ID Cutscene");
  // Column widths here are in twips; the platform layer converts them.
  w.lstCuts->SetColumnWidthTwips(0, 900);
  w.lstCuts->SetColumnWidthTwips(1, 1800);
  w.ilCut.Add(Picture("row_cutscene.png"));
  w.lstCuts->SetSmallIcons(&w.ilCut);
  // The fixed height keeps the films frame from growing, so the object list below gets the spare
  // height.
  w.lstCuts->setFixedHeight(96);
  w.Label5[0] = LabelFor(f, w.cmbCut, "Cutscene all'inizio del livello:");
  w.Label5[1] = LabelFor(f, w.cmbFMV, "FMV:");
  w.Label6 = LabelFor(f, w.lstCuts, "Cutscene all'interno del livello:");
  w.Command3 = PictureButton(f, "cut_add.png", "Add a cutscene inside the level");
  w.Command4 = PictureButton(f, "cut_delete.png", "Delete the selected cutscene");
  // Both cutscene commands start disabled.
  w.Command3->setEnabled(false);
  w.Command4->setEnabled(false);

  auto* grid = new QGridLayout(f);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  grid->addWidget(w.Label5[0], 0, 0);
  grid->addWidget(w.cmbCut, 0, 1);
  grid->addWidget(w.Label5[1], 1, 0);
  grid->addWidget(w.cmbFMV, 1, 1);
  grid->addWidget(w.Label6, 2, 0, 1, 3);
  // The list spans columns 0 and 1 with the buttons beside it in column 2, which takes the extra
  // width.
  grid->addWidget(w.lstCuts, 3, 0, 1, 2);
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(2);
  buttons->addWidget(w.Command3);
  buttons->addWidget(w.Command4);
  buttons->addStretch(1);
  grid->addLayout(buttons, 3, 2);
  grid->setColumnStretch(2, 1);
  return f;
}

// Object rows show whole: the combination types' row texts beside their
// image, a name of kNameCharacters characters, and the last column's header
// clear of the edge with the vertical scroll bar showing. The load gives
// the first column its width; these are the least each column takes.
void SizeObjectList(platform::ListView& list) {
  // The widest name to show whole is measured as kNameCharacters copies of one letter.
  const std::string name(kNameCharacters, 'x');
  // Each entry is the least width of one column. Column 1 takes the wider of a two-digit cell and
  // its header, and column 4 takes only its header's width.
  const int widths[] = {
      std::max(list.CellWidth("Puzzle Combo", true), list.CellWidth("Pickup Combo", true)),
      std::max(list.CellWidth("00"), list.HeaderWidth("ID")),
      list.CellWidth(name),
      list.CellWidth("Piece 2"),
      list.HeaderWidth("Position"),
  };
  // Each column gets both its minimum and its starting width, so it opens at the size it may not
  // shrink below.
  for (int column = 0; column < static_cast<int>(std::size(widths)); ++column) {
    list.SetColumnMinimumWidth(column, widths[column]);
    list.setColumnWidth(column, widths[column]);
  }
  // The last column takes what is left, so its header never meets the edge.
  list.header()->setStretchLastSection(true);
  // WidthForColumns is read only after the column widths above are set; the list is at least 150
  // pixels high.
  list.setMinimumSize(list.WidthForColumns(), 150);
}

QGroupBox* BuildObjects(frmEditor& w, QWidget* parent) {
  w.Frame6 = Frame(parent, "Oggetti");
  QGroupBox* f = w.Frame6;
  w.lstObj = new platform::ListView(f);
  // Five columns, of which only column 1 gets a header here.
  w.lstObj->SetColumns(5);
  w.lstObj->SetColumnHeader(1, "ID");
  // The images go in the order puzzle, key, pickup, at positions 0, 1 and 2 of il.
  for (const auto* file : {"row_puzzle.png", "row_key.png", "row_pickup.png"}) {
    w.il.Add(Picture(file));
  }
  w.lstObj->SetSmallIcons(&w.il);
  SizeObjectList(*w.lstObj);

  w.cmbType = new platform::ComboBox(f);
  // Seven types, the three combination types after the three plain ones and Examine last.
  for (const char* type : {"Puzzle", "Key", "Pickup", "PuzzleCombo", "KeyCombo", "PickupCombo",
                           "Examine"}) {
    w.cmbType->AddItem(type);
  }
  // The closed box shows the longest type whole, in whatever font.
  w.cmbType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // cmbID offers 1 to 12 and cmbCombo 1 to 2; cmbCombo starts disabled.
  w.cmbID = DropDown(f, 1, 12);
  w.cmbCombo = DropDown(f, 1, 2);
  w.cmbCombo->setEnabled(false);
  w.cmbString = new platform::ComboBox(f);
  // The closed name list is wide enough for a kNameCharacters-long name.
  w.cmbString->setMinimumContentsLength(kNameCharacters);
  MakeBoxes(f, w.txtObj, kObjectValueAtStart);
  // Each of the six object value boxes takes at most four characters.
  for (platform::TextBox* box : w.txtObj) box->setMaxLength(4);
  w.txtFind = new platform::TextBox(f);
  w.txtFind->setFixedWidth(100);
  w.txtFind->setToolTip(QStringLiteral("Find a name by its first letters"));
  w.txtFind->setAccessibleName(w.txtFind->toolTip());
  w.Command32 = Button(f, "...");
  w.Command32->setToolTip(QStringLiteral("Open the find-string palette"));
  w.Command32->setAccessibleName(w.Command32->toolTip());
  w.Command32->setFixedWidth(kPictureButtonSize.width());
  w.Command5 = PictureButton(f, "object_add.png", "Add the object");
  w.Command12 = PictureButton(f, "object_apply.png", "Apply the fields to the selected object");
  w.Command14 = PictureButton(f, "object_delete.png", "Delete the selected object");
  w.Command17 = PictureButton(f, "object_copy.png", "Copy the object fields");
  w.Command18 = PictureButton(f, "object_paste.png", "Paste the copied object");
  // The object commands start disabled; Command32, the palette opener, stays usable within the
  // page.
  for (QWidget* b : {w.Command5, w.Command12, w.Command14, w.Command17, w.Command18}) {
    b->setEnabled(false);
  }
  // Command9 and lstObj2 are hidden, so they take no room in the row they are added to.
  w.Command9 = Button(f, "Command9");
  w.Command9->hide();
  w.lstObj2 = new platform::ListView(f);
  w.lstObj2->hide();

  auto* selectors = Row({w.cmbType, w.cmbID, w.cmbCombo});
  selectors->addStretch(1);
  auto* params = new QHBoxLayout;
  params->setSpacing(4);
  AddAll(params, w.txtObj);
  params->addStretch(1);
  auto* find = Row({w.txtFind, w.Command32});
  find->addStretch(1);
  // After the stretch, the object commands sit at the right end of the search row.
  for (QWidget* b : {w.Command5, w.Command12, w.Command14, w.Command17, w.Command18}) {
    find->addWidget(b);
  }
  find->addWidget(w.Command9);
  find->addWidget(w.lstObj2);
  auto* column = new QVBoxLayout(f);
  column->setContentsMargins(kTightMargins);
  column->setSpacing(4);
  column->addWidget(w.lstObj, 1);
  column->addLayout(selectors);
  column->addWidget(w.cmbString);
  column->addLayout(params);
  column->addLayout(find);
  return f;
}

QGroupBox* BuildLevelPage(frmEditor& w, QWidget* parent) {
  // Frame3 has an empty caption and is made flat below, so the page shows no frame title or
  // border.
  w.Frame3 = Frame(parent, "");
  QGroupBox* f = w.Frame3;
  w.Command29 = Button(f, "Visualizza dati RAW");
  w.Command30 = Button(f, "Command30");
  w.Command22 = Button(f, "Command22");
  w.cmdS = Button(f, "cmdS");
  // These three buttons are hidden but still added to the bottom row, where they take no room.
  for (QWidget* never : {w.Command30, w.Command22, w.cmdS}) never->hide();

  auto* settings = new QVBoxLayout;
  settings->setSpacing(10);
  settings->addLayout(BuildLevelBasics(w, f));
  // The switches get stretch 1, so extra height goes to them and not to the basics above.
  settings->addLayout(BuildSwitches(w, f), 1);
  auto* bottom = Row({w.Command29, w.Command30, w.Command22, w.cmdS});
  bottom->addStretch(1);
  settings->addLayout(bottom);

  auto* films = new QVBoxLayout;
  films->addWidget(BuildFilms(w, f));
  films->addWidget(BuildObjects(w, f), 1);

  auto* page = new QHBoxLayout(f);
  // The page draws no border of its own: its frames and lists have theirs.
  f->setFlat(true);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(8);
  // Settings and films share the page's width in a ratio of 3 to 2.
  page->addLayout(settings, 3);
  page->addLayout(films, 2);
  // Nothing of the level page can be used before a script is loaded.
  f->setEnabled(false);
  return f;
}

// Keyboard focus follows the page: commands, the lists on the left, then
// the level page from top to bottom and left to right.
void SetTabOrder(frmEditor& w) {
  // Hidden controls and labels are left out of the order, so they never take focus through Tab.
  std::vector<QWidget*> order = {
      w.Command7,  w.Command15, w.Command24,      w.Command6,  w.Command13, w.Command11,
      w.Command28, w.Check2,    w.Command23,      w.Command8,  w.lstLevels, w.cmdAddLevel,
      w.cmdLevelDelete, w.Command19, w.Command20, w.Command21, w.Command25, w.Command26,
      w.lstFileNames, w.Command1, w.Command16,    w.Command2,  w.cmbName,   w.cmbFN,
      w.cmbLegend, w.txtTrack};
  order.insert(order.end(), w.txtCamera.begin(), w.txtCamera.end());
  for (QWidget* box : {w.chkNo, w.chkHorizon, w.chkCol, w.chkTrain, w.chkTimer, w.chkY,
                       w.chkLight, w.chkStar, w.chkHorus, w.chkPulse, w.chkWe}) {
    order.push_back(box);
  }
  order.push_back(w.chkLayer1);
  order.insert(order.end(), w.txtLayer1.begin(), w.txtLayer1.end());
  order.push_back(w.chkLayer2);
  order.insert(order.end(), w.txtLayer2.begin(), w.txtLayer2.end());
  order.push_back(w.chkLens);
  order.insert(order.end(), w.txtL.begin(), w.txtL.end());
  order.insert(order.end(), {w.check1, w.txtResetHUB, w.chkMirror, w.txtMirrorRoom,
                             w.txtMirrorValue, w.Command10, w.chkUV, w.txtUV, w.chkFog});
  order.insert(order.end(), w.txtFog.begin(), w.txtFog.end());
  order.insert(order.end(), {w.Command29, w.cmbCut, w.cmbFMV, w.lstCuts, w.Command3, w.Command4,
                             w.lstObj, w.cmbType, w.cmbID, w.cmbCombo, w.cmbString});
  order.insert(order.end(), w.txtObj.begin(), w.txtObj.end());
  order.insert(order.end(), {w.txtFind, w.Command32, w.Command5, w.Command12, w.Command14,
                             w.Command17, w.Command18});
  // Linking each pair of neighbours chains the whole list; 50 widgets take 49 calls.
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace

void frmEditor::BuildControls() {
  // The window's caption is kAppTitle until Form_Load replaces it.
  platform::SetCaption(*this, platform::kAppTitle);
  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(8, 8, 8, 8);
  window->setSpacing(6);
  window->addLayout(BuildCommandRow(*this));

  Frame1 = Frame(this, "");
  auto* sides = new QHBoxLayout(Frame1);
  // A frame that only holds the others: it draws no border of its own.
  Frame1->setFlat(true);
  sides->setContentsMargins(0, 0, 0, 0);
  sides->setSpacing(6);
  auto* lists = new QVBoxLayout;
  // The level list and the file names share the column's height in a ratio of 3 to 2.
  lists->addWidget(BuildLevelList(*this, Frame1), 3);
  lists->addWidget(BuildFileNames(*this, Frame1), 2);
  // Both frames have the same fixed width, so the column of lists never changes size.
  Frame4->setFixedWidth(kListsWidth);
  Frame5->setFixedWidth(kListsWidth);
  sides->addLayout(lists);
  // The level page's stretch of 1 gives it all extra width beside the fixed-width lists.
  sides->addWidget(BuildLevelPage(*this, Frame1), 1);
  window->addWidget(Frame1, 1);
  // The tab order is set last, once every control it names exists.
  SetTabOrder(*this);
}

}  // namespace qm
