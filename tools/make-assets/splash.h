// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace makeassets {

// The words on the title picture, in one language.
struct SplashTexts
{
  QString product; // large, at the top left
  QString family;  // in capitals under it
  QString lab;     // the lab's name in two lines, at the bottom right
};

SplashTexts russianSplashTexts();
SplashTexts englishSplashTexts();

// The title picture of the splash window, 650 × 350: blue gradient, fine grid, a light sketch of
// a magnetron's cross-section with electron paths, the product title at the top left and the
// name of the lab at the bottom right.
QImage splashPicture(const SplashTexts& texts);

} // namespace makeassets
