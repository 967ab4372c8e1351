/*
 * Turns a level fault into an error box through one table that pairs each fault with its interface
 * text and says whether a save message names the level. The raw-view path shows the cause alone,
 * except for the scratch-file fault, which adds the program folder and, when given, the file
 * fault's own text. The save path puts the level's entry text before the cause.
 */
#include "windows/editor/level_faults.h"

#include <array>
#include <string>

#include <QString>

#include "core/file_access.h"
#include "interface_language/lang.h"
#include "interface_language/messages.h"
#include "platform/cp1252.h"
#include "platform/program.h"

namespace qm {

namespace {

constexpr int kLevelStopsSave = 165;
constexpr int kTooManyObjects = 170;
constexpr int kNoCode = 171;
constexpr int kTooLong = 172;
constexpr int kPastOffsetRange = 173;
constexpr int kScratchFileError = 174;

struct FaultMessage {
  LevelFault fault;
  int cause;        // the Lang entry that says why
  bool namesLevel;  // whether the save names the level before it
};

constexpr std::array<FaultMessage, 5> kFaultMessages{{
    {LevelFault::TooManyObjects, kTooManyObjects, true},
    {LevelFault::NoCode, kNoCode, true},
    {LevelFault::TooLong, kTooLong, true},
    {LevelFault::PastOffsetRange, kPastOffsetRange, true},
    {LevelFault::FileError, kScratchFileError, false},
}};

// Linear search over the five rows; a fault without a row gives nullptr, and both callers then
// return without showing anything.
const FaultMessage* MessageOf(LevelFault fault) {
  for (const FaultMessage& message : kFaultMessages) {
    if (message.fault == fault) return &message;
  }
  return nullptr;
}

// Lang(174) and the program folder, where scriptdata.tmp lies.
QString ScratchFileText(const Language& language) {
  return platform::ToQString(language.Lang[kScratchFileError]) + "\n" + platform::ShownPath(platform::ProgramFolder());
}

}  // namespace

void ShowLevelFault(const Language& language, LevelFault fault, const FileFault& fileFault) {
  const FaultMessage* message = MessageOf(fault);
  if (!message) return;
  if (fault != LevelFault::FileError) {
    ShowError(language, message->cause);
    return;
  }
  QString text = ScratchFileText(language);
  // The file fault adds its line only when it tests true, so an empty fault leaves the folder line
  // last.
  if (fileFault) text += "\n" + FileFaultText(language, fileFault);
  ShowErrorShown(language, text);
}

void ShowLevelStopsSave(const Language& language, LevelFault fault, std::string_view entryText) {
  const FaultMessage* message = MessageOf(fault);
  if (!message) return;
  if (!message->namesLevel) {
    ShowErrorShown(language, ScratchFileText(language));
    return;
  }
  // The entry text is closed by "'." and a line break. Example: entry "Level 2" gives Lang[165],
  // then "Level 2'.", then the cause on the next line.
  ShowErrorText(language, language.Lang[kLevelStopsSave] + std::string(entryText) + "'.\n" +
                              language.Lang[message->cause]);
}

}  // namespace qm
