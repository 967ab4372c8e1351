// Centring a window on its screen, and placing a floating window beside
// another wholly on the screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/window_ops.h"

namespace {

// The whole geometry of the window's screen, or of the primary screen when the window has none.
// The centring cases measure against this rather than the available area left by panels.
QRect ScreenArea(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen->geometry();
}

TEST(CenterFormTest, CentresTheWindowAndKeepsItsSize) {
  struct Case {
    const char* name;
    int width;
    int height;
  };
  QWidget probe;
  const QRect area = ScreenArea(probe);
  const Case cases[] = {
      {"small", 200, 100},
      {"odd", 301, 151},
      {"larger than the screen", area.width() + 400, area.height() + 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.resize(c.width, c.height);
    // Taken before centring, so the size check below proves that CenterForm moves the frame
    // without resizing it.
    const QSize size = window.frameGeometry().size();
    platform::CenterForm(window);
    const QRect frame = window.frameGeometry();
    EXPECT_EQ(frame.size(), size);
    // Half a pixel either way accepts both roundings of an odd leftover. For example, a 1366-wide
    // area and a 301-wide frame leave 1065, half of which is 532.5, so a left of 532 or 533
    // passes.
    EXPECT_NEAR(frame.left() - area.left(), (area.width() - size.width()) / 2.0, 0.5);
    EXPECT_NEAR(frame.top() - area.top(), (area.height() - size.height()) / 2.0, 0.5);
  }
  // Checked exactly: an overhang of 400 by 300 splits evenly, so the frame starts 200 left of and
  // 150 above the screen rather than being clamped to it.
  QWidget large;
  large.resize(area.width() + 400, area.height() + 300);
  platform::CenterForm(large);
  EXPECT_EQ(large.frameGeometry().left(), area.left() - 200);
  EXPECT_EQ(large.frameGeometry().top(), area.top() - 150);
}

TEST(PlaceBesideTest, BesideWhereTheAreaLeavesRoomElseWhollyInsideIt) {
  struct Case {
    const char* name;
    QRect keepClear;
    QSize size;
    QPoint expected;
  };
  // A laptop screen, and a second screen to its right under a top panel.
  const QRect laptop(0, 0, 1366, 768);
  // This area starts away from the origin, at x 1366 and y 40, so the last check shows the
  // placement follows the area it is given.
  const QRect second(1366, 40, 1920, 1040);
  const QSize palette(264, 364);
  // The gap is 8 pixels. In the first case, x is 600+400+8 = 1008 and y is 300+337-364 = 273. With
  // no room at the right, x is 857-8-264 = 585. Above gives y = 500-8-364 = 128, and below gives
  // 20+200+8 = 228. Over the whole screen, the window goes to the bottom-right corner: 1366-264 =
  // 1102 and 768-364 = 404.
  const Case cases[] = {
      {"to the right, bottoms lined up", QRect(600, 300, 400, 337), palette, QPoint(1008, 273)},
      {"to the right, pushed down from the top", QRect(600, 0, 400, 100), palette, QPoint(1008, 0)},
      {"no room to the right: to the left", QRect(857, 268, 482, 337), palette, QPoint(585, 241)},
      {"no room at the sides: above", QRect(100, 500, 1166, 200), palette, QPoint(100, 128)},
      {"room only below", QRect(100, 20, 1166, 200), palette, QPoint(100, 228)},
      {"no room anywhere: over it, inside the area", laptop, palette, QPoint(1102, 404)},
      {"larger than the area: its top-left corner", QRect(600, 300, 400, 337), QSize(1400, 800), QPoint(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::PlaceBeside(c.size, c.keepClear, laptop), c.expected);
  }
  // The right side would end at 3290+264, past the area's edge at 1366+1920 = 3286, so the window
  // goes left: 2800-8-264 = 2528, with bottoms lined up at 700+337-364 = 673.
  EXPECT_EQ(platform::PlaceBeside(palette, QRect(2800, 700, 482, 337), second), QPoint(2528, 673));
}

// The frame counts even before the window is first shown and knows it: a
// neighbour running off the bottom of the screen pushes the window up by
// its whole frame.
TEST(MoveBesideTest, TheWholeFrameLandsOnTheScreenBesideTheNeighbour) {
  QWidget owner;
  const QRect area = QApplication::primaryScreen()->availableGeometry();
  // The owner touches the right edge, and two thirds of it hang below the bottom, so there is no
  // room to its right and a bottom-aligned neighbour would run off the screen.
  owner.setGeometry(area.right() + 1 - 300, area.bottom() + 1 - 100, 300, 300);
  owner.show();
  // Lets the window system apply the owner's geometry before MoveBeside reads it.
  QApplication::processEvents();
  QWidget palette(&owner, Qt::Tool);
  palette.resize(264, 364);
  platform::MoveBeside(palette, owner);
  palette.show();
  QApplication::processEvents();
  EXPECT_TRUE(area.contains(palette.frameGeometry()));
  EXPECT_FALSE(palette.frameGeometry().intersects(owner.geometry()));
}

}  // namespace
