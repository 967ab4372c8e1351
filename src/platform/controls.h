// Control adapters. The windows are written against the behaviour of the
// classic desktop controls, which Qt's widgets only come close to:
//
// - Lists and drop-down lists: appending selects nothing, removing all
//   entries runs no handler, and setting the selected index from code runs
//   the Click handler at once, nested, only when the index changes. -1 is
//   "no selection".
// - Text boxes: setting the text from code runs Change only when the text
//   changes; KeyDown, KeyPress, KeyUp and MouseDown reach their handlers
//   with the key codes and buttons of the classic controls, and KeyPress
//   can replace or swallow the typed character.
// - Check boxes: Click runs only on the user's own change, never on a state
//   set from code.
// - List views (report view): after the rows are rebuilt the first row is
//   selected. Click runs on a left click; a selection the user moves in any
//   other way (the keys, another mouse button) runs UserSelect instead.
//
// Every text crossing these adapters is the program's single-byte bytes; a
// text shows up to its first NUL character, as the classic controls do.
// Handlers are plain std::function members; an empty one does nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

class QKeyEvent;
class QMouseEvent;

namespace platform {

// Key codes of the classic controls.
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyDelete = 46;

// Shift state bits and mouse buttons, as the classic handlers receive them.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// The classic code of the pressed key: every key its own, 0 for a key that
// has none.
int KeyCode(const QKeyEvent& event);
int ShiftState(Qt::KeyboardModifiers modifiers);
int ButtonCode(Qt::MouseButton button);

// Widths given in twips convert at 15 twips per pixel.
constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }
constexpr int PixelsToTwips(int pixels) { return pixels * 15; }

// The text a control shows for stored bytes: up to the first NUL.
QString DisplayText(std::string_view bytes);
// Sets the caption of a button, check box, frame, label or window; a label
// with a buddy also names its buddy for assistive tools.
void SetCaption(QWidget& control, std::string_view caption);
std::string Caption(const QWidget& control);

using MouseHandler = std::function<void(int button, int shift, int x, int y)>;
using KeyHandler = std::function<void(int keyCode, int shift)>;

// Counts nested suppressions, so a handler that clears a list while
// another adapter call is running cannot re-enable handlers too early.
class HandlerGate {
 public:
  bool open() const { return depth_ == 0; }
  class Closed {
   public:
    explicit Closed(HandlerGate& gate) : gate_(gate) { ++gate_.depth_; }
    ~Closed() { --gate_.depth_; }
    Closed(const Closed&) = delete;
    Closed& operator=(const Closed&) = delete;

   private:
    HandlerGate& gate_;
  };

 private:
  int depth_ = 0;
};

class ListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit ListBox(QWidget* parent = nullptr);

  void AddItem(std::string_view text);
  void Clear();
  int ListCount() const;
  int ListIndex() const;
  // Out-of-range indices other than -1 change nothing and return false.
  bool SetListIndex(int index);
  std::string Text() const;
  std::string List(int index) const;

  std::function<void()> Click;
  KeyHandler KeyDown;
  MouseHandler MouseDown;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void SelectionMoved();
  HandlerGate gate_;
  int lastIndex_ = -1;
};

// A drop-down list: the user picks an entry and never types. It opens as a
// list of kVisibleEntries entries with a scroll bar, however long it is,
// at least as wide as its longest entry and no wider than the screen.
class ComboBox : public QComboBox {
  Q_OBJECT
 public:
  static constexpr int kVisibleEntries = 20;

  explicit ComboBox(QWidget* parent = nullptr);

  void AddItem(std::string_view text);
  void Clear();
  int ListCount() const;
  int ListIndex() const;
  bool SetListIndex(int index);
  std::string Text() const;
  std::string List(int index) const;

  std::function<void()> Click;

  void showPopup() override;

 protected:
  // The wheel only turns a list that has the focus, so scrolling the page
  // never changes a level by accident.
  void wheelEvent(QWheelEvent* event) override;

