#include "platform/window_ops.h"

#include <QApplication>
#include <QCursor>

namespace platform {

void SetBusyPointer(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }
}

}  // namespace platform
