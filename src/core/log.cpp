#include "core/log.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <QDateTime>
#include <QLocale>

#include "core/file_access.h"
#include "platform/cp1252.h"
#include "platform/program.h"

namespace qm {

void OpenLog(FileSlots& files) {
  const std::string path = platform::ProgramFile("log.txt");
  const QString stamp =
      QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
  const std::string line = "[" + platform::FromQStringLossy(stamp) + "] Quillmark begins loading\r\n";
  // Written beside log.txt and renamed over it, so whatever stands at that
  // name (a link to a user's file too) is replaced and never written through.
  if (!files.OpenWrite(FileSlots::kLogSlot, path)) return;
  files.Writer(FileSlots::kLogSlot).WriteBytes(line);
  // Where no file can be made beside it (a program folder the user may not
  // write), a plain log.txt that the user may write is emptied and written
  // itself; a link there still is not.
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
  if (!files.CommitScratch(FileSlots::kLogSlot) && !OverwritePlainFile(path, bytes)) return;
  files.Hold(FileSlots::kLogSlot, path);
}

void WriteLog(std::string_view) {}

}  // namespace qm
