// SPDX-License-Identifier: MIT
#include "tools/cli/cutoffoptions.h"

#include "model/controlgrid.h"

#include <cmath>

// Declares and reads the options that describe the diode of a cut-off curve and, where wanted, the
// real tube around it. The radii's limits come from the control grid both in the help and in the
// reading, and lengths given in mm are returned in metres. The functions for the tube share the
// offsets flag: a command has to pass the same value to addTubeOptions, tubeOptionNames and
// readTube, so that only options it declared are asked for. cutoffFaultText turns a refusal by the
// sweep into a message that names the options to change.
void addCutoffApparatusOptions(QCommandLineParser& p)
{
  p.addOption(valueOption(
    "ua", QStringLiteral("Anode voltage, V (0.01 to %1).").arg(cutoffVoltageLimit), "V"));
  p.addOption(valueOption("ra",
                          QStringLiteral("Anode radius, mm (%1 to %2).")
                            .arg(grid::anodeRadius.shownMin())
                            .arg(grid::anodeRadius.shownMax()),
                          "MM"));
  p.addOption(valueOption("rc",
                          QStringLiteral("Cathode radius, mm (%1 to Ra - %2).")
                            .arg(grid::cathodeRadius.shownMin())
                            .arg(grid::cathodeRadius.shown(1)),
                          "MM"));
}

std::optional<DiodeParameters> readCutoffApparatus(OptionReader& reader)
{
  const auto ra = reader.onSteps("ra",
                                 grid::anodeRadius.shownMin(),
                                 grid::anodeRadius.shownMax(),
                                 grid::anodeRadius.shown(1),
                                 " (mm)");
  // Ra is settled first because the upper limit of Rc depends on it; without it the other two are
  // not read.
  if (!ra)
    return std::nullopt;
  const int raPosition = grid::anodeRadius.nearest(*ra);
  // The largest Rc allowed is taken from the grid for this very Ra, so a radius valid for a wide
  // anode can be refused for a narrow one.
  const auto rc = reader.onSteps("rc",
                                 grid::cathodeRadius.shownMin(),
                                 grid::cathodeRadius.shown(grid::largestCathodeBelow(raPosition)),
                                 grid::cathodeRadius.shown(1),
                                 " (mm, below Ra)");
  // Unlike the radii, the voltage need not lie on a step; it is rounded below, 50.126 V becoming
  // 50.13 V.
  const auto ua = reader.number("ua", 0.01, cutoffVoltageLimit, " (V)");
  if (!rc || !ua)
    return std::nullopt;
  // Hundredths of a volt, as the main window's control steps.
  return DiodeParameters{ std::round(*ua * 100) / 100,
                          grid::anodeRadius.toSI(raPosition),
                          grid::cathodeRadius.toSI(grid::cathodeRadius.nearest(*rc)) };
}

void addTubeOptions(QCommandLineParser& p, bool offsets)
{
  // The defaults in these four texts are written out by hand, while readTube takes them from a
  // default RealTube; a change there has to be repeated here.
  p.addOption(valueOption("turns", "Real tube: the coil's turns (default 1500).", "N"));
  p.addOption(valueOption("coil-length", "Real tube: the coil's length, mm (default 100).", "MM"));
  p.addOption(
    valueOption("coil-diameter", "Real tube: the coil's diameter, mm (default 80).", "MM"));
  p.addOption(valueOption("anode-length",
                          "Real tube: the anode's length, centred in the coil and no longer than "
                          "it, mm (default 20).",
                          "MM"));
  if (!offsets)
    return;
  // readTube starts from the same default object, so the defaults shown for eccentricity and tilt
  // follow it. They are held in metres, hence the factor of 1e3.
  const RealTube defaults;
  p.addOption(valueOption("eccentricity",
                          QStringLiteral("Real tube: the cathode's offset at the anode's centre, "
                                         "mm (default %1).")
                            .arg(defaults.eccentricity * 1e3),
                          "MM"));
  p.addOption(valueOption("tilt",
                          QStringLiteral("Real tube: the offset's change from one anode end to "
                                         "the other, mm (default %1).")
                            .arg(defaults.tilt * 1e3),
                          "MM"));
  p.addOption(
    valueOption("meter-division",
                "Real tube: the ammeter's division, a fraction of I0 (default 0.01; 0: exact).",
                "F"));
  p.addOption(valueOption(
    "noise", "Real tube: the readings' noise, a fraction of a division (default 0).", "F"));
}

