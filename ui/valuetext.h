// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// A value in its shortest decimal form (up to 15 significant digits, no trailing zeros) with
// the decimal separator of the user's locale: the texts the table records and the chart reads.
QString
valueText(double value);
