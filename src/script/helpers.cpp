/*
 * Small shared helpers: centring a window's frame on its screen, or on the primary screen when it
 * has none, cutting a path at its last slash, testing for an all-digit text, and closing the
 * numbered file slots.
 */
#include "script/helpers.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qm {

void CenterForm(QWidget& window) {
  QScreen* screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QRect frame = window.frameGeometry();
  // lround rounds halves away from zero: a 1920-wide screen and a 1001-wide frame give 459.5,
  // placed at 460.
  const double left = (area.width() - frame.width()) / 2.0;
  const double top = (area.height() - frame.height()) / 2.0;
  // move() places the frame's top-left corner, so the size stays as it is.
  window.move(area.x() + static_cast<int>(std::lround(left)),
              area.y() + static_cast<int>(std::lround(top)));
}

std::string GetPath(std::string_view path) {
  const auto slash = path.rfind('/');
  // "a/b/c" gives "a/b"; for "/a" the slash sits at index 0, so the result is empty too.
  if (slash == std::string_view::npos) return {};
  return std::string(path.substr(0, slash));
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void CloseAllFiles(FileSlots& files) {
  for (int slot = FileSlots::kFirst; slot <= FileSlots::kLast; ++slot) {
    if (slot != FileSlots::kLogSlot) files.Close(slot);
  }
}

}  // namespace qm