 private:
  HandlerGate gate_;
};

class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent = nullptr);

  std::string Text() const;
  void SetText(std::string_view text);

  std::function<void()> Change;
  KeyHandler KeyDown;
  KeyHandler KeyUp;
  // Receives the typed character's code; set it to another code to type
  // that instead, or to 0 to swallow the key.
  std::function<void(int& keyAscii)> KeyPress;
  MouseHandler MouseDown;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

class CheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit CheckBox(QWidget* parent = nullptr);

  // 0 cleared, 1 ticked.
  int Value() const;
  // Runs nothing.
  void SetValue(int value);

  // The user's own change, by mouse or keyboard, after the box changed; a
  // press that leaves the box as it was runs nothing.
  std::function<void()> Click;

 protected:
  void nextCheckState() override;

 private:
  bool changedByUser_ = false;
};

class CommandButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CommandButton(QWidget* parent = nullptr);
  // A picture button: no caption; the tooltip says what it does and is
  // also its accessible name.
  void SetPicture(const QIcon& icon, const QString& tooltip);

  std::function<void()> Click;
};

class OptionButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit OptionButton(QWidget* parent = nullptr);
  bool Value() const { return isChecked(); }
  void SetValue(bool value) { setChecked(value); }

  KeyHandler KeyDown;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// Small row images; indices start at 1.
class ImageList {
 public:
  void Add(const QIcon& icon) { images_.push_back(icon); }
  QIcon Image(int index) const;
  int Count() const { return static_cast<int>(images_.size()); }

 private:
  std::vector<QIcon> images_;
};

// A list view in report view. Column 0 is the row text; columns 1 and up
// are the row's cells.
class ListView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit ListView(QWidget* parent = nullptr);

  void SetColumns(int count);
  void SetColumnHeader(int column, std::string_view text);
  std::string ColumnHeader(int column) const;
  // A width of 0 hides the column from view.
  void SetColumnWidthTwips(int column, int twips);
  int ColumnWidthTwips(int column) const;
  // The width in pixels a cell needs to show `text` whole, with a small
  // image when asked (as the row text has).
  int CellWidth(std::string_view text, bool withImage = false) const;
  // The width in pixels a column header needs to show `text` whole.
  int HeaderWidth(std::string_view text) const;
  // A column is never narrower than this, whatever width it is given
  // later: a width chosen for the classic font cannot cut this font's rows.
  void SetColumnMinimumWidth(int column, int pixels);
  // The width the view needs to show its columns side by side with room
  // for a vertical scroll bar, so that none has to scroll sideways.
  int WidthForColumns() const;
  // The cells of the column show their whole text as their tooltip, so a
  // text the column cuts can still be read.
  void SetColumnTextTips(int column);
  void SetSmallIcons(const ImageList* images) { images_ = images; }

  // Removes every row; runs nothing.
  void ClearItems();
  // Appends a row and returns its index. The first row of a rebuilt list
  // becomes the selected row.
  int AddItem(std::string_view text, int smallIcon = 0);
  int Count() const;
  void SetText(int row, int column, std::string_view text);
  std::string Text(int row, int column) const;
  void SetSmallIcon(int row, int smallIcon);
  int SmallIcon(int row) const;
  // -1 when no row is selected.
  int SelectedRow() const;
  // Selects the row from code and runs nothing; an index without a row
  // changes nothing.
  void SelectRow(int row);

  std::function<void()> Click;
  // The user moved the selection without a left click: by the keys, or by
  // pressing another mouse button. Runs after the move.
  std::function<void()> UserSelect;
  MouseHandler MouseDown;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ShowCell(QTreeWidgetItem& item, int column, std::string_view text);
  bool HasTextTips(int column) const;

  const ImageList* images_ = nullptr;
  std::vector<int> minimumWidths_;
  std::vector<int> textTipColumns_;
};

}  // namespace platform
