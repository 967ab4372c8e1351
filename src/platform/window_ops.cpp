#include "platform/window_ops.h"

#include <cmath>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QCursor>

namespace platform {

void CenterForm(QWidget& window) {
  QScreen* screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QRect frame = window.frameGeometry();
  const double left = (area.width() - frame.width()) / 2.0;
  const double top = (area.height() - frame.height()) / 2.0;
  // move() places the frame's top-left corner, so the size stays as it is.
  window.move(area.x() + static_cast<int>(std::lround(left)),
              area.y() + static_cast<int>(std::lround(top)));
}

void SetBusyPointer(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }
}

}  // namespace platform
