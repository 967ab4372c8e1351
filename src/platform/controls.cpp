/*
 * Adapts Qt widgets to the classic control behaviour declared beside these classes. It maps Qt
 * keys, modifiers and buttons to classic codes, and cuts single-byte texts at their first NUL for
 * display. Each adapter turns Qt signals, or the event handlers it overrides, into calls of its
 * std::function members. A HandlerGate or a QSignalBlocker keeps changes the adapter makes itself
 * from reaching those handlers. Texts go in through DisplayText and come back through
 * FromQStringLossy. ListView reads row images from an ImageList pointer set through SetSmallIcons,
 * and keeps per-column minimum widths and tooltip columns that later calls check.
 */
#include "platform/controls.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>

#include "platform/cp1252.h"
#include "platform/text_validator.h"

namespace platform {

namespace {

// One row of a translation table: a Qt key value and the classic code it maps to.
struct KeyPair {
  int key;
  int code;
};

template <std::size_t N>
int Lookup(const std::array<KeyPair, N>& table, int key) {
  // Linear search that returns the first match, so a key listed twice keeps its first code. A key
  // that is not in the table gives 0, which no table uses as a code, so callers can test the
  // result for truth.
  const auto* found = std::find_if(table.begin(), table.end(), [key](const KeyPair& p) { return p.key == key; });
  return found == table.end() ? 0 : found->code;
}

constexpr int kKeyF1 = 112;
constexpr int kKeyNumpad0 = 0x60;

// Keys that type nothing, with the codes the classic handlers know them by.
constexpr auto kNamedKeys = std::to_array<KeyPair>({
    {Qt::Key_Cancel, 3},        {Qt::Key_Backspace, 8},      {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},       {Qt::Key_Clear, 12},         {Qt::Key_Return, kKeyReturn},
    {Qt::Key_Enter, kKeyReturn}, {Qt::Key_Shift, 16},        {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},          {Qt::Key_AltGr, 18},         {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},     {Qt::Key_Escape, 27},        {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},       {Qt::Key_PageDown, 34},      {Qt::Key_End, 35},
    {Qt::Key_Home, 36},         {Qt::Key_Left, 37},          {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},        {Qt::Key_Down, 40},          {Qt::Key_Select, 41},
    {Qt::Key_Execute, 43},      {Qt::Key_Print, 44},         {Qt::Key_Insert, 45},
    {Qt::Key_Delete, kKeyDelete}, {Qt::Key_Help, 47},        {Qt::Key_Meta, 91},
    {Qt::Key_Super_L, 91},      {Qt::Key_Super_R, 92},       {Qt::Key_Menu, 93},
    {Qt::Key_Sleep, 95},        {Qt::Key_NumLock, 144},      {Qt::Key_ScrollLock, 145},
    {Qt::Key_Back, 0xA6},       {Qt::Key_Forward, 0xA7},     {Qt::Key_Refresh, 0xA8},
    {Qt::Key_Stop, 0xA9},       {Qt::Key_Search, 0xAA},      {Qt::Key_Favorites, 0xAB},
    {Qt::Key_HomePage, 0xAC},   {Qt::Key_VolumeMute, 0xAD},  {Qt::Key_VolumeDown, 0xAE},
    {Qt::Key_VolumeUp, 0xAF},   {Qt::Key_MediaNext, 0xB0},   {Qt::Key_MediaPrevious, 0xB1},
    {Qt::Key_MediaStop, 0xB2},  {Qt::Key_MediaPlay, 0xB3},   {Qt::Key_MediaTogglePlayPause, 0xB3},
    {Qt::Key_LaunchMail, 0xB4}, {Qt::Key_LaunchMedia, 0xB5}, {Qt::Key_Launch0, 0xB6},
    {Qt::Key_Launch1, 0xB7},    {Qt::Key_Play, 0xFA},        {Qt::Key_Zoom, 0xFB},
});

// Qt names a typed key by its character; the classic code names the key it
// is on in a US layout, so a shifted symbol shares its key's code and never
// falls on the code of a command key ("." is not Delete, "&" not Up).
constexpr auto kTypedKeys = std::to_array<KeyPair>({
    {Qt::Key_Exclam, '1'},       {Qt::Key_At, '2'},            {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},       {Qt::Key_Percent, '5'},       {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},    {Qt::Key_Asterisk, '8'},      {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},   {Qt::Key_Semicolon, 0xBA},    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},       {Qt::Key_Plus, 0xBB},         {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},        {Qt::Key_Minus, 0xBD},        {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},      {Qt::Key_Greater, 0xBE},      {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},    {Qt::Key_QuoteLeft, 0xC0},    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_BraceLeft, 0xDB},    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},         {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},  {Qt::Key_QuoteDbl, 0xDE},
});

