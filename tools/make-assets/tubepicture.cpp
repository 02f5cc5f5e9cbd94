// SPDX-License-Identifier: MIT
#include "tubepicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace makeassets {

namespace {

// Draws the tube at four times its final size and shrinks it smoothly to 100 by 190. The painters
// share one scaled QPainter, so their coordinates are units of the final picture. Their order in
// tubePicture is the depth order: the translucent glass goes over the interior, and the socket
// then covers the lower ends of glass, stem and pins. The parts overlap by a few units at these
// joints, so moving one means checking its neighbours.
constexpr int kWidth = 100;
constexpr int kHeight = 190;
// Drawn large and scaled down, which smooths the thin wires better than antialiasing alone.
constexpr int kScale = 4;

void paintBackdrop(QPainter& p)
{
  QLinearGradient backdrop(0, 0, 0, kHeight);
  backdrop.setColorAt(0.0, QColor(246, 247, 250));
  backdrop.setColorAt(1.0, QColor(214, 218, 226));
  p.fillRect(QRectF(0, 0, kWidth, kHeight), backdrop);

  // Shadow of the tube on the table.
  QRadialGradient shadow(QPointF(50, 186), 44);
  shadow.setColorAt(0.0, QColor(0, 0, 0, 70));
  shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
  // Keeps the squeeze below, and the pen and brush, from reaching the later painters.
  p.save();
  p.translate(50, 186);
  // Squeezes the round shadow about its own centre, which the two translations hold in place: the
  // radius of 44 becomes 44 across and 44 * 0.16 = 7.04 down. The gradient is squeezed with it and
  // still fades out at the edge.
  p.scale(1.0, 0.16);
  p.translate(-50, -186);
  p.setPen(Qt::NoPen);
  p.setBrush(shadow);
  p.drawEllipse(QPointF(50, 186), 44, 44);
  p.restore();
}

QPainterPath bulbOutline()
{
  // Straight sides from the socket up, closed by a round dome.
  QPainterPath bulb;
  const double left = 20, right = 80, top = 4, shoulder = 38, bottom = 150;
  bulb.moveTo(left, bottom);
  bulb.lineTo(left, shoulder);
  // The control points lie at y = 8, but the curve does not reach them: halfway along, y is (38 +
  // 3 * 8 + 3 * 8 + 38) / 8 = 15.5. That is the real top of the dome, and the sealed tip in
  // paintGlass is placed to overlap it.
  bulb.cubicTo(left, top + 4, right, top + 4, right, shoulder);
  bulb.lineTo(right, bottom);
  bulb.closeSubpath();
  return bulb;
}

void paintPins(QPainter& p)
{
  // Centres of the pins, symmetrical about the tube's axis at x = 50.
  const double xs[] = { 30, 43, 57, 70 };
  for (double x : xs) {
    // Made anew for each pin, because gradient coordinates are positions in the picture and not
    // relative to the shape.
    QLinearGradient metal(x - 2, 0, x + 2, 0);
    metal.setColorAt(0.0, QColor(110, 110, 114));
    metal.setColorAt(0.45, QColor(235, 235, 238));
    metal.setColorAt(1.0, QColor(120, 120, 124));
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    // Starts at y = 172, two units above the lower edge of the socket body, which is painted later
    // and hides the join.
    p.drawRoundedRect(QRectF(x - 2, 172, 4, 14), 1.6, 1.6);
  }
}

void paintSocket(QPainter& p)
{
  // Collar where the glass is cemented in.
  QLinearGradient collar(16, 0, 84, 0);
  collar.setColorAt(0.0, QColor(40, 28, 20));
  collar.setColorAt(0.35, QColor(92, 66, 48));
  collar.setColorAt(1.0, QColor(28, 20, 14));
  p.setPen(QPen(QColor(20, 14, 10), 0.6));
  p.setBrush(collar);
  // Spans y from 146 to 156 and so covers the flat end of the bulb at 150.
  p.drawRoundedRect(QRectF(16, 146, 68, 10), 2, 2);

  // Socket body, tapering slightly.
  QPainterPath body;
  body.moveTo(14, 156);
  body.lineTo(86, 156);
  body.lineTo(82, 174);
  body.lineTo(18, 174);
  body.closeSubpath();
  QLinearGradient bakelite(14, 0, 86, 0);
  bakelite.setColorAt(0.0, QColor(22, 16, 12));
  bakelite.setColorAt(0.3, QColor(70, 50, 36));
  bakelite.setColorAt(0.55, QColor(42, 30, 22));
  bakelite.setColorAt(1.0, QColor(16, 12, 9));
  p.setBrush(bakelite);
  // The outline is still the dark pen set for the collar.
  p.drawPath(body);

  // A bright edge along the top of the socket.
  p.setPen(QPen(QColor(150, 120, 95, 150), 0.8));
  p.drawLine(QPointF(16, 156.5), QPointF(84, 156.5));
}

void paintInterior(QPainter& p)
{
  // Support rods from the stem to the anode.
  p.setPen(QPen(QColor(120, 124, 130), 1.2));
  // The rods end at y = 118, behind the anode, whose sides reach down to 120.
  p.drawLine(QPointF(34, 146), QPointF(34, 118));
  p.drawLine(QPointF(66, 146), QPointF(66, 118));
  // Glass stem.
  QLinearGradient stem(40, 0, 60, 0);
  stem.setColorAt(0.0, QColor(200, 214, 226, 160));
  stem.setColorAt(0.5, QColor(250, 252, 255, 200));
  stem.setColorAt(1.0, QColor(190, 204, 218, 160));
  p.setPen(QPen(QColor(150, 170, 190, 160), 0.5));
  p.setBrush(stem);
  QPainterPath press;
  press.moveTo(38, 147);
  press.lineTo(44, 128);
  // The top of the stem is at 128 and the wire ends at 130, so the wire appears to be held in the
  // glass.
  press.lineTo(56, 128);
  press.lineTo(62, 147);
  press.closeSubpath();
  p.drawPath(press);

  // Cathode wire along the axis, glowing.
  QLinearGradient glow(0, 30, 0, 132);
  glow.setColorAt(0.0, QColor(255, 170, 80));
  glow.setColorAt(0.5, QColor(255, 214, 140));
  glow.setColorAt(1.0, QColor(255, 150, 60));
  p.setPen(QPen(QBrush(glow), 1.6, Qt::SolidLine, Qt::RoundCap));
  // Drawn at full length; the opaque anode painted next hides the middle, leaving the parts above
  // and below it.
  p.drawLine(QPointF(50, 30), QPointF(50, 130));

  // Anode cylinder: red, shaded as a cylinder, open top seen slightly from above.
  const QRectF side(31, 52, 38, 68);
  QLinearGradient red(side.left(), 0, side.right(), 0);
  red.setColorAt(0.0, QColor(96, 12, 10));
  red.setColorAt(0.28, QColor(222, 52, 40));
  red.setColorAt(0.40, QColor(250, 120, 100));
  red.setColorAt(0.55, QColor(200, 36, 28));
  red.setColorAt(1.0, QColor(80, 8, 8));
  QPainterPath cylinder;
  cylinder.moveTo(side.left(), side.top());
  cylinder.lineTo(side.left(), side.bottom());
  // Qt counts arc angles counterclockwise from three o'clock, so 180 plus 180 runs from the left
  // side through the lowest point to the right. The box is centred on y = 120, which makes the arc
  // begin exactly where the side line ended.
  cylinder.arcTo(QRectF(side.left(), side.bottom() - 5, side.width(), 10), 180, 180);
  cylinder.lineTo(side.right(), side.top());
  // Returns from right to left; the negative sweep goes clockwise, again through the lowest point,
  // and follows the front lip of the opening.
  cylinder.arcTo(QRectF(side.left(), side.top() - 5, side.width(), 10), 0, -180);
  cylinder.closeSubpath();
  p.setPen(QPen(QColor(70, 6, 6), 0.6));
  p.setBrush(red);
  p.drawPath(cylinder);

  // Inside of the cylinder seen through the opening, with the cathode in it.
  const QRectF opening(side.left(), side.top() - 5, side.width(), 10);
  QLinearGradient inner(opening.left(), 0, opening.right(), 0);
  inner.setColorAt(0.0, QColor(150, 26, 20));
  inner.setColorAt(1.0, QColor(60, 6, 6));
  p.setBrush(inner);
  p.drawEllipse(opening);
  p.setPen(QPen(QColor(255, 200, 120), 1.6, Qt::SolidLine, Qt::RoundCap));
  // The opening has just covered the wire from y = 47 down, so its upper part is drawn again to
  // the middle of the opening at 52 and seems to go down inside.
  p.drawLine(QPointF(50, 30), QPointF(50, side.top()));
}

void paintGlass(QPainter& p, const QPainterPath& bulb)
{
  QLinearGradient body(20, 0, 80, 0);
  // The fills stay translucent to let the interior show, and are denser at the sides than in the
  // middle, which makes the bulb look round.
  body.setColorAt(0.0, QColor(150, 180, 205, 120));
  body.setColorAt(0.2, QColor(225, 238, 248, 50));
  body.setColorAt(0.7, QColor(200, 220, 238, 35));
  body.setColorAt(1.0, QColor(130, 160, 190, 130));
  p.setPen(QPen(QColor(110, 140, 170, 200), 0.9));
  p.setBrush(body);
  p.drawPath(bulb);

  // Reflections: a long streak on the left and a short one on the right.
  p.setPen(Qt::NoPen);
  QLinearGradient streak(25, 0, 31, 0);
  streak.setColorAt(0.0, QColor(255, 255, 255, 0));
  streak.setColorAt(0.5, QColor(255, 255, 255, 190));
  streak.setColorAt(1.0, QColor(255, 255, 255, 0));
  // The gradient spans exactly the width of the streak and is clear at both ends, so the long
  // sides have no hard edge.
  p.setBrush(streak);
  p.drawRoundedRect(QRectF(25, 34, 6, 106), 3, 3);
  QLinearGradient small(70, 0, 74, 0);
  small.setColorAt(0.0, QColor(255, 255, 255, 0));
  small.setColorAt(0.5, QColor(255, 255, 255, 140));
  small.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setBrush(small);
  p.drawRoundedRect(QRectF(70, 40, 4, 40), 2, 2);
  // Highlight on the dome.
  QRadialGradient dome(QPointF(38, 22), 12);
  dome.setColorAt(0.0, QColor(255, 255, 255, 200));
  dome.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setBrush(dome);
  p.drawEllipse(QPointF(38, 22), 12, 8);
  // The sealed tip on the top.
  p.setPen(QPen(QColor(120, 150, 180, 200), 0.8));
  p.setBrush(QColor(220, 232, 244, 160));
  p.drawRoundedRect(QRectF(47.5, 11.5, 5, 5), 2, 2);
}

} // namespace

QImage tubePicture()
{
  // 400 by 760 pixels; the painter's scale maps the corner (100, 190) to (400, 760).
  QImage large(kWidth * kScale, kHeight * kScale, QImage::Format_RGB32);
  QPainter p(&large);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(kScale, kScale);
  paintBackdrop(p);
  paintPins(p);
  const QPainterPath bulb = bulbOutline();
  paintInterior(p);
  paintGlass(p, bulb);
  paintSocket(p);
  // The painter must be done with the large image before it is scaled.
  p.end();
  // Both sizes have the same proportions, so ignoring the aspect ratio distorts nothing.
  return large.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace makeassets
