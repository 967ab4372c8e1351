// Centring a window on its screen.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/window_ops.h"

namespace {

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
    const QSize size = window.frameGeometry().size();
    platform::CenterForm(window);
    const QRect frame = window.frameGeometry();
    EXPECT_EQ(frame.size(), size);
    EXPECT_NEAR(frame.left() - area.left(), (area.width() - size.width()) / 2.0, 0.5);
    EXPECT_NEAR(frame.top() - area.top(), (area.height() - size.height()) / 2.0, 0.5);
  }
  QWidget large;
  large.resize(area.width() + 400, area.height() + 300);
  platform::CenterForm(large);
  EXPECT_EQ(large.frameGeometry().left(), area.left() - 200);
  EXPECT_EQ(large.frameGeometry().top(), area.top() - 150);
}

}  // namespace