// The keypad's operators and decimal key have codes of their own; the
// decimal key types "," on some layouts.
constexpr auto kKeypadKeys = std::to_array<KeyPair>({
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},  {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Comma, 0x6E}, {Qt::Key_Slash, 0x6F},
});

// Qt's letter and digit keys carry their ASCII values (Key_A is 'A', Key_0 is '0'), the same
// numbers the classic codes use, so KeyCode passes them through unchanged.
bool IsLetterOrDigit(int key) {
  return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

}  // namespace

// A key without a classic code (an accented letter of another layout, a
// dead key) gets 0, so it can never pass for a command key.
int KeyCode(const QKeyEvent& event) {
  // Qt reports a shifted letter as the same key, so "a" and "A" both give 'A' here, as a key on a
  // US layout would.
  const int key = event.key();
  // Keypad keys are tested first, because the keypad's digits and operators share Qt key values
  // with the main keyboard. For example, keypad "." gives 0x6E here but 0xBE without the keypad
  // flag.
  if (event.modifiers().testFlag(Qt::KeypadModifier)) {
    // The keypad digits run in order from kKeyNumpad0; keypad 5 gives 0x60 + 5 = 0x65.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return kKeyNumpad0 + (key - Qt::Key_0);
    if (const int code = Lookup(kKeypadKeys, key)) return code;
    // The keypad's navigation keys and its Enter are the named keys.
  }
  if (IsLetterOrDigit(key)) return key;
  // The function keys are consecutive in both schemes; F3 gives 112 + 2 = 114.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return kKeyF1 + (key - Qt::Key_F1);
  if (const int code = Lookup(kNamedKeys, key)) return code;
  // The typed-symbol table is checked last, so a key found in the named table never gets a
  // symbol's code.
  return Lookup(kTypedKeys, key);
}

// Each modifier sets its own bit, so Shift with Ctrl gives 1 | 2 = 3. Any other modifier, such as
// Meta, adds nothing.
int ShiftState(Qt::KeyboardModifiers modifiers) {
  int state = 0;
  if (modifiers & Qt::ShiftModifier) state |= kShiftMask;
  if (modifiers & Qt::ControlModifier) state |= kCtrlMask;
  if (modifiers & Qt::AltModifier) state |= kAltMask;
  return state;
}

// Back, forward and any other extra mouse buttons give 0, which is no classic button.
int ButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return kLeftButton;
    case Qt::RightButton: return kRightButton;
    case Qt::MiddleButton: return kMiddleButton;
    default: return 0;
  }
}

QString DisplayText(std::string_view bytes) {
  // Cuts at the first NUL; "ab\0cd" shows as "ab". Bytes without a NUL are converted whole.
  const auto nul = bytes.find('\0');
  return ToQString(nul == std::string_view::npos ? bytes : bytes.substr(0, nul));
}

