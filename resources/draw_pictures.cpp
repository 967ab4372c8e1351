// Draws the program's pictures: the splash background, the 16 x 16
// pictures of the main window's buttons and list rows, and the 24 x 16
// country flags that label the string editor's language boxes. Run once after a
// change here; the PNGs it writes are kept in resources/ beside it:
//
//   quillmark_draw_pictures <resources folder>
//
// One style for every small picture: flat fills from one small palette, a
// one-pixel slate outline, and a badge in the lower right corner (plus,
// cross, tick) where a button acts on the thing it shows.
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// The one palette of the small pictures; kOutline is the slate line that Outline() draws with.
const QColor kOutline(0x2B, 0x3A, 0x4A);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kFold(0xC9, 0xD3, 0xDE);
const QColor kBlue(0x2F, 0x6F, 0xB3);
const QColor kGreen(0x3C, 0x9A, 0x4B);
const QColor kRed(0xC8, 0x37, 0x3A);
const QColor kYellow(0xE8, 0xB7, 0x30);
const QColor kBrown(0x9A, 0x6B, 0x3C);
const QColor kGrey(0x8A, 0x96, 0xA3);

// With antialiasing on, this 1-pixel pen centred on a half-pixel coordinate covers exactly one
// pixel row or column, which is why the boxes used below start at values such as 1.5 and 3.5.
QPen Outline() { return QPen(kOutline, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin); }

// A page with a folded upper right corner, inside the given box.
void Page(QPainter& p, QRectF box) {
  // The page's upper right corner is cut by a diagonal 3 pixels along each side.
  const qreal fold = 3;
  QPainterPath page;
  page.moveTo(box.left(), box.top());
  page.lineTo(box.right() - fold, box.top());
  page.lineTo(box.right(), box.top() + fold);
  page.lineTo(box.right(), box.bottom());
  page.lineTo(box.left(), box.bottom());
  page.closeSubpath();
  p.setPen(Outline());
  p.setBrush(kPaper);
  p.drawPath(page);
  // The fold is left open: its fill closes the triangle, but the pen strokes only its two straight
  // sides, and the page outline has already drawn the diagonal.
  QPainterPath corner;
  corner.moveTo(box.right() - fold, box.top());
  corner.lineTo(box.right() - fold, box.top() + fold);
  corner.lineTo(box.right(), box.top() + fold);
  p.setBrush(kFold);
  p.drawPath(corner);
}

// A page with three text lines.
void WrittenPage(QPainter& p, QRectF box) {
  Page(p, box);
  // The number of lines follows the box height: they start 4 pixels below the top, repeat every
  // 2.5 pixels and stop once they reach 1 pixel above the bottom, inset 2 pixels on each side.
  p.setPen(QPen(kGrey, 1.0));
  for (qreal y = box.top() + 4; y < box.bottom() - 1; y += 2.5) {
    p.drawLine(QPointF(box.left() + 2, y), QPointF(box.right() - 2, y));
  }
}

// A small crate: the inventory object.
void Crate(QPainter& p, QRectF box) {
  p.setPen(Outline());
  p.setBrush(kBrown);
  p.drawRect(box);
  p.setPen(QPen(kYellow, 1.0));
  // The two bands meet at the box centre and stop 1 pixel short of each edge, so the outline stays
  // uncovered.
  p.drawLine(QPointF(box.left() + 1, box.center().y()), QPointF(box.right() - 1, box.center().y()));
  p.drawLine(QPointF(box.center().x(), box.top() + 1), QPointF(box.center().x(), box.bottom() - 1));
}

// A strip of film with sprocket holes.
void Film(QPainter& p, QRectF box) {
  p.setPen(Outline());
  p.setBrush(QColor(0x3A, 0x44, 0x50));
  p.drawRect(box);
  p.setPen(Qt::NoPen);
  p.setBrush(kPaper);
  // Holes step 3 pixels across: for the box {0.5, 2.5, 13, 9}, x runs 2, 5, 8, 11, four holes in
  // each row.
  for (qreal x = box.left() + 1.5; x < box.right() - 1; x += 3) {
    p.drawRect(QRectF(x, box.top() + 1, 1.5, 1.5));
    p.drawRect(QRectF(x, box.bottom() - 2.5, 1.5, 1.5));
  }
  // The two frames sit between the hole rows, each half the width less 3: in that box, 3.5 pixels
  // wide, at x 2.5 and x 8.
  p.setBrush(QColor(0x8C, 0xC4, 0xF0));
  p.drawRect(QRectF(box.left() + 2, box.top() + 3.5, box.width() / 2 - 3, box.height() - 7));
  p.drawRect(QRectF(box.center().x() + 1, box.top() + 3.5, box.width() / 2 - 3, box.height() - 7));
}

