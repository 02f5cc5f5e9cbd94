// SPDX-License-Identifier: MIT
#include "splash.h"

#include "orbits.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace makeassets {

namespace {

// Paints the title picture into an image of 650 by 350 pixels. splashPicture runs four painters in
// a fixed order, background, grid, sketch and texts, and each draws over what the earlier ones
// left. They share one QPainter, so a pen, brush or font set by one stays in force until the next
// sets its own. Positions are absolute pixels, while the electron paths come from electronOrbit in
// anode radii and are scaled by pathOf. The words arrive as a SplashTexts, filled by one of the
// two language functions.
constexpr int kWidth = 650;
constexpr int kHeight = 350;

void paintBackground(QPainter& p)
{
  // Runs from corner to corner in opaque colours, so it covers every pixel of the image.
  QLinearGradient gradient(0, 0, kWidth, kHeight);
  gradient.setColorAt(0.0, QColor(7, 22, 58));
  gradient.setColorAt(0.45, QColor(20, 62, 128));
  gradient.setColorAt(1.0, QColor(88, 150, 214));
  p.fillRect(0, 0, kWidth, kHeight, gradient);

  // A soft glow behind the sketch.
  QRadialGradient glow(QPointF(484, 140), 220);
  glow.setColorAt(0.0, QColor(140, 200, 255, 60));
  glow.setColorAt(1.0, QColor(140, 200, 255, 0));
  p.fillRect(0, 0, kWidth, kHeight, glow);
}

void paintGrid(QPainter& p)
{
  // Without antialiasing a one-pixel line at a whole coordinate stays sharp instead of being
  // spread over two pixel rows.
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int x = 0; x <= kWidth; x += 10) {
    // Every fifth line is stronger: x = 50 gets alpha 34, x = 60 gets 14.
    p.setPen(QColor(255, 255, 255, x % 50 == 0 ? 34 : 14));
    p.drawLine(x, 0, x, kHeight);
  }
  for (int y = 0; y <= kHeight; y += 10) {
    p.setPen(QColor(255, 255, 255, y % 50 == 0 ? 34 : 14));
    p.drawLine(0, y, kWidth, y);
  }
  // The circles and curves of the sketch need smoothing again.
  p.setRenderHint(QPainter::Antialiasing, true);
}

// Maps points in units of the radius onto the picture: with centre (484, 140) and radius 104, the
// point (0.5, 0) lands at (536, 140). No points give an empty path, which draws nothing; the check
// must come before front(), which needs an element.
QPainterPath pathOf(const std::vector<QPointF>& points, QPointF centre, double radius)
{
  QPainterPath path;
  if (points.empty())
    return path;
  path.moveTo(centre + points.front() * radius);
  for (const QPointF& point : points)
    path.lineTo(centre + point * radius);
  return path;
}