void SetCaption(QWidget& control, std::string_view caption) {
  const QString text = DisplayText(caption);
  // The order of the checks matters: check boxes and option buttons are QAbstractButtons, so they
  // take the first branch. Any widget of none of these kinds has its caption set as its window
  // title.
  if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
    button->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(&control)) {
    group->setTitle(text);
  } else if (auto* label = qobject_cast<QLabel*>(&control)) {
    label->setText(text);
    // The buddy widget gets the label's text as its accessible name, so assistive tools can name a
    // field that has no caption of its own.
    if (QWidget* buddy = label->buddy()) buddy->setAccessibleName(text);
  } else {
    control.setWindowTitle(text);
  }
}

// Reads each kind of widget from the same property that SetCaption writes, and in the same order.
std::string Caption(const QWidget& control) {
  QString text;
  if (auto* button = qobject_cast<const QAbstractButton*>(&control)) text = button->text();
  else if (auto* group = qobject_cast<const QGroupBox*>(&control)) text = group->title();
  else if (auto* label = qobject_cast<const QLabel*>(&control)) text = label->text();
  else text = control.windowTitle();
  return FromQStringLossy(text);
}

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
  // At most one row is ever selected, so ListIndex can take the first selected item as the answer.
  setSelectionMode(QAbstractItemView::SingleSelection);
  // itemSelectionChanged also fires for changes made from code; SelectionMoved decides whether
  // Click runs.
  connect(this, &QListWidget::itemSelectionChanged, this, [this] { SelectionMoved(); });
}

void ListBox::SelectionMoved() {
  const int index = ListIndex();
  // Qt can report a change of selection that leaves the same row selected; the classic Click runs
  // only when the index moves.
  if (index == lastIndex_) return;
  // lastIndex_ is updated even while the gate is closed. This way a move made inside AddItem or
  // Clear does not fire Click later, when the gate is open again.
  lastIndex_ = index;
  // Click runs nested, inside the signal, and so inside SetListIndex when the move was made from
  // code.
  if (gate_.open() && Click) Click();
}

void ListBox::AddItem(std::string_view text) {
  // The gate stays closed until this function returns, so anything adding an item changes does not
  // reach Click.
  HandlerGate::Closed closed(gate_);
  addItem(DisplayText(text));
}

void ListBox::Clear() {
  HandlerGate::Closed closed(gate_);
  clear();
  // Resets the remembered index explicitly, in case clearing fired no selection signal. The next
  // selection is then compared with "no selection".
  lastIndex_ = -1;
}

int ListBox::ListCount() const { return count(); }

int ListBox::ListIndex() const {
  // Both -1 and a missing selection mean "nothing selected".
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.first());
}

bool ListBox::SetListIndex(int index) {
  // Accepts -1 through count - 1; with 3 entries, index 3 or -2 returns false and changes nothing.
  if (index < -1 || index >= count()) return false;
  // Selecting the row that is already selected changes nothing, so no signal fires and no Click
  // runs.
  if (index == ListIndex()) return true;
  if (index == -1) {
    clearSelection();
  } else {
    // ClearAndSelect replaces the old selection. The signal that follows runs SelectionMoved, and
    // so Click, before this call returns.
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  }
  return true;
}

std::string ListBox::Text() const {
  const int index = ListIndex();
  // With no selection the text is empty, not the text of some other row.
  return index < 0 ? std::string() : List(index);
}

std::string ListBox::List(int index) const {
  const QListWidgetItem* entry = item(index);
  // An index without a row gives an empty string rather than failing.
  return entry ? FromQStringLossy(entry->text()) : std::string();
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  // KeyDown runs before Qt handles the key, so the handler still sees the selection as it was
  // before an arrow key moves it.
  if (KeyDown) KeyDown(KeyCode(*event), ShiftState(event->modifiers()));
  QListWidget::keyPressEvent(event);
}

void ListBox::mousePressEvent(QMouseEvent* event) {
  const int button = ButtonCode(event->button());
  // Only the left button moves the selection, as in the classic list box.
  if (event->button() == Qt::LeftButton) QListWidget::mousePressEvent(event);
  // MouseDown runs after a left click has moved the selection, so the handler already reads the
  // new ListIndex.
  if (MouseDown) {
    const QPoint at = event->position().toPoint();
    MouseDown(button, ShiftState(event->modifiers()), at.x(), at.y());
  }
}

