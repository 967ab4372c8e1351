/*
 * Renders a byte stream as hex-dump lines and shows them in a modal list with one OK button. The
 * constructor copies the stream into stream_ and builds and connects the controls, but it fills
 * nothing. Form_Load must run before the dialog is shown: it turns stream_ into lines through
 * DumpLines, fits the window to them and centres it. OK accepts the dialog.
 */
#include "windows/dialogs/raw.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QVBoxLayout>

#include "platform/window_ops.h"

namespace qm {

namespace {

constexpr std::size_t kBytesPerLine = 16;
constexpr std::size_t kHalfLine = 8;

}  // namespace

// A 20-byte stream gives two lines, 16 bytes then 4; an empty stream gives an empty vector,
// because the loop never runs.
std::vector<std::string> DumpLines(std::span<const std::uint8_t> stream) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < stream.size(); start += kBytesPerLine) {
    // The min keeps the last subspan inside the stream: at start 16 of a 20-byte stream it takes
    // 20 - 16 = 4 bytes.
    const auto bytes = stream.subspan(start, std::min(kBytesPerLine, stream.size() - start));
    std::string line;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      // The separator goes before each byte but the first, so a line has no leading or trailing
      // blank. A full line is 32 digits plus 14 single spaces and one gap of four, 50 characters
      // in all.
      if (k > 0) line += k == kHalfLine ? "    " : " ";
      // The high nibble picks the first digit and the low nibble the second, so 0x3A becomes "3A".
      line += kDigits[bytes[k] >> 4];
      line += kDigits[bytes[k] & 0x0F];
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

raw::raw(std::span<const std::uint8_t> stream, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      stream_(stream.begin(), stream.end()) {
  BuildControls();
  Wire();
}

void raw::BuildControls() {
  setObjectName(QStringLiteral("raw"));
  setWindowTitle(QStringLiteral("RAW script data"));
  setModal(true);

  l = new platform::ListBox(this);
  l->setObjectName(QStringLiteral("l"));
  l->setAccessibleName(QStringLiteral("RAW script data"));
  // The columns of the dump only line up in a fixed-pitch face.
  l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const QFontMetrics metrics(l->font());
  // Room for 51 digit widths plus 40 pixels across and 16 text lines down, whatever the length of
  // the stream.
  l->setMinimumSize(metrics.horizontalAdvance(QString(51, QLatin1Char('0'))) + 40, metrics.height() * 16);

  Command1 = new platform::CommandButton(this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setText(QStringLiteral("OK"));
  Command1->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(l, 1);
  layout->addWidget(Command1, 0, Qt::AlignHCenter);
}

void raw::Wire() { Command1->Click = [this] { Command1_Click(); }; }

void raw::Form_Load() {
  l->Clear();
  for (const std::string& line : DumpLines(stream_)) l->AddItem(line);
  // The size is taken after the list is filled, and the centring uses that size.
  adjustSize();
  platform::CenterForm(*this);
}

void raw::Command1_Click() { accept(); }

}  // namespace qm
