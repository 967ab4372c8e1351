#include "windows/editor/level_faults.h"

#include <array>
#include <string>

#include "core/file_access.h"
#include "interface_language/lang.h"
#include "interface_language/messages.h"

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

const FaultMessage* MessageOf(LevelFault fault) {
  for (const FaultMessage& message : kFaultMessages) {
    if (message.fault == fault) return &message;
  }
  return nullptr;
}

}  // namespace

void ShowLevelFault(const Language& language, LevelFault fault, const FileFault& fileFault) {
  const FaultMessage* message = MessageOf(fault);
  if (!message) return;
  ShowError(language, message->cause, fault == LevelFault::FileError ? fileFault : FileFault{});
}

void ShowLevelStopsSave(const Language& language, LevelFault fault, std::string_view entryText,
                        const FileFault& fileFault) {
  const FaultMessage* message = MessageOf(fault);
  if (!message) return;
  if (!message->namesLevel) {
    ShowLevelFault(language, fault, fileFault);
    return;
  }
  ShowErrorText(language, language.Lang[kLevelStopsSave] + std::string(entryText) + "'.\n" +
                              language.Lang[message->cause]);
}

}  // namespace qm
