// The raw data view: one level's encoded stream as a hex dump, sixteen
// bytes a line, in a modal window with an OK button.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <QDialog>

#include "platform/controls.h"

namespace qm {

// Sixteen bytes a line, each as two upper-case hexadecimal digits, one
// space between bytes and four between the 8th and the 9th. The last line
// holds only the bytes that remain; a stream whose length is a multiple of
// 16 has no further line.
std::vector<std::string> DumpLines(std::span<const std::uint8_t> stream);

class raw : public QDialog {
  Q_OBJECT
 public:
  explicit raw(std::span<const std::uint8_t> stream, QWidget* parent = nullptr);

  // Fills the dump and centres the window on the screen.
  void Form_Load();

 private:
  void BuildControls();
  void Wire();
  void Command1_Click();

  std::vector<std::uint8_t> stream_;
  platform::ListBox* l = nullptr;
  platform::CommandButton* Command1 = nullptr;
};

}  // namespace qm
