// SPDX-License-Identifier: MIT
#include "icons.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace makeassets {

namespace {

constexpr int kTool = 16;

QImage blank(int size)
{
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void beginIcon(QPainter& p, QImage& image)
{
  p.begin(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
}

QImage tubeIcon()
{
  QImage image = blank(kTool);
  QPainter p;
  beginIcon(p, image);
  // Glass bulb with a round top.
  QPainterPath bulb;
  bulb.moveTo(4.5, 12.5);
  bulb.lineTo(4.5, 5.0);
  bulb.cubicTo(4.5, 0.5, 11.5, 0.5, 11.5, 5.0);
  bulb.lineTo(11.5, 12.5);
  p.setPen(QPen(QColor(70, 110, 150), 1.0));
  p.setBrush(QColor(200, 225, 245, 150));
  p.drawPath(bulb);
  // Red anode with a highlight.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(196, 40, 32));
  p.drawRect(QRectF(6, 5, 4, 6));
  p.setBrush(QColor(250, 130, 110));
  p.drawRect(QRectF(7, 5, 1, 6));
  // Cathode showing above the anode.
  p.setBrush(QColor(255, 160, 60));
  p.drawRect(QRectF(7.5, 3, 1, 2));
  // Socket and pins.
  p.setBrush(QColor(58, 40, 30));
  p.drawRect(QRectF(3, 12, 10, 2.5));
  p.setBrush(QColor(130, 130, 136));
  p.drawRect(QRectF(5, 14.5, 1, 1.5));
  p.drawRect(QRectF(7.5, 14.5, 1, 1.5));
  p.drawRect(QRectF(10, 14.5, 1, 1.5));
  p.end();
  return image;
}

QImage discIcon()
{
  QImage image = blank(kTool);
  QPainter p;
  beginIcon(p, image);
  // The anode seen along the axis: a ring, with the cathode as the dot in its middle.
  p.setPen(QPen(QColor(176, 36, 28), 2.0));
  p.setBrush(QColor(255, 236, 230));
  p.drawEllipse(QPointF(8, 8), 6.0, 6.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(235, 120, 30));
  p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
  p.end();
  return image;
}

void windowFrame(QPainter& p)
{
  p.setPen(QPen(QColor(70, 80, 96), 1.0));
  p.setBrush(QColor(250, 250, 252));
  p.drawRect(QRectF(1.5, 2.5, 13, 11));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(52, 104, 176));
  p.drawRect(QRectF(2, 3, 12, 2));
}

QImage panelIcon()
{
  QImage image = blank(kTool);
  QPainter p;
  beginIcon(p, image);
  windowFrame(p);
  // The control column on the right with two sliders.
  p.setBrush(QColor(208, 212, 220));
  p.drawRect(QRectF(9, 5, 5, 8));
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(90, 96, 110), 1.0));
  p.drawLine(10, 7, 13, 7);
  p.drawLine(10, 11, 13, 11);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 70, 150));
  p.drawRect(11, 6, 2, 3);
  p.drawRect(10, 10, 2, 3);
  p.end();
  return image;
}

QImage statusBarIcon()
{
  QImage image = blank(kTool);
  QPainter p;
  beginIcon(p, image);
  windowFrame(p);
  // The status line along the bottom with a bit of text in it.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(QColor(255, 214, 90));
  p.drawRect(2, 11, 12, 2);
  p.setBrush(QColor(60, 60, 60));
  p.drawRect(3, 11, 3, 1);
  p.drawRect(7, 11, 4, 1);
  p.end();
  return image;
}

QImage helpIcon()
{
  QImage image = blank(kTool);
  QPainter p;
  beginIcon(p, image);
  QRadialGradient ball(QPointF(6, 5), 10);
  ball.setColorAt(0.0, QColor(110, 170, 240));
  ball.setColorAt(1.0, QColor(24, 78, 160));
  p.setPen(QPen(QColor(20, 60, 130), 1.0));
  p.setBrush(ball);
  p.drawEllipse(QPointF(8, 8), 7.0, 7.0);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0.5, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
  p.end();
  return image;
}

} // namespace

std::vector<NamedImage> toolImages()
{
  return {
    { QStringLiteral("tube.png"), tubeIcon() },
    { QStringLiteral("disc.png"), discIcon() },
    { QStringLiteral("panel.png"), panelIcon() },
    { QStringLiteral("statusbar.png"), statusBarIcon() },
    { QStringLiteral("help.png"), helpIcon() },
  };
}

QImage applicationIcon(int size)
{
  // Laid out on a 128-unit square, like the SVG's view box.
  QImage image = blank(size);
  QPainter p;
  beginIcon(p, image);
  p.scale(size / 128.0, size / 128.0);

  QLinearGradient back(0, 0, 128, 128);
  back.setColorAt(0.0, QColor(12, 34, 84));
  back.setColorAt(1.0, QColor(54, 122, 200));
  p.setPen(Qt::NoPen);
  p.setBrush(back);
  p.drawRoundedRect(QRectF(4, 4, 120, 120), 22, 22);

  const QPointF centre(64, 64);
  // Anode ring.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(214, 64, 48), 9.0));
  p.drawEllipse(centre, 46.0, 46.0);
  p.setPen(QPen(QColor(255, 150, 130), 2.0));
  p.drawEllipse(centre, 49.0, 49.0);

  // Electron orbits: six loops from the cathode, turned by 60 degrees each.
  p.setPen(QPen(QColor(170, 230, 255), 3.0));
  for (int i = 0; i < 6; ++i) {
    p.save();
    p.translate(centre);
    p.rotate(60.0 * i);
    p.drawEllipse(QPointF(19, 0), 17.0, 8.0);
    p.restore();
  }

  // Electrons at the far ends of every other loop.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  for (int i = 0; i < 6; i += 2) {
    p.save();
    p.translate(centre);
    p.rotate(60.0 * i);
    p.drawEllipse(QPointF(36, 0), 3.2, 3.2);
    p.restore();
  }

  // Glowing cathode.
  QRadialGradient heat(centre, 11);
  heat.setColorAt(0.0, QColor(255, 240, 200));
  heat.setColorAt(0.6, QColor(255, 170, 70));
  heat.setColorAt(1.0, QColor(230, 100, 30));
  p.setPen(QPen(QColor(120, 40, 10), 1.0));
  p.setBrush(heat);
  p.drawEllipse(centre, 6.0, 6.0);
  p.end();
  return image;
}

} // namespace makeassets
