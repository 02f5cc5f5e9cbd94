// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>

#include <memory>

struct ChartData;
class QChart;

// The chart of `data` as the window shows it, drawn for a file: at `size` (not the small
// widget's), its texts grown to match.
QImage chartPicture(const ChartData& data, QSize size = QSize(1200, 900));

// The chart of `data` for a report, its texts sized for a picture of `size`: each series' points
// with its line Ua = k·Bкр² fitted through the origin, a legend naming each series' Rc and line,
// and no title, which the report's heading gives.
std::unique_ptr<QChart> reportChart(const ChartData& data, QSize size);

// reportChart drawn at `size`.
QImage reportChartPicture(const ChartData& data, QSize size = QSize(1200, 900));