// --------------------------------------------------------------- ComboBox

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  // Some styles open a drop-down list as a menu of every entry, as tall as
  // the screen allows; this one opens as a list of a fixed number of
  // entries with a scroll bar. The list takes this when it is made, so it
  // comes first.
  setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  // The limit takes effect only because the style sheet has already turned off the menu-style
  // popup.
  setMaxVisibleItems(kVisibleEntries);
  // Not editable: the user picks an entry and never types one.
  setEditable(false);
  // StrongFocus lets the box take focus by Tab and by click. wheelEvent relies on that focus to
  // decide whether the wheel turns the list.
  setFocusPolicy(Qt::StrongFocus);
  // Sizes the closed box for four characters instead of for its longest entry; showPopup widens
  // the open list.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(4);
  // Qt emits this only when the index actually changes, which gives the classic rule: Click runs
  // only on a change, and runs at once when the change comes from code.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
    if (gate_.open() && Click) Click();
  });
}

void ComboBox::AddItem(std::string_view text) {
  HandlerGate::Closed closed(gate_);
  // Remembers the index before adding, which is -1 for an empty list with nothing selected.
  const int before = currentIndex();
  addItem(DisplayText(text));
  // Qt selects the first entry of an empty list by itself: undo that.
  if (currentIndex() != before) setCurrentIndex(before);
}

// Qt's clear moves the index to -1 and emits the change; the closed gate keeps that from running
// Click.
void ComboBox::Clear() {
  HandlerGate::Closed closed(gate_);
  clear();
}

int ComboBox::ListCount() const { return count(); }
int ComboBox::ListIndex() const { return currentIndex(); }

bool ComboBox::SetListIndex(int index) {
  // -1 is accepted and deselects. Anything else outside 0 through count - 1 returns false and
  // leaves the index as it was.
  if (index < -1 || index >= count()) return false;
  setCurrentIndex(index);
  return true;
}

std::string ComboBox::Text() const {
  const int index = currentIndex();
  return index < 0 ? std::string() : List(index);
}

std::string ComboBox::List(int index) const {
  // An index without an entry gives an empty string.
  if (index < 0 || index >= count()) return {};
  return FromQStringLossy(itemText(index));
}

// A box sized for the page is often narrower than its entries: the list
// widens to show every entry whole, but never past the screen it opens on.
void ComboBox::showPopup() {
  QComboBox::showPopup();
  QAbstractItemView& list = *view();
  QWidget& popup = *list.window();
  // Stops when the list is not in a separate popup window or is not shown; there is nothing to
  // resize then.
  if (&popup == window() || !popup.isVisible()) return;
  const QRect screen = popup.screen()->availableGeometry();
  // What the popup needs beside its entries: frames and the scroll bar.
  const int beside = popup.width() - list.viewport()->width();
  QRect placed = popup.geometry();
  // The width never drops below the one Qt chose, and never goes past the screen. With 20 pixels
  // beside, a 300-pixel longest entry and a 1920-pixel screen, the width becomes 320.
  placed.setWidth(std::min(std::max(placed.width(), list.sizeHintForColumn(0) + beside), screen.width()));
  // A widened list that would run off the right edge is moved left; one that then begins off the
  // left edge is moved right. Since the width is at most the screen's width, it fits after these
  // moves.
  if (placed.right() > screen.right()) placed.moveRight(screen.right());
  if (placed.left() < screen.left()) placed.moveLeft(screen.left());
  popup.setGeometry(placed);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
  if (hasFocus()) {
    QComboBox::wheelEvent(event);
  } else {
    // An ignored wheel event goes on to the parent, so the page scrolls instead of the list.
    event->ignore();
  }
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  // The validator is parented to the box, so it lives as long as the box does.
  setValidator(new SingleByteValidator(this));
  connect(this, &QLineEdit::textChanged, this, [this](const QString&) {
    // Change runs from the signal, so it also runs when SetText really changes the text.
    if (Change) Change();
  });
}