// Has to name the options addTubeOptions declares for the same flag. runCutoff decides by this
// list whether a real tube is wanted, so an option left out would not bring one about when given
// alone.
QStringList tubeOptionNames(bool offsets)
{
  QStringList names{ "turns", "coil-length", "coil-diameter", "anode-length" };
  if (offsets)
    names << "eccentricity"
          << "tilt"
          << "meter-division"
          << "noise";
  return names;
}

std::optional<RealTube> readTube(OptionReader& reader, bool offsets)
{
  // Supplies the default for each option and then takes the values read. The defaults are passed
  // in mm, the unit of the options: a length of 0.1 m goes in as 100.
  RealTube t;
  const auto turns =
    reader.integer("turns", 1, 100'000, "a whole number from 1 to 100000", t.coil.turns);
  const auto length = reader.number("coil-length", 1, 10'000, " (mm)", t.coil.length * 1e3);
  const auto diameter = reader.number("coil-diameter", 1, 2'000, " (mm)", t.coil.diameter * 1e3);
  const auto anode = reader.number("anode-length", 1, 1'000, " (mm)", t.anodeLength * 1e3);
  if (offsets) {
    const auto offset = reader.number("eccentricity", -10, 10, " (mm)", t.eccentricity * 1e3);
    const auto tilt = reader.number("tilt", -20, 20, " (mm)", t.tilt * 1e3);
    const auto division = reader.number("meter-division", 0, 0.5, " (of I0)", t.meter.division);
    const auto noise = reader.number("noise", 0, 10, " (of a division)", t.meter.noise);
    // Stands before the dereferences below, and also catches a failure among the four options read
    // earlier.
    if (reader.failed())
      return std::nullopt;
    t.eccentricity = *offset * 1e-3;
    t.tilt = *tilt * 1e-3;
    t.meter.division = *division;
    t.meter.noise = *noise;
  }
  if (reader.failed())
    return std::nullopt;
  // The order is turns, length, diameter, with both lengths back in metres.
  t.coil = { static_cast<int>(*turns), *length * 1e-3, *diameter * 1e-3 };
  t.anodeLength = *anode * 1e-3;
  return t;
}

// t may be null, for a diode without a real tube; the texts then show 0 for its lengths.
QString cutoffFaultText(const CutoffError& error, const DiodeParameters& d, const RealTube* t)
{
  const QString what = QString::fromUtf8(error.what());
  switch (error.fault()) {
    case CutoffFault::CathodeTouchesAnode:
      // With Ra 10 mm and Rc 4 mm, for example, the message says that the offset must stay below 6
      // mm.
      return QStringLiteral("--eccentricity and --tilt: %1 (the offset at an end, %2 mm, must "
                            "stay below Ra - Rc = %3 mm)")
        .arg(what)
        .arg(t ? t->largestOffset() * 1e3 : 0.0)
        .arg((d.Ra - d.Rc) * 1e3);
    case CutoffFault::AnodeLongerThanCoil:
      return QStringLiteral("--anode-length: %1 (%2 mm in a coil %3 mm long, --coil-length)")
        .arg(what)
        .arg(t ? t->anodeLength * 1e3 : 0.0)
        .arg(t ? t->coil.length * 1e3 : 0.0);
    case CutoffFault::BeyondRange:
      return QStringLiteral("--ua, --ra, --rc, --eccentricity and --tilt: %1 of up to %2 mT: the "
                            "cathode comes too near the anode or Ua is too high for it")
        .arg(what)
        .arg(cutoffInductionLimit * 1e3);
    // Any other fault has no option to point to here, so its own text is passed on unchanged.
    default:
      return what;
  }
}
