// SPDX-License-Identifier: MIT
#include "tools/cli/commands.h"
#include "tools/cli/options.h"

#include "model/criticalfield.h"

// Works out the critical induction of one diode twice, by the electron model and by the formula,
// and prints both in mT.
void addBcritOptions(QCommandLineParser& p)
{
  addApparatusOptions(p);
}

int runBcrit(QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
  OptionReader reader(parser, "bcrit", err);
  const auto positions = readApparatus(reader);
  if (reader.failed())
    return 2;
  const DiodeParameters diode = diodeParameters(*positions);
  const auto model = modelCriticalInduction(diode);
  const double formula = formulaCriticalInduction(diode, modelChargeOverMass());
  out << "model_mT: " << (model ? QString::number(*model * 1e3, 'f', 2) : QStringLiteral("none"))
      << '\n';
  out << "formula_mT: " << QString::number(formula * 1e3, 'f', 3) << '\n';
  out.flush();
  // The model's value can be absent while the formula's is still printed, so exit code 3 comes
  // with both lines.
  return model ? 0 : 3;
}