std::string TextBox::Text() const { return FromQStringLossy(text()); }

// The box shows the stored bytes only up to their first NUL, like every other adapter.
void TextBox::SetText(std::string_view value) { setText(DisplayText(value)); }

void TextBox::keyPressEvent(QKeyEvent* event) {
  // KeyDown runs for every key, before Qt handles it and before KeyPress.
  if (KeyDown) KeyDown(KeyCode(*event), ShiftState(event->modifiers()));
  const QString typed = event->text();
  // Only a single printable character goes through KeyPress. Backspace, the arrows, shortcuts and
  // input of several characters at once go straight to Qt.
  const bool printable = typed.size() == 1 && typed.at(0).isPrint();
  if (!printable) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const auto byte = ToByte(typed.at(0));
  // A character that ToByte cannot turn into a byte is dropped, and neither KeyPress nor Qt sees
  // it.
  if (!byte) return;  // no single-byte code: refused where it is typed
  int code = static_cast<unsigned char>(*byte);
  const int original = code;
  // The handler gets the byte as an unsigned code from 0 to 255 and may change it in place.
  if (KeyPress) KeyPress(code);
  if (code == 0) return;
  // An unchanged code lets Qt type the key itself, as it would without a handler.
  if (code == original) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Inserted rather than typed: a replacement may be one of the codes
  // without a glyph, which a typed key could not carry.
  insert(ToQString(std::string(1, static_cast<char>(code))));
  event->accept();
}

void TextBox::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  // Holding a key produces repeated release events; skipping those gives one KeyUp, when the key
  // is really let go.
  if (event->isAutoRepeat()) return;
  if (KeyUp) KeyUp(KeyCode(*event), ShiftState(event->modifiers()));
}

void TextBox::mousePressEvent(QMouseEvent* event) {
  // MouseDown runs before Qt moves the cursor or the selection for the click.
  if (MouseDown) {
    const QPoint at = event->position().toPoint();
    MouseDown(ButtonCode(event->button()), ShiftState(event->modifiers()), at.x(), at.y());
  }
  QLineEdit::mousePressEvent(event);
}

// --------------------------------------------------------------- CheckBox

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
  // Qt reports a click also when the state stayed (a button that its group
  // keeps ticked); only a click that turned the box counts.
  connect(this, &QAbstractButton::clicked, this, [this] {
    // exchange clears the flag as it is read, so a later click that changes nothing cannot reuse
    // it. For example, a box that its group keeps ticked goes from 1 to 1, and no Click runs.
    if (std::exchange(changedByUser_, false) && Click) Click();
  });
}

// Runs only on a click, by mouse or keyboard; never on a state set by code.
void CheckBox::nextCheckState() {
  const int before = Value();
  QCheckBox::nextCheckState();
  // Qt emits clicked after this, so the flag is ready when the lambda above reads it.
  changedByUser_ = Value() != before;
}

int CheckBox::Value() const { return isChecked() ? 1 : 0; }

// setChecked does not go through nextCheckState, so the flag stays false and Click cannot run.
void CheckBox::SetValue(int value) { setChecked(value != 0); }

// ---------------------------------------------------------- CommandButton

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
  // Keeps a focused button from becoming the dialog's default, which Return would press.
  setAutoDefault(false);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (Click) Click();
  });
}

void CommandButton::SetPicture(const QIcon& icon, const QString& tooltip) {
  // The caption is cleared, so the button shows only its 16 by 16 icon. The tooltip also serves as
  // its accessible name.
  setText({});
  setIcon(icon);
  setIconSize(QSize(16, 16));
  setToolTip(tooltip);
  setAccessibleName(tooltip);
}

// ----------------------------------------------------------- OptionButton

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {}

void OptionButton::keyPressEvent(QKeyEvent* event) {
  // KeyDown runs before Qt handles the key, which may move the check to another button.
  if (KeyDown) KeyDown(KeyCode(*event), ShiftState(event->modifiers()));
  QRadioButton::keyPressEvent(event);
}

