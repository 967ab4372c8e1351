#include "platform/window_ops.h"

#include <algorithm>
#include <array>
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

namespace {

// Pushes the rectangle inside the area; one larger than the area keeps its
// top-left corner on it, so its title bar stays in reach.
QRect Inside(QRect rect, const QRect& area) {
  const int left = std::clamp(rect.left(), area.left(), std::max(area.left(), area.right() + 1 - rect.width()));
  const int top = std::clamp(rect.top(), area.top(), std::max(area.top(), area.bottom() + 1 - rect.height()));
  rect.moveTopLeft(QPoint(left, top));
  return rect;
}

}  // namespace

QPoint PlaceBeside(QSize size, const QRect& keepClear, const QRect& area) {
  constexpr int kGap = 8;
  // Side by side the bottoms line up, one above the other the left edges.
  const std::array<QPoint, 4> tries = {
      QPoint(keepClear.right() + 1 + kGap, keepClear.bottom() + 1 - size.height()),
      QPoint(keepClear.left() - kGap - size.width(), keepClear.bottom() + 1 - size.height()),
      QPoint(keepClear.left(), keepClear.top() - kGap - size.height()),
      QPoint(keepClear.left(), keepClear.bottom() + 1 + kGap),
  };
  for (const QPoint& at : tries) {
    const QRect placed = Inside(QRect(at, size), area);
    if (!placed.intersects(keepClear)) return placed.topLeft();
  }
  return Inside(QRect(tries.front(), size), area).topLeft();
}

void MoveBeside(QWidget& window, const QWidget& neighbour) {
  const QWidget& owner = *neighbour.window();
  QScreen* screen = owner.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // A window learns its frame only once shown; until then the owner's frame
  // stands in for it, so the frame's edges are counted too.
  const QSize ownFrame = window.frameGeometry().size() - window.size();
  const QSize ownerFrame = owner.frameGeometry().size() - owner.size();
  const QSize size = window.size() + ownFrame.expandedTo(ownerFrame);
  const QRect keepClear(neighbour.mapToGlobal(QPoint(0, 0)), neighbour.size());
  // move() places the frame's top-left corner.
  window.move(PlaceBeside(size, keepClear, screen->availableGeometry()));
}

void SetBusyPointer(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }
}

}  // namespace platform