// Badges sit in the lower right corner: an 8-pixel disc with a white mark.
void BadgeGround(QPainter& p, const QColor& colour) {
  // The disc spans 8.5 to 15.5, centred at (12, 12), with an edge of the fill colour darkened by
  // darker(140).
  p.setPen(QPen(colour.darker(140), 1.0));
  p.setBrush(colour);
  p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
}

void PlusBadge(QPainter& p) {
  BadgeGround(p, kGreen);
  p.setPen(Qt::NoPen);
  p.setBrush(kPaper);
  // Two 2-by-5 bars centred on the disc centre at 12 form the plus.
  p.drawRect(QRectF(11, 9.5, 2, 5));
  p.drawRect(QRectF(9.5, 11, 5, 2));
}

void CrossBadge(QPainter& p) {
  BadgeGround(p, kRed);
  // Flat caps end the strokes at the given points, so the cross stays within the disc.
  p.setPen(QPen(kPaper, 1.6, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(10.2, 10.2), QPointF(13.8, 13.8));
  p.drawLine(QPointF(13.8, 10.2), QPointF(10.2, 13.8));
}

void TickBadge(QPainter& p) {
  BadgeGround(p, kGreen);
  p.setPen(QPen(kPaper, 1.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  // The tick runs from a short leg down to (11.6, 13.8), then a longer leg up to the right.
  const std::vector<QPointF> tick{{9.8, 12}, {11.6, 13.8}, {14.2, 10.2}};
  p.drawPolyline(tick.data(), static_cast<int>(tick.size()));
}

// Unlike the other badges it has no disc: a slanted yellow pencil over the same lower right
// corner.
void PencilBadge(QPainter& p) {
  QPainterPath pencil;
  pencil.moveTo(15, 8);
  pencil.lineTo(16, 9);
  pencil.lineTo(10, 15);
  pencil.lineTo(8, 16);
  pencil.lineTo(9, 14);
  pencil.closeSubpath();
  p.setPen(Outline());
  p.setBrush(kYellow);
  p.drawPath(pencil);
}

// Both directions share the base corners at x 1.5 and 14.5 and put the tip at x 8.
void Triangle(QPainter& p, bool up) {
  QPainterPath t;
  if (up) {
    t.moveTo(8, 2.5);
    t.lineTo(14.5, 12.5);
    t.lineTo(1.5, 12.5);
  } else {
    t.moveTo(8, 13.5);
    t.lineTo(14.5, 3.5);
    t.lineTo(1.5, 3.5);
  }
  t.closeSubpath();
  p.setPen(Outline());
  p.setBrush(kBlue);
  p.drawPath(t);
}

void Star(QPainter& p) {
  QPainterPath star;
  const QPointF centre(8, 8.5);
  // Ten points alternate between radius 7.2 and 3.0, stepping 36 degrees from straight up (-pi/2,
  // as y grows downward), so the outer points make five tips.
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 == 0 ? 7.2 : 3.0;
    const double angle = -M_PI / 2 + i * M_PI / 5;
    const QPointF at(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    if (i == 0) star.moveTo(at);
    else star.lineTo(at);
  }
  star.closeSubpath();
  p.setPen(Outline());
  p.setBrush(kYellow);
  p.drawPath(star);
}

// Each diagonal is drawn twice: a 4.5-wide outline stroke, then a 2.5-wide red one over it,
// leaving a 1-pixel dark border on each side.
void BigCross(QPainter& p) {
  p.setPen(QPen(kOutline, 4.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
  p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
  p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
  p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void Clipboard(QPainter& p) {
  p.setPen(Outline());
  p.setBrush(kBrown);
  p.drawRoundedRect(QRectF(2.5, 2.5, 11, 13), 1.5, 1.5);
  p.setBrush(kGrey);
  // The grey clip straddles the board's top edge and is drawn over it.
  p.drawRect(QRectF(5.5, 1.5, 5, 2.5));
}

void PuzzlePiece(QPainter& p) {
  QPainterPath piece;
  piece.addRect(QRectF(1.5, 5.5, 10, 9));
  piece.addEllipse(QRectF(4.5, 1.5, 4, 4.5));
  piece.addEllipse(QRectF(10.5, 8, 4, 4));
  QPainterPath socket;
  socket.addEllipse(QRectF(0, 8.2, 3.6, 3.6));
  p.setPen(Outline());
  p.setBrush(kBlue);
  // simplified() merges the rectangle and its two tabs into one outline before the socket is cut
  // from the left side.
  p.drawPath(piece.simplified().subtracted(socket));
}

void Key(QPainter& p) {
  QPainterPath key;
  key.addEllipse(QRectF(1.5, 4.5, 6, 6));
  key.addRect(QRectF(7, 6.5, 7.5, 2));
  key.addRect(QRectF(11.5, 8, 1.5, 2.5));
  key.addRect(QRectF(13.5, 8, 1.5, 3));
  QPainterPath hole;
  hole.addEllipse(QRectF(3.5, 6.5, 2, 2));
  p.setPen(Outline());
  p.setBrush(kYellow);
  // Ring, shaft and two teeth are merged into one shape, then the hole is cut from the ring.
  p.drawPath(key.simplified().subtracted(hole));
}

void Gem(QPainter& p) {
  QPainterPath gem;
  gem.moveTo(4.5, 2.5);
  gem.lineTo(11.5, 2.5);
  gem.lineTo(14.5, 6);
  gem.lineTo(8, 14.5);
  gem.lineTo(1.5, 6);
  gem.closeSubpath();
  p.setPen(Outline());
  p.setBrush(kGreen);
  p.drawPath(gem);
  // Facet lines in a lighter green: one across the top, one down toward the point.
  p.setPen(QPen(QColor(0xA6, 0xE0, 0xAE), 1.0));
  p.drawLine(QPointF(2.5, 6), QPointF(13.5, 6));
  p.drawLine(QPointF(6, 6.5), QPointF(8, 12.5));
}

void Clapper(QPainter& p) {
  p.setPen(Outline());
  p.setBrush(QColor(0x3A, 0x44, 0x50));
  p.drawRect(QRectF(1.5, 6.5, 13, 8));
  QPainterPath top;
  top.moveTo(1.5, 6.5);
  top.lineTo(13.5, 2.5);
  top.lineTo(14.5, 5);
  top.lineTo(2.5, 9);
  top.closeSubpath();
  p.setBrush(kPaper);
  p.drawPath(top);
  // Two dark strokes across the white plank, then two yellow lines on the body.
  p.setPen(QPen(kOutline, 1.5));
  p.drawLine(QPointF(5.5, 5.5), QPointF(6.5, 7.8));
  p.drawLine(QPointF(9.5, 4.2), QPointF(10.5, 6.5));
  p.setPen(QPen(kYellow, 1.0));
  p.drawLine(QPointF(3.5, 10.5), QPointF(12.5, 10.5));
  p.drawLine(QPointF(3.5, 12.5), QPointF(9.5, 12.5));
}

// ---- Flags, 24 x 16, each framed by the slate outline so a white field
// still shows its edge.

constexpr qreal kFlagWidth = 24;
// 24 by 16, a 3:2 picture.
constexpr qreal kFlagHeight = 16;

void FlagFrame(QPainter& p) {
  p.setPen(Outline());
  p.setBrush(Qt::NoBrush);
  // Inset half a pixel, so the 1-pixel frame lies exactly on the outermost pixels and closes every
  // flag after its fill.
  p.drawRect(QRectF(0.5, 0.5, kFlagWidth - 1, kFlagHeight - 1));
}

void VerticalBands(QPainter& p, const QColor& left, const QColor& middle, const QColor& right) {
  // Each band is 8 pixels of the 24.
  const qreal third = kFlagWidth / 3;
  p.setPen(Qt::NoPen);
  p.fillRect(QRectF(0, 0, third, kFlagHeight), left);
  p.fillRect(QRectF(third, 0, third, kFlagHeight), middle);
  p.fillRect(QRectF(2 * third, 0, third, kFlagHeight), right);
  FlagFrame(p);
}

// Bands from the top, each with its share of the height.
void HorizontalBands(QPainter& p, const std::vector<std::pair<QColor, qreal>>& bands) {
  // Shares are relative: Spain's 1, 2, 1 totals 4, so the bands are 4, 8 and 4 pixels high; an
  // empty list paints only the frame.
  qreal total = 0;
  for (const auto& band : bands) total += band.second;
  qreal y = 0;
  for (const auto& [colour, share] : bands) {
    const qreal height = kFlagHeight * share / total;
    p.fillRect(QRectF(0, y, kFlagWidth, height), colour);
    y += height;
  }
  FlagFrame(p);
}

const QColor kFlagRed(0xCE, 0x2B, 0x37);
const QColor kFlagBlue(0x00, 0x24, 0x7D);
const QColor kFlagWhite(0xFF, 0xFF, 0xFF);

void FlagItaly(QPainter& p) { VerticalBands(p, QColor(0x00, 0x92, 0x46), kFlagWhite, kFlagRed); }

void FlagFrance(QPainter& p) { VerticalBands(p, QColor(0x00, 0x23, 0x95), kFlagWhite, QColor(0xED, 0x29, 0x39)); }

void FlagGermany(QPainter& p) {
  // Three equal shares give bands 16/3 pixels high.
  HorizontalBands(p, {{QColor(0x00, 0x00, 0x00), 1}, {QColor(0xDD, 0x00, 0x00), 1}, {QColor(0xFF, 0xCE, 0x00), 1}});
}

void FlagSpain(QPainter& p) {
  const QColor red(0xAA, 0x15, 0x1B);
  HorizontalBands(p, {{red, 1}, {QColor(0xF1, 0xBF, 0x00), 2}, {red, 1}});
}

void FlagJapan(QPainter& p) {
  p.fillRect(QRectF(0, 0, kFlagWidth, kFlagHeight), kFlagWhite);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xBC, 0x00, 0x2D));
  // A radius of 4.8 pixels gives a disc 9.6 across, centred at (12, 8).
  const qreal radius = kFlagHeight * 3 / 10;
  p.drawEllipse(QPointF(kFlagWidth / 2, kFlagHeight / 2), radius, radius);
  FlagFrame(p);
}

// The union flag: white and red saltires under the white-edged red cross.
void FlagUnitedKingdom(QPainter& p) {
  p.fillRect(QRectF(0, 0, kFlagWidth, kFlagHeight), QColor(0x01, 0x21, 0x69));
  const QPointF corners[4] = {{0, 0}, {kFlagWidth, kFlagHeight}, {kFlagWidth, 0}, {0, kFlagHeight}};
  // Order matters: the 3.2-wide white diagonals go down first, the 1.1-wide red ones over them,
  // then the 5-wide white cross and 3-wide red cross cover the middle of both.
  p.setPen(QPen(kFlagWhite, 3.2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(corners[0], corners[1]);
  p.drawLine(corners[2], corners[3]);
  p.setPen(QPen(QColor(0xC8, 0x10, 0x2E), 1.1, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(corners[0], corners[1]);
  p.drawLine(corners[2], corners[3]);
  p.setPen(Qt::NoPen);
  p.fillRect(QRectF(kFlagWidth / 2 - 2.5, 0, 5, kFlagHeight), kFlagWhite);
  p.fillRect(QRectF(0, kFlagHeight / 2 - 2.5, kFlagWidth, 5), kFlagWhite);
  p.fillRect(QRectF(kFlagWidth / 2 - 1.5, 0, 3, kFlagHeight), QColor(0xC8, 0x10, 0x2E));
  p.fillRect(QRectF(0, kFlagHeight / 2 - 1.5, kFlagWidth, 3), QColor(0xC8, 0x10, 0x2E));
  FlagFrame(p);
}

// Thirteen stripes and a blue canton with rows of small white stars.
void FlagUnitedStates(QPainter& p) {
  // Each stripe is 16/13, about 1.23 pixels; even indices are red, so the first and the thirteenth
  // stripes are red.
  const qreal stripe = kFlagHeight / 13;
  for (int i = 0; i < 13; ++i) {
    p.fillRect(QRectF(0, i * stripe, kFlagWidth, stripe), i % 2 == 0 ? QColor(0xB2, 0x22, 0x34) : kFlagWhite);
  }
  // The canton is 9.6 pixels wide and 7 stripes, about 8.6 pixels, tall.
  const QRectF canton(0, 0, kFlagWidth * 2 / 5, stripe * 7);
  p.fillRect(canton, QColor(0x3C, 0x3B, 0x6E));
  p.setPen(Qt::NoPen);
  p.setBrush(kFlagWhite);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Odd rows shift 1.1 right, and a star is skipped once x passes 0.8 short of the canton's
      // right edge, 8.8: row 1 gives 2.5, 4.7, 6.9 and 9.1, so its last star drops, leaving 4, 3,
      // 4 and 3 stars.
      const qreal x = canton.left() + 1.4 + column * 2.2 + (row % 2) * 1.1;
      const qreal y = canton.top() + 1.3 + row * 1.9;
      if (x < canton.right() - 0.8) p.drawEllipse(QPointF(x, y), 0.5, 0.5);
    }
  }
  FlagFrame(p);
}

using Drawing = std::function<void(QPainter&)>;

bool SaveFlag(const std::string& folder, const std::string& name, const Drawing& draw) {
  QImage image(static_cast<int>(kFlagWidth), static_cast<int>(kFlagHeight), QImage::Format_ARGB32);
  // Pixels that nothing draws stay transparent.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  draw(p);
  // Painting must end before the image is written; the result is false when the PNG cannot be
  // saved.
  p.end();
  return image.save(QString::fromStdString(folder + "/" + name), "PNG");
}

bool Save16(const std::string& folder, const std::string& name, const Drawing& draw) {
  // Same steps as SaveFlag, at 16 by 16.
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  draw(p);
  p.end();
  return image.save(QString::fromStdString(folder + "/" + name), "PNG");
}

// The splash background: a deep night-blue ground, a pale quill crossing it,
// and ruled lines like a level sheet; the window writes the name and the
// version over its lower left.
bool SaveSplash(const std::string& folder) {
  // RGB32 has no alpha; the gradient fill below covers the whole image.
  QImage image(640, 512, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The glow is centred upper right at (430, 170) with radius 560, fading through three stops to
  // near black at the rim.
  QRadialGradient ground(QPointF(430, 170), 560);
  ground.setColorAt(0.0, QColor(0x2C, 0x4A, 0x78));
  ground.setColorAt(0.55, QColor(0x15, 0x22, 0x3D));
  ground.setColorAt(1.0, QColor(0x08, 0x0C, 0x18));
  p.fillRect(image.rect(), ground);

  // Faint white rules every 24 pixels from y 40, and one yellow margin line at x 32.
  p.setPen(QPen(QColor(255, 255, 255, 22), 1.0));
  for (int y = 40; y < 512; y += 24) p.drawLine(0, y, 640, y);
  p.setPen(QPen(QColor(232, 183, 48, 60), 1.0));
  p.drawLine(32, 0, 32, 512);

  // The feather: two curved vanes around a shaft, from upper right down
  // to the nib at the lower middle.
  const QPointF tip(360, 430);
  const QPointF top(600, 40);
  // Three curves: from the nib up one side to the top, back down the other side to (392, 392),
  // then in to the nib.
  QPainterPath vane;
  vane.moveTo(tip);
  vane.cubicTo(QPointF(380, 300), QPointF(470, 110), top);
  vane.cubicTo(QPointF(610, 150), QPointF(520, 320), QPointF(392, 392));
  vane.cubicTo(QPointF(385, 400), QPointF(372, 415), tip);
  // The fill darkens along the shaft, pale at the top and tan at the nib.
  QLinearGradient feather(top, tip);
  feather.setColorAt(0.0, QColor(0xF4, 0xEC, 0xD8));
  feather.setColorAt(1.0, QColor(0xC9, 0xB0, 0x7A));
  p.setPen(Qt::NoPen);
  p.setBrush(feather);
  p.drawPath(vane);
  // Barbs: fine darker strokes across the vane, kept inside it.
  p.save();
  // Clipping to the vane keeps the barbs inside it; the save and restore around it drop the clip
  // before the shaft is drawn.
  p.setClipPath(vane);
  p.setPen(QPen(QColor(0x8E, 0x77, 0x4A, 150), 1.2));
  // Twenty-one barbs at t = i/22 along the shaft from the nib; at i = 11 the barb starts at (480,
  // 235) and is offset (32, 25), shorter sideways and steeper toward the top.
  for (int i = 1; i < 22; ++i) {
    const qreal t = i / 22.0;
    const QPointF onShaft = tip + (top - tip) * t;
    p.drawLine(onShaft, onShaft + QPointF(40 * (1 - t) + 12, 10 + 30 * t));
  }
  p.restore();
  // Drawn after the restore, the shaft is unclipped and lies over the barbs.
  p.setPen(QPen(QColor(0x6E, 0x55, 0x2C), 3.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(tip, top);
  // The nib and a drop of ink.
  QPainterPath nib;
  // A dark triangle below the tip, with the ink drop at (340, 482).
  nib.moveTo(tip);
  nib.lineTo(tip + QPointF(-14, 42));
  nib.lineTo(tip + QPointF(6, 14));
  nib.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1B, 0x1B, 0x1F));
  p.drawPath(nib);
  p.setBrush(QColor(0x2F, 0x6F, 0xB3));
  p.drawEllipse(tip + QPointF(-20, 52), 5, 6);

  // A rule under the place of the name.
  p.setPen(QPen(QColor(232, 183, 48, 200), 2.0));
  // A yellow rule from x 48 to 300 at y 420.
  p.drawLine(48, 420, 300, 420);
  p.end();
  return image.save(QString::fromStdString(folder + "/splash.png"), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  // QGuiApplication takes out the Qt options it knows from argc and argv, so the check below
  // counts only what remains.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: quillmark_draw_pictures <resources folder>\n";
    // Exit codes: 2 for wrong usage, 1 when any picture failed to save, 0 otherwise.
    return 2;
  }
  const std::string folder = argv[1];
  // Every entry here is drawn at 16 by 16 through Save16.
  const std::vector<std::pair<std::string, Drawing>> pictures = {
      // Level list
      {"level_add.png", [](QPainter& p) { Page(p, {3.5, 1.5, 9, 13}); }},
      {"level_delete.png", BigCross},
      {"level_insert.png", Star},
      {"level_up.png", [](QPainter& p) { Triangle(p, true); }},
      {"level_down.png", [](QPainter& p) { Triangle(p, false); }},
      {"level_copy.png",
       [](QPainter& p) {
         WrittenPage(p, {1.5, 1.5, 8, 10});
         WrittenPage(p, {6.5, 4.5, 8, 10});
       }},
      {"level_paste.png",
       [](QPainter& p) {
         Clipboard(p);
         WrittenPage(p, {5.5, 5.5, 9, 9.5});
       }},
      // File names
      {"file_add.png",
       [](QPainter& p) {
         WrittenPage(p, {1.5, 0.5, 10, 13});
         PlusBadge(p);
       }},
      {"file_change.png",
       [](QPainter& p) {
         WrittenPage(p, {1.5, 0.5, 10, 13});
         PencilBadge(p);
       }},
      {"file_delete.png",
       [](QPainter& p) {
         WrittenPage(p, {1.5, 0.5, 10, 13});
         CrossBadge(p);
       }},
      // Cutscenes
      {"cut_add.png",
       [](QPainter& p) {
         Film(p, {0.5, 2.5, 13, 9});
         PlusBadge(p);
       }},
      {"cut_delete.png",
       [](QPainter& p) {
         Film(p, {0.5, 2.5, 13, 9});
         CrossBadge(p);
       }},
      // Objects
      {"object_add.png",
       [](QPainter& p) {
         Crate(p, {1.5, 2.5, 11, 10});
         PlusBadge(p);
       }},
      {"object_apply.png",
       [](QPainter& p) {
         Crate(p, {1.5, 2.5, 11, 10});
         TickBadge(p);
       }},
      {"object_delete.png",
       [](QPainter& p) {
         Crate(p, {1.5, 2.5, 11, 10});
         CrossBadge(p);
       }},
      {"object_copy.png",
       [](QPainter& p) {
         Crate(p, {1.5, 1.5, 8, 8});
         Crate(p, {6.5, 6.5, 8, 8});
       }},
      {"object_paste.png",
       [](QPainter& p) {
         Clipboard(p);
         Crate(p, {5.5, 6.5, 8, 8});
       }},
      // Row images
      {"row_puzzle.png", PuzzlePiece},
      {"row_key.png", Key},
      {"row_pickup.png", Gem},
      {"row_cutscene.png", Clapper},
  };
  // Flags go through SaveFlag at 24 by 16.
  const std::vector<std::pair<std::string, Drawing>> flags = {
      {"flag_italy.png", FlagItaly},     {"flag_uk.png", FlagUnitedKingdom},
      {"flag_us.png", FlagUnitedStates}, {"flag_germany.png", FlagGermany},
      {"flag_france.png", FlagFrance},   {"flag_spain.png", FlagSpain},
      {"flag_japan.png", FlagJapan},
  };
  bool ok = SaveSplash(folder);
  // The save comes before && ok, so each picture is still attempted after an earlier failure; ok
  // && Save16 would skip the rest.
  for (const auto& [name, draw] : pictures) ok = Save16(folder, name, draw) && ok;
  for (const auto& [name, draw] : flags) ok = SaveFlag(folder, name, draw) && ok;
  // One message covers every failure without naming which files failed.
  if (!ok) std::cerr << "could not write every picture into " << folder << "\n";
  return ok ? 0 : 1;
}
