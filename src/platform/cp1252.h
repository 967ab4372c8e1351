// The single-byte character set of game strings, interface texts and file
// names: Windows-1252, with the five unassigned codes taken as the C1
// control characters of the same value, so every byte maps to one
// character and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

namespace platform {

QString ToQString(std::string_view bytes);
// The byte of one character, or nullopt when it has no single-byte code.
std::optional<char> ToByte(QChar c);
// nullopt when any character has no single-byte code.
std::optional<std::string> FromQString(const QString& text);
// Characters without a single-byte code become '?'; for texts the program
// never stores.
std::string FromQStringLossy(const QString& text);

// A native path as the user reads it, in a caption or a message. Paths on
// this platform are UTF-8, not single-byte text: they never pass through
// the table above.
QString ShownPath(const std::string& path);

}  // namespace platform
