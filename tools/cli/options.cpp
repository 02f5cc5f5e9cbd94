// SPDX-License-Identifier: MIT
#include "tools/cli/options.h"

#include "measure/safewrite.h"

#include "model/controlgrid.h"
#include "model/experiment.h"
#include "model/flight.h"

#include <QLocale>

#include <cmath>

// Reads and checks the options that the console commands share. OptionReader looks up an option,
// parses it and compares it with its range; the first problem goes to err as one line, and from
// then on each read returns empty, so a command can read everything and test failed() once.
// readApparatus builds on it to turn --ra, --rc and --ua into positions on the controls' grid,
// which diodeParameters converts to SI units. The add functions declare the matching options, with
// limits taken from the same grid.
const QString toolName = QStringLiteral("magnetron-cli");

std::optional<double> parseNumber(const QString& text)
{
  QLocale c = QLocale::c();
  // The C locale would otherwise accept "," between groups of digits and read "1,000" as 1000.
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double value = c.toDouble(text.trimmed(), &ok);
  // Qt also parses "inf" and "nan". NaN would slip through the range checks, since it is neither
  // below lo nor above hi.
  if (!ok || !std::isfinite(value))
    return std::nullopt;
  return value;
}

namespace {
QString formatRange(double lo, double hi)
{
  return QStringLiteral("from %1 to %2").arg(lo).arg(hi);
}
}

// The parser and the stream are held by reference and must outlive the reader.
OptionReader::OptionReader(QCommandLineParser& parser, QString command, QTextStream& err)
  : m_parser(parser)
  , m_command(std::move(command))
  , m_err(err)
{
}

// Both bounds belong to the range. A missing option is an error here; the overload with a fallback
// is for those that may be left out.
std::optional<double> OptionReader::number(const QString& name,
                                           double lo,
                                           double hi,
                                           const QString& unit)
{
  if (m_failed)
    return std::nullopt;
  if (!m_parser.isSet(name)) {
    fail(QStringLiteral("missing --%1 (a number %2%3)").arg(name, formatRange(lo, hi), unit));
    return std::nullopt;
  }
  const QString text = m_parser.value(name);
  const auto value = parseNumber(text);
  if (!value || *value < lo || *value > hi) {
    // One arg() call with all four texts fills them in a single pass, so a "%1" typed by the user
    // is not taken for a placeholder.
    fail(QStringLiteral("--%1 must be a number %2%3, got '%4'")
           .arg(name, formatRange(lo, hi), unit, text));
    return std::nullopt;
  }
  return value;
}

namespace {
// Whether a value lies in its range once snapped to the steps: 9.94 mm is the 9.9 mm step.
bool withinSteps(double value, double lo, double hi, double step)
{
  // With 0.2 to 9.9 in steps of 0.1 this accepts from 0.15 up to, but not including, 9.95: a half
  // rounds up, so 9.95 would land on the step 10.0, outside the range.
  return value >= lo - step / 2 && value < hi + step / 2;
}
} // namespace

// Returns the number as typed, not the step; the caller does the rounding.
std::optional<double> OptionReader::onSteps(const QString& name,
                                            double lo,
                                            double hi,
                                            double step,
                                            const QString& unit)
{
  if (m_failed)
    return std::nullopt;
  if (!m_parser.isSet(name))
    return number(name, lo, hi, unit);
  const auto value = parseNumber(m_parser.value(name));
  if (value && withinSteps(*value, lo, hi, step))
    return value;
  // Called for its error line: the stepped range is wider than lo to hi, so a value refused above
  // is refused here too, and the message names the plain range.
  return number(name, lo, hi, unit);
}

std::optional<double> OptionReader::number(const QString& name,
                                           double lo,
                                           double hi,
                                           const QString& unit,
                                           double fallback)
{
  // The fallback is returned without a range check. After an earlier failure it is withheld, and
  // the call below returns empty.
  if (!m_failed && !m_parser.isSet(name))
    return fallback;
  return number(name, lo, hi, unit);
}

std::optional<long> OptionReader::integer(const QString& name,
                                          long lo,
                                          long hi,
                                          const QString& what)
{
  if (m_failed)
    return std::nullopt;
  if (!m_parser.isSet(name)) {
    fail(QStringLiteral("missing --%1 (%2)").arg(name, what));
    return std::nullopt;
  }
  const QString text = m_parser.value(name);
  bool ok = false;
  // Takes whole decimal numbers only: "1e3" and "5.0" are refused, and a number too large for long
  // clears ok as well.
  const long value = text.trimmed().toLong(&ok);
  if (!ok || value < lo || value > hi) {
    fail(QStringLiteral("--%1 must be %2, got '%3'").arg(name, what, text));
    return std::nullopt;
  }
  return value;
}

std::optional<long> OptionReader::integer(const QString& name,
                                          long lo,
                                          long hi,
                                          const QString& what,
                                          long fallback)
{
  // Works as in number(): the fallback is unchecked, and nothing is returned once a read has
  // failed.
  if (!m_failed && !m_parser.isSet(name))
    return fallback;
  return integer(name, lo, hi, what);
}

