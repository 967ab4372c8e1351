// Window-system services the windows need beyond their controls.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// Centres the window, frame included, on its screen; a window larger than
// the screen goes to negative coordinates so its middle stays the screen's.
void CenterForm(QWidget& window);

// Where a floating window whose frame has `size` goes beside `keepClear`:
// to its right, to its left, above or below it, each pushed inside `area`;
// the first of these that leaves `keepClear` uncovered, or else the first.
// Returns the frame's top-left corner.
QPoint PlaceBeside(QSize size, const QRect& keepClear, const QRect& area);

// Moves a window that is about to be shown beside `neighbour`, frame
// included, wholly onto the free area of the screen that holds the
// neighbour's window.
void MoveBeside(QWidget& window, const QWidget& neighbour);

// The busy pointer over all the program's windows, or the default one.
void SetBusyPointer(bool busy);

}  // namespace platform
