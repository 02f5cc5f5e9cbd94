// SPDX-License-Identifier: MIT
#include "textures.h"

#include "noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace makeassets {

namespace {

int channel(double value)
{
  return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

// A bright band around centre (0..1 across the tile) that wraps at the tile's edges;
// sharpness narrows it.
double band(double x, double centre, double sharpness)
{
  const double c = 0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * (x - centre));
  return std::pow(c, sharpness);
}

} // namespace

QImage glassTexture(int size)
{
  QImage image(size, size, QImage::Format_RGB32);
  const PeriodicNoise streaks(0x61a55U, 48, 3);
  const PeriodicNoise haze(0x4a2eU, 6, 6);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double u = static_cast<double>(x) / size;
      const double v = static_cast<double>(y) / size;
      // Drawn glass: fine streaks that run along the tube, long in v and narrow in u.
      const double streak = streaks.fractal(u * 48.0, v * 3.0, 3) - 0.5;
      const double cloud = haze.fractal(u * 6.0, v * 6.0, 2) - 0.5;
      const double shine =
        0.55 * band(u, 0.30, 18.0) + 0.35 * band(u, 0.355, 120.0) + 0.25 * band(u, 0.78, 40.0);
      const double light = 218.0 + 26.0 * streak + 8.0 * cloud + 34.0 * shine;
      const double grain = (PeriodicNoise::hash01(0x9a55U, x, y) - 0.5) * 3.0;
      const double l = light + grain;
      // Cool tint: a little less red than blue, fading out in the reflections.
      const double tint = 1.0 - std::min(1.0, shine);
      image.setPixel(
        x, y, qRgb(channel(l - 16.0 * tint), channel(l - 6.0 * tint), channel(l + 4.0)));
    }
  }
  return image;
}

QImage bakeliteTexture(int size)
{
  QImage image(size, size, QImage::Format_RGB32);
  const PeriodicNoise warp(0xba4e1U, 4, 4);
  const PeriodicNoise mottle(0x5e7c3U, 8, 8);
  const PeriodicNoise fibres(0xf1b2eU, 64, 8);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double u = static_cast<double>(x) / size;
      const double v = static_cast<double>(y) / size;
      // Moulded resin swirls: the mottle is sampled through a periodic warp, which keeps it
      // tileable.
      const double wu = warp.fractal(u * 4.0, v * 4.0, 2) - 0.5;
      const double wv = warp.fractal(u * 4.0 + 2.0, v * 4.0 + 1.0, 2) - 0.5;
      const double m = mottle.fractal(u * 8.0 + 3.0 * wu, v * 8.0 + 3.0 * wv, 4);
      const double f = fibres.fractal(u * 64.0, v * 8.0 + 1.5 * wv, 2) - 0.5;
      const double grain = PeriodicNoise::hash01(0xd07U, x, y) - 0.5;
      const double t = std::clamp((m - 0.3) / 0.45, 0.0, 1.0);
      // Between near-black and a dark walnut brown, kept low so the socket reads as one dark
      // piece.
      double r = 20.0 + 26.0 * t + 4.0 * f + 5.0 * grain;
      double g = 14.0 + 15.0 * t + 3.0 * f + 4.0 * grain;
      double b = 10.0 + 8.0 * t + 2.0 * f + 3.0 * grain;
      // Rare lighter flecks of filler.
      if (PeriodicNoise::hash01(0xf1ecU, x, y) > 0.9975) {
        r += 22.0;
        g += 16.0;
        b += 10.0;
      }
      image.setPixel(x, y, qRgb(channel(r), channel(g), channel(b)));
    }
  }
  return image;
}

} // namespace makeassets
