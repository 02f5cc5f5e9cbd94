// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <functional>

// Nelder and Mead's simplex in four unit coordinates, from a start and a first step along each
// axis, for at most `evaluations` of f; the lowest value found in `bestCost`.
std::array<double, 4> simplexMinimum(const std::function<double(const std::array<double, 4>&)>& f,
                                     std::array<double, 4> start,
                                     double step,
                                     int evaluations,
                                     double* bestCost);
