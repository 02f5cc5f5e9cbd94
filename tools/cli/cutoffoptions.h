// SPDX-License-Identifier: MIT
#pragma once

#include "tools/cli/options.h"

#include "model/cutoff.h"

#include <QCommandLineParser>

#include <optional>

// What the cut-off commands share: the apparatus at the voltages of real benches, the real tube
// in its coil, and one line that names the options behind a refused tube.

// --ua (0.01 to 100 V, in steps of 0.01 V), --ra and --rc as the controls take them.
void addCutoffApparatusOptions(QCommandLineParser& parser);
std::optional<DiodeParameters> readCutoffApparatus(OptionReader& reader);

// --turns, --coil-length, --coil-diameter, --anode-length; with `offsets` also --eccentricity and
// --tilt, and the meter's --meter-division and --noise.
void addTubeOptions(QCommandLineParser& parser, bool offsets);
// The options of a real tube as given; any one of them makes the tube real.
QStringList tubeOptionNames(bool offsets);
// The tube from its options, each in its range, the rest at their defaults; empty when one is
// bad.
std::optional<RealTube> readTube(OptionReader& reader, bool offsets);

// One line naming the options behind a tube the model refuses.
QString cutoffFaultText(const CutoffError& error,
                        const DiodeParameters& apparatus,
                        const RealTube* tube);
