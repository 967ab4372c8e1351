// Keys that type a character, pressed as a user presses them: punctuation,
// shifted symbols, keypad keys and an accented letter of another layout.
// None of them is a command key, wherever its character sits in Qt's
// numbering ("." beside Delete, "&" beside Up, "(" beside Down).
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>
#include <array>
#include <string>

namespace testsupport {

struct TypedKey {
  const char* character;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

inline constexpr Qt::KeyboardModifiers kShifted = Qt::ShiftModifier;
inline constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

inline const auto kTypedKeys = std::to_array<TypedKey>({
    {".", Qt::Key_Period, {}},
    {",", Qt::Key_Comma, {}},
    {"-", Qt::Key_Minus, {}},
    {"=", Qt::Key_Equal, {}},
    {";", Qt::Key_Semicolon, {}},
    {"'", Qt::Key_Apostrophe, {}},
    {"/", Qt::Key_Slash, {}},
    {"\\", Qt::Key_Backslash, {}},
    {"[", Qt::Key_BracketLeft, {}},
    {"]", Qt::Key_BracketRight, {}},
    {"`", Qt::Key_QuoteLeft, {}},
    {"&", Qt::Key_Ampersand, kShifted},
    {"(", Qt::Key_ParenLeft, kShifted},
    {")", Qt::Key_ParenRight, kShifted},
    {"$", Qt::Key_Dollar, kShifted},
    {"!", Qt::Key_Exclam, kShifted},
    {"#", Qt::Key_NumberSign, kShifted},
    {"%", Qt::Key_Percent, kShifted},
    {"@", Qt::Key_At, kShifted},
    {"^", Qt::Key_AsciiCircum, kShifted},
    {"*", Qt::Key_Asterisk, kShifted},
    {"+", Qt::Key_Plus, kShifted},
    {"_", Qt::Key_Underscore, kShifted},
    {":", Qt::Key_Colon, kShifted},
    {"\"", Qt::Key_QuoteDbl, kShifted},
    {"<", Qt::Key_Less, kShifted},
    {">", Qt::Key_Greater, kShifted},
    {"?", Qt::Key_Question, kShifted},
    {"~", Qt::Key_AsciiTilde, kShifted},
    {"{", Qt::Key_BraceLeft, kShifted},
    {"}", Qt::Key_BraceRight, kShifted},
    {"|", Qt::Key_Bar, kShifted},
    {".", Qt::Key_Period, kKeypad},
    {",", Qt::Key_Comma, kKeypad},
    {"-", Qt::Key_Minus, kKeypad},
    {"+", Qt::Key_Plus, kKeypad},
    {"*", Qt::Key_Asterisk, kKeypad},
    {"/", Qt::Key_Slash, kKeypad},
    {"0", Qt::Key_0, kKeypad},
    {"\xc3\xa8", Qt::Key_Egrave, {}},
});

// The key pressed and released on the widget, carrying its character.
inline void Press(QWidget& widget, const TypedKey& typed) {
  QTest::sendKeyEvent(QTest::Click, &widget, typed.key, QString::fromUtf8(typed.character), typed.modifiers);
}

// Names the key in a failure: its character and whether keypad or Shift.
inline std::string Describe(const TypedKey& typed) {
  std::string name = std::string("\"") + typed.character + "\"";
  if (typed.modifiers.testFlag(Qt::KeypadModifier)) name += " on the keypad";
  if (typed.modifiers.testFlag(Qt::ShiftModifier)) name += " with Shift";
  return name;
}

}  // namespace testsupport
