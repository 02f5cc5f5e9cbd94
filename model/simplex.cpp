// SPDX-License-Identifier: MIT
#include "model/simplex.h"

#include <algorithm>
#include <cmath>

// Minimises a function of four variables without derivatives by moving a simplex of five points.
// Each pass ranks the points, mirrors the worst one through the centre of the other four, and then
// expands, accepts or contracts that move depending on the value found there; if none helps, the
// simplex shrinks towards its best point. x and y run in parallel: whenever a point is replaced,
// its value must be replaced with it.
std::array<double, 4> simplexMinimum(const std::function<double(const std::array<double, 4>&)>& f,
                                     std::array<double, 4> start,
                                     double step,
                                     int evaluations,
                                     double* bestCost)
{
  constexpr std::size_t n = 4;
  std::array<std::array<double, n>, n + 1> x{};
  std::array<double, n + 1> y{};
  // The start plus one point displaced along each axis; a step of 0 would leave all five on the
  // same spot, with nowhere to move.
  x[0] = start;
  for (std::size_t i = 0; i < n; ++i) {
    x[i + 1] = start;
    x[i + 1][i] += step;
  }
  for (std::size_t i = 0; i <= n; ++i)
    y[i] = f(x[i]);
  int used = static_cast<int>(n + 1);
  while (used < evaluations) {
    std::array<std::size_t, n + 1> order{};
    for (std::size_t i = 0; i <= n; ++i)
      order[i] = i;
    std::sort(
      order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return y[a] < y[b]; });
    const std::size_t best = order[0];
    const std::size_t worst = order[n];
    const std::size_t second = order[n - 1];
    // Stops once the values are level relative to the best one; the tiny constant keeps the limit
    // above 0 when the best is 0.
    if (y[worst] - y[best] <= 1e-12 * (std::abs(y[best]) + 1e-30))
      break;
    std::array<double, n> centre{};
    for (std::size_t i = 0; i <= n; ++i)
      if (i != worst)
        for (std::size_t k = 0; k < n; ++k)
          centre[k] += x[i][k] / n;
    // t = 1 is the worst point and t = 0 the centre; negative t lies beyond it. With the worst at
    // 3 and the centre at 1 on an axis, −1 gives −1, −2 gives −3, −0.5 gives 0 and 0.5 gives 2.
    auto along = [&](double t) {
      std::array<double, n> p{};
      for (std::size_t k = 0; k < n; ++k)
        p[k] = centre[k] + t * (x[worst][k] - centre[k]);
      return p;
    };
    const auto reflected = along(-1);
    const double yr = f(reflected);
    ++used;
    if (yr < y[best]) {
      const auto expanded = along(-2);
      const double ye = f(expanded);
      ++used;
      if (ye < yr) {
        x[worst] = expanded;
        y[worst] = ye;
      } else {
        x[worst] = reflected;
        y[worst] = yr;
      }
    } else if (yr < y[second]) {
      x[worst] = reflected;
      y[worst] = yr;
    } else {
      // Contracts on the mirrored side if that improved on the worst point, on the worst point's
      // own side otherwise.
      const auto contracted = yr < y[worst] ? along(-0.5) : along(0.5);
      const double yc = f(contracted);
      ++used;
      if (yc < std::min(yr, y[worst])) {
        x[worst] = contracted;
        y[worst] = yc;
      } else {
        // The best point and its value stay, so the lowest value found is not lost; the other four
        // move halfway to it and are evaluated anew.
        for (std::size_t i = 0; i <= n; ++i)
          if (i != best) {
            for (std::size_t k = 0; k < n; ++k)
              x[i][k] = x[best][k] + 0.5 * (x[i][k] - x[best][k]);
            y[i] = f(x[i]);
            ++used;
          }
      }
    }
  }
  // Searched afresh, since the ranking in the loop predates the last replacement.
  const auto at = std::min_element(y.begin(), y.end()) - y.begin();
  *bestCost = y[static_cast<std::size_t>(at)];
  return x[static_cast<std::size_t>(at)];
}