// -------------------------------------------------------------- ImageList

QIcon ImageList::Image(int index) const {
  // Indices start at 1; 0, a negative index or one past Count gives an empty icon. With 3 images,
  // index 3 reads images_[2].
  if (index < 1 || index > Count()) return {};
  return images_[static_cast<std::size_t>(index - 1)];
}

// --------------------------------------------------------------- ListView

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
  // A flat list: no tree lines and no expanding, so each top-level item is one row of the report.
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // A click selects the whole row, and the focus frame spans every column.
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  // Without stretching, every column keeps the width it was given. Fixed sections keep each column
  // at its index.
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
}

void ListView::SetColumns(int count) { setColumnCount(count); }

void ListView::SetColumnHeader(int column, std::string_view text) {
  // Asking for a header past the last column adds the missing columns first.
  if (column >= columnCount()) setColumnCount(column + 1);
  QTreeWidgetItem* head = headerItem();
  head->setText(column, DisplayText(text));
}

std::string ListView::ColumnHeader(int column) const {
  return FromQStringLossy(headerItem()->text(column));
}

void ListView::SetColumnWidthTwips(int column, int twips) {
  // A width of zero or less hides the column and leaves its stored pixel width alone.
  setColumnHidden(column, twips <= 0);
  if (twips <= 0) return;
  const auto c = static_cast<std::size_t>(column);
  const int minimum = c < minimumWidths_.size() ? minimumWidths_[c] : 0;
  // Twips are converted and then raised to the column's minimum. For example, 1440 twips becomes
  // (1440 + 7) / 15 = 96 pixels, and a minimum of 120 makes it 120.
  setColumnWidth(column, std::max(TwipsToPixels(twips), minimum));
}

int ListView::CellWidth(std::string_view text, bool withImage) const {
  QStyleOptionViewItem option;
  // Fills the option the way the view would for drawing an item, so the style's measure includes
  // the same font, margins and padding.
  initViewItemOption(&option);
  option.text = DisplayText(text);
  option.features |= QStyleOptionViewItem::HasDisplay;
  if (withImage) option.features |= QStyleOptionViewItem::HasDecoration;
  return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
}

int ListView::HeaderWidth(std::string_view text) const {
  QStyleOptionHeader option;
  option.initFrom(header());
  option.text = DisplayText(text);
  // Asks the style for the header section's size with this view's header font and state, rather
  // than measuring the text alone.
  return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header()).width();
}

void ListView::SetColumnMinimumWidth(int column, int pixels) {
  const auto c = static_cast<std::size_t>(column);
  // Grows the table with zeros for any columns in between, so those columns keep no minimum.
  if (minimumWidths_.size() <= c) minimumWidths_.resize(c + 1, 0);
  minimumWidths_[c] = pixels;
  // A visible column that is too narrow widens at once. A hidden column gets the minimum when
  // SetColumnWidthTwips shows it again.
  if (!isColumnHidden(column) && columnWidth(column) < pixels) setColumnWidth(column, pixels);
}

void ListView::SetColumnTextTips(int column) {
  // Rows added later get their tooltips through ShowCell. The loop covers the rows that already
  // exist.
  textTipColumns_.push_back(column);
  for (int row = 0; row < Count(); ++row) {
    QTreeWidgetItem& item = *topLevelItem(row);
    item.setToolTip(column, item.text(column));
  }
}

bool ListView::HasTextTips(int column) const {
  return std::find(textTipColumns_.begin(), textTipColumns_.end(), column) != textTipColumns_.end();
}

void ListView::ShowCell(QTreeWidgetItem& item, int column, std::string_view text) {
  const QString shown = DisplayText(text);
  item.setText(column, shown);
  // Each cell of a tooltip column gets the same NUL-cut text that it shows as its tooltip.
  if (HasTextTips(column)) item.setToolTip(column, shown);
}

