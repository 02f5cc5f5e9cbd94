// SPDX-License-Identifier: MIT
#pragma once

#include "measure/cutoffcsv.h"
#include "model/cutoff.h"
#include "model/cutofffit.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

// The cut-off window's words for what it refuses: a measured file that is no curve, and
// settings that make no tube. One sentence each, in the window's language; the window's own
// context, so that the texts keep their translations.
class CutoffMessages
{
  Q_DECLARE_TR_FUNCTIONS(CutoffDialog)

public:
  static QString measuredProblem(const CutoffCsvProblem& problem);
  // `room`: Ra − Rc of the window's apparatus, mm.
  // The fitted tube, its verdict and e/m (marked unreliable when the fit is poor), and which
  // curves were divided by their first reading.
  static QString fitSummary(const CutoffFitResult& result,
                            const std::vector<MeasuredCutoff>& measured,
                            double anodeLength);
  static QString fault(const CutoffError& error, const CutoffSettings& settings, double room);
};
