// SPDX-License-Identifier: MIT
#include "helpfigures.h"

#include "orbits.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace makeassets {

namespace {

// Paints three electron orbits side by side for the help. orbitsFigure sizes the image from these
// two constants and calls paintPanel once per field ratio; paintPanel gets the path from
// electronOrbit in units of the anode radius and scales it to pixels.
constexpr int kPanel = 200;
constexpr int kCaption = 34;

void paintPanel(QPainter& p,
                const QPointF& centre,
                double fieldRatio,
                int hops,
                const QString& caption)
{
  // `ra` is in pixels but `rc` is a fraction of it, so the cathode is drawn with a radius of 0.15
  // * 84 = 12.6 pixels.
  const double ra = 84.0;
  const double rc = 0.15;

  p.setBrush(QColor(250, 244, 242));
  p.setPen(QPen(QColor(176, 36, 28), 3.0));
  p.drawEllipse(centre, ra, ra);

  OrbitSettings settings;
  settings.cathodeRadius = rc;
  settings.fieldRatio = fieldRatio;
  settings.startAngle = 1.9;
  settings.hops = hops;
  const std::vector<QPointF> points = electronOrbit(settings);
  QPainterPath path;
  // front() needs at least one point in the orbit.
  path.moveTo(centre + points.front() * ra);
  for (const QPointF& point : points)
    path.lineTo(centre + point * ra);
  // Without this the path would be filled with the anode's brush.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(30, 90, 200), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);

  // Drawn after the path so that the cathode covers the orbit's start.
  p.setPen(QPen(QColor(120, 40, 10), 1.0));
  p.setBrush(QColor(245, 140, 50));
  p.drawEllipse(centre, rc * ra, rc * ra);

  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(15);
  p.setFont(font);
  p.setPen(QColor(30, 30, 30));
  p.drawText(QRectF(centre.x() - kPanel / 2.0, centre.y() + ra + 8, kPanel, kCaption - 8),
             Qt::AlignHCenter | Qt::AlignTop,
             caption);
}

} // namespace

QImage orbitsFigure(const QString& critical)
{
  QImage image(3 * kPanel, kPanel + kCaption, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The centre is at 104, so the anode spans 20 to 188 and the caption box, from 196 to 222, fits
  // in the height of 234.
  const double y = kPanel / 2.0 + 4;
  paintPanel(p, QPointF(kPanel * 0.5, y), 0.8, 1, QStringLiteral("B < ") + critical);
  paintPanel(p, QPointF(kPanel * 1.5, y), 1.002, 1, QStringLiteral("B ≈ ") + critical);
  paintPanel(p, QPointF(kPanel * 2.5, y), 1.3, 1, QStringLiteral("B > ") + critical);
  p.end();
  return image;
}

} // namespace makeassets