int ListView::WidthForColumns() const {
  // Frames on both sides plus the width of one vertical scroll bar, which is counted even when no
  // scroll bar is shown.
  int width = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  for (int column = 0; column < columnCount(); ++column) {
    // Hidden columns add nothing.
    if (!isColumnHidden(column)) width += columnWidth(column);
  }
  return width;
}

int ListView::ColumnWidthTwips(int column) const {
  // Reverses SetColumnWidthTwips: a hidden column reads as 0, and 96 pixels reads as 1440 twips.
  return isColumnHidden(column) ? 0 : PixelsToTwips(columnWidth(column));
}

void ListView::ClearItems() {
  // The view's signals are blocked while it empties, so nothing connected to them runs.
  QSignalBlocker quiet(this);
  clear();
}

int ListView::AddItem(std::string_view text, int smallIcon) {
  auto* row = new QTreeWidgetItem(this);
  ShowCell(*row, 0, text);
  // Without an image list, or with an index of 0, the row gets no image.
  if (images_ && smallIcon > 0) row->setIcon(0, images_->Image(smallIcon));
  // The index is stored in the row even without an image, so SmallIcon returns what was given.
  row->setData(0, Qt::UserRole, smallIcon);
  const int index = indexOfTopLevelItem(row);
  // The first row of a rebuilt list becomes current without any signal. In single selection it is
  // also the selected row.
  if (index == 0) {
    QSignalBlocker quiet(this);
    setCurrentItem(row);
  }
  return index;
}

int ListView::Count() const { return topLevelItemCount(); }

void ListView::SetText(int row, int column, std::string_view text) {
  // A row index without a row is ignored.
  if (QTreeWidgetItem* item = topLevelItem(row)) ShowCell(*item, column, text);
}

std::string ListView::Text(int row, int column) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  // A missing row gives an empty string.
  return item ? FromQStringLossy(item->text(column)) : std::string();
}

void ListView::SetSmallIcon(int row, int smallIcon) {
  QTreeWidgetItem* item = topLevelItem(row);
  if (!item) return;
  // An index of 0, or having no image list, clears the row's image.
  item->setIcon(0, images_ && smallIcon > 0 ? images_->Image(smallIcon) : QIcon());
  item->setData(0, Qt::UserRole, smallIcon);
}

int ListView::SmallIcon(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  // A missing row gives 0, the same value as a row without an image.
  return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

int ListView::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  // In single selection the first selected item is the only one.
  return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void ListView::SelectRow(int row) {
  QTreeWidgetItem* item = topLevelItem(row);
  // An index without a row changes nothing.
  if (!item) return;
  // The blocker stops the view's signals. UserSelect and Click come only from the event handlers
  // below, so a selection made here runs neither.
  QSignalBlocker quiet(this);
  setCurrentItem(item);
}

void ListView::keyPressEvent(QKeyEvent* event) {
  const int before = SelectedRow();
  QTreeWidget::keyPressEvent(event);
  // UserSelect runs only when the key actually moved the selection, after Qt has moved it.
  if (SelectedRow() != before && UserSelect) UserSelect();
}

// Qt selects the row under any mouse button; only the left one runs Click.
void ListView::mousePressEvent(QMouseEvent* event) {
  // MouseDown runs first and sees the selection from before the press.
  if (MouseDown) {
    const QPoint at = event->position().toPoint();
    MouseDown(ButtonCode(event->button()), ShiftState(event->modifiers()), at.x(), at.y());
  }
  const int before = SelectedRow();
  QTreeWidget::mousePressEvent(event);
  // A left press does not run UserSelect, because its Click comes on release. Any other button
  // that moved the selection runs UserSelect.
  if (event->button() != Qt::LeftButton && SelectedRow() != before && UserSelect) UserSelect();
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  // Click runs on every left release, whether or not the selection moved, after Qt has finished
  // the click.
  if (event->button() == Qt::LeftButton && Click) Click();
}

}  // namespace platform
