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
// shows but never stores, such as a path inside a message.
std::string FromQStringLossy(const QString& text);

}  // namespace platform
