// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

// The picture in `path` scaled to fit `box` keeping its proportions; a plain `placeholder`
// filled box when the file is missing or unreadable, so a window never goes without one.
QPixmap fittedPicture(const QString& path, QSize box, const QColor& placeholder);