void paintSketch(QPainter& p)
{
  // The same point as the centre of the glow in paintBackground; move both together.
  const QPointF centre(484, 140);
  const double ra = 104.0;
  // A fraction of the anode radius, 0.12 * 104 = 12.48 pixels. The orbits get the same value, so
  // each path starts on the edge of the drawn cathode.
  const double rc = 0.12;

  // Radial lines of the electric field, faint and dashed.
  QPen fieldPen(QColor(255, 255, 255, 40), 1.0, Qt::DashLine);
  p.setPen(fieldPen);
  // One line every 15 degrees, from 18.48 to 98 pixels out, which leaves a gap of 6 at both
  // electrodes.
  for (int i = 0; i < 24; ++i) {
    const double a = 2.0 * std::numbers::pi * i / 24.0;
    const QPointF dir(std::cos(a), std::sin(a));
    p.drawLine(centre + dir * (rc * ra + 6), centre + dir * (ra - 6));
  }

  // The induction along the axis, towards the viewer: small circled dots outside the anode.
  p.setPen(QPen(QColor(255, 255, 255, 70), 1.0));
  for (int i = 0; i < 8; ++i) {
    // The half step puts the first mark at 22.5 degrees, and the others follow 45 degrees apart.
    const double a = 2.0 * std::numbers::pi * (i + 0.5) / 8.0;
    const QPointF at = centre + QPointF(std::cos(a), std::sin(a)) * (ra + 24);
    // Cleared on each pass, because the inner dot below leaves its fill set and the next outer
    // circle would be filled too.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, 5.0, 5.0);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(at, 1.3, 1.3);
  }

  // Anode: a thick ring drawn as two light circles.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 150), 1.6));
  p.drawEllipse(centre, ra, ra);
  p.setPen(QPen(QColor(255, 255, 255, 70), 1.0));
  p.drawEllipse(centre, ra + 5, ra + 5);

  // Electron paths: two turning back before the anode, one reaching it.
  struct Track
  {
    double ratio;
    double angle;
    int hops;
    QColor colour;
  };
  // Above a ratio of 1 the electron returns to the cathode, so hops decides how many arcs are
  // drawn. At 0.85 the first trip ends on the anode and one hop is enough.
  const Track tracks[] = {
    { 1.08, 0.3, 7, QColor(170, 230, 255, 200) },
    { 1.35, 2.4, 9, QColor(255, 255, 255, 120) },
    { 0.85, 4.4, 1, QColor(255, 214, 140, 190) },
  };
  for (const Track& track : tracks) {
    OrbitSettings settings;
    settings.cathodeRadius = rc;
    settings.fieldRatio = track.ratio;
    settings.startAngle = track.angle;
    settings.hops = track.hops;
    p.setPen(QPen(track.colour, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The brush is still NoBrush from the anode; with a fill, drawPath would close each open path
    // and paint its inside.
    p.drawPath(pathOf(electronOrbit(settings), centre, ra));
  }

  // Cathode with a warm glow.
  QRadialGradient heat(centre, rc * ra * 2.2);
  heat.setColorAt(0.0, QColor(255, 200, 120, 200));
  heat.setColorAt(0.5, QColor(255, 140, 60, 90));
  heat.setColorAt(1.0, QColor(255, 120, 40, 0));
  // No outline around the halo: its gradient reaches zero alpha at the ellipse's own radius, 12.48
  // * 2.2 = 27.456 pixels, so it fades out without a rim.
  p.setPen(Qt::NoPen);
  p.setBrush(heat);
  p.drawEllipse(centre, rc * ra * 2.2, rc * ra * 2.2);
  p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
  p.setBrush(QColor(255, 190, 110, 160));
  p.drawEllipse(centre, rc * ra, rc * ra);
}

// Draws the text twice with the same flags and box size, so both copies break and align alike; the
// dark one goes first to lie under the white one. The pen is left white.
void drawShadowedText(QPainter& p, const QRectF& box, int flags, const QString& text)
{
  p.setPen(QColor(0, 10, 40, 110));
  p.drawText(box.translated(1.5, 2.0), flags, text);
  p.setPen(Qt::white);
  p.drawText(box, flags, text);
}

void paintTexts(QPainter& p, const SplashTexts& texts)
{
  QFont title(QStringLiteral("DejaVu Sans"));
  // Sizes are in pixels, not points, so the text keeps its proportion to the picture whatever the
  // image's resolution setting.
  title.setPixelSize(58);
  title.setBold(true);
  title.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  p.setFont(title);
  drawShadowedText(p, QRectF(34, 22, 400, 80), Qt::AlignLeft | Qt::AlignTop, texts.product);

  QFont family(QStringLiteral("DejaVu Sans"));
  family.setPixelSize(17);
  family.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
  p.setFont(family);
  drawShadowedText(p, QRectF(38, 96, 400, 24), Qt::AlignLeft | Qt::AlignTop, texts.family);

  // A thin rule under the title block.
  p.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
  p.drawLine(QPointF(38, 128.5), QPointF(300, 128.5));

  QFont lab(QStringLiteral("DejaVu Sans"));
  lab.setPixelSize(22);
  p.setFont(lab);
  drawShadowedText(
    p, QRectF(60, 262, kWidth - 60 - 30, 60), Qt::AlignRight | Qt::AlignBottom, texts.lab);
}

} // namespace

// The strings fill SplashTexts by position: product, family, lab. The line break inside the last
// one makes its two lines.
SplashTexts russianSplashTexts()
{
  return { QStringLiteral("Ферулан"),
           QStringLiteral("ВИРТУАЛЬНАЯ ЛАБОРАТОРИЯ"),
           QStringLiteral("Определение удельного заряда электрона\nметодом магнетрона") };
}

SplashTexts englishSplashTexts()
{
  return { QStringLiteral("Ferulan"),
           QStringLiteral("VIRTUAL LABORATORY"),
           QStringLiteral("Determination of the specific charge\nof the electron by the magnetron "
                          "method") };
}

QImage splashPicture(const SplashTexts& texts)
{
  // A new QImage has undefined pixels, so the background has to be painted first.
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  paintBackground(p);
  paintGrid(p);
  paintSketch(p);
  paintTexts(p, texts);
  // Painting must be finished before the image is handed to the caller.
  p.end();
  return image;
}

} // namespace makeassets