std::optional<std::vector<double>> OptionReader::list(const QString& name,
                                                      double lo,
                                                      double hi,
                                                      const QString& unit,
                                                      double step)
{
  if (m_failed)
    return std::nullopt;
  if (!m_parser.isSet(name)) {
    fail(QStringLiteral("missing --%1 (numbers %2%3, separated by \",\")")
           .arg(name, formatRange(lo, hi), unit));
    return std::nullopt;
  }
  const QString text = m_parser.value(name);
  std::vector<double> values;
  // split() keeps empty items, so "5,,6", a trailing "," and an empty text all fail in
  // parseNumber. A list that is returned therefore has at least one value. Spaces around an item
  // are trimmed there.
  for (const QString& item : text.split(',')) {
    const auto value = parseNumber(item);
    // A step of 0 asks for the plain range with both bounds included; a positive one widens it by
    // half a step, as onSteps does.
    if (!value || !(step > 0 ? withinSteps(*value, lo, hi, step) : *value >= lo && *value <= hi)) {
      fail(QStringLiteral("--%1 must list numbers %2%3 separated by \",\", got '%4'")
             .arg(name, formatRange(lo, hi), unit, item));
      return std::nullopt;
    }
    values.push_back(*value);
  }
  return values;
}

void OptionReader::fail(const QString& message)
{
  // Later problems are often consequences of the first, so only that one is printed.
  if (m_failed)
    return;
  m_failed = true;
  // Control characters are escaped here, so callers can put an option's text into a message as it
  // was typed.
  m_err << toolName << ' ' << m_command << ": " << escapedControls(message) << Qt::endl;
}

std::optional<ControlPositions> readApparatus(OptionReader& reader)
{
  // Read first, because the upper limit for Rc depends on the position Ra snaps to.
  const auto ra = reader.onSteps("ra",
                                 grid::anodeRadius.shownMin(),
                                 grid::anodeRadius.shownMax(),
                                 grid::anodeRadius.shown(1),
                                 " (mm)");
  if (!ra)
    return std::nullopt;
  ControlPositions p;
  p.ra = grid::anodeRadius.nearest(*ra);
  const auto rc = reader.onSteps("rc",
                                 grid::cathodeRadius.shownMin(),
                                 grid::cathodeRadius.shown(grid::largestCathodeBelow(p.ra)),
                                 grid::cathodeRadius.shown(1),
                                 " (mm, below Ra)");
  const auto ua = reader.onSteps("ua",
                                 grid::anodeVoltage.shownMin(),
                                 grid::anodeVoltage.shownMax(),
                                 grid::anodeVoltage.shown(1),
                                 " (V)");
  // Both reads are tested together: if --rc failed, the read of --ua returned empty without a
  // second message.
  if (!rc || !ua)
    return std::nullopt;
  p.rc = grid::cathodeRadius.nearest(*rc);
  p.ua = grid::anodeVoltage.nearest(*ua);
  return p;
}

void applyPositions(Experiment& experiment, const ControlPositions& p)
{
  const DiodeParameters d = diodeParameters(p);
  experiment.Ra = d.Ra;
  experiment.Rc = d.Rc;
  experiment.Ua = d.Ua;
}

DiodeParameters diodeParameters(const ControlPositions& p)
{
  // The order is Ua, Ra, Rc, unlike that of ControlPositions. A swap would go unnoticed by the
  // compiler, as the radii and the voltage are all plain numbers.
  return { grid::anodeVoltage.toSI(p.ua),
           grid::anodeRadius.toSI(p.ra),
           grid::cathodeRadius.toSI(p.rc) };
}

QCommandLineOption valueOption(const QString& name,
                               const QString& description,
                               const QString& valueName)
{
  // A non-empty valueName is what makes Qt expect a value after the option; with an empty one it
  // would be a mere switch.
  return QCommandLineOption(name, description, valueName);
}

void addApparatusOptions(QCommandLineParser& parser)
{
  parser.addOption(valueOption("ua",
                               QStringLiteral("Anode voltage, V (%1 to %2).")
                                 .arg(grid::anodeVoltage.shownMin())
                                 .arg(grid::anodeVoltage.shownMax()),
                               "V"));
  parser.addOption(valueOption("ra",
                               QStringLiteral("Anode radius, mm (%1 to %2).")
                                 .arg(grid::anodeRadius.shownMin())
                                 .arg(grid::anodeRadius.shownMax()),
                               "MM"));
  // The upper limit is given relative to Ra because it moves with it; readApparatus works out the
  // actual number.
  parser.addOption(valueOption("rc",
                               QStringLiteral("Cathode radius, mm (%1 to Ra - %2).")
                                 .arg(grid::cathodeRadius.shownMin())
                                 .arg(grid::cathodeRadius.shown(1)),
                               "MM"));
}
