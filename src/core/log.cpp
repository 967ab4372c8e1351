#include "core/log.h"

#include <fstream>
#include <string>

#include <QDateTime>
#include <QLocale>

#include "platform/cp1252.h"
#include "platform/program.h"

namespace qm {

void OpenLog(FileSlots& files) {
  const std::string path = platform::ProgramFile("log.txt");
  const QString stamp =
      QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
  const std::string line = "[" + platform::FromQStringLossy(stamp) + "] Quillmark begins loading\r\n";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return;
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  out.close();
  if (!out) return;
  files.Hold(FileSlots::kLogSlot, path);
}

void WriteLog(std::string_view) {}

}  // namespace qm
