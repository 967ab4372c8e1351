// Build-time tool: turns language.txt (UTF-8, line n is entry n) into
// language.bin, the interface text table the program reads at start-up:
// the magic bytes CD 00 CD CD, then each entry's Windows-1252 bytes and a
// 0 byte. A character without a single-byte code fails the build rather
// than shipping a garbled text.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <QString>

#include "platform/cp1252.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_language_bin language.txt language.bin\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string bytes{'\xCD', '\x00', '\xCD', '\xCD'};
  std::string line;
  int entry = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    const auto encoded = platform::FromQString(text);
    if (!encoded) {
      std::cerr << argv[1] << ": entry " << entry
                << " has a character without a Windows-1252 code\n";
      return 1;
    }
    bytes += *encoded;
    bytes.push_back('\0');
    ++entry;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
