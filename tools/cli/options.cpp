// SPDX-License-Identifier: MIT
#include "tools/cli/options.h"

#include "model/experiment.h"

#include <QLocale>

#include <cmath>

const QString toolName = QStringLiteral("magnetron-cli");

std::optional<double>
parseNumber(const QString& text)
{
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double value = c.toDouble(text.trimmed(), &ok);
  if (!ok || !std::isfinite(value))
    return std::nullopt;
  return value;
}

namespace {
QString
formatRange(double lo, double hi)
{
  return QStringLiteral("from %1 to %2").arg(lo).arg(hi);
}
}

OptionReader::OptionReader(QCommandLineParser& parser, QString command, QTextStream& err)
  : m_parser(parser)
  , m_command(std::move(command))
  , m_err(err)
{
}

std::optional<double>
OptionReader::number(const QString& name, double lo, double hi, const QString& unit)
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
    fail(QStringLiteral("--%1 must be a number %2%3, got '%4'")
           .arg(name, formatRange(lo, hi), unit, text));
    return std::nullopt;
  }
  return value;
}

std::optional<double>
OptionReader::number(const QString& name, double lo, double hi, const QString& unit,
                     double fallback)
{
  if (!m_failed && !m_parser.isSet(name))
    return fallback;
  return number(name, lo, hi, unit);
}

std::optional<long>
OptionReader::integer(const QString& name, long lo, long hi, const QString& what)
{
  if (m_failed)
    return std::nullopt;
  if (!m_parser.isSet(name)) {
    fail(QStringLiteral("missing --%1 (%2)").arg(name, what));
    return std::nullopt;
  }
  const QString text = m_parser.value(name);
  bool ok = false;
  const long value = text.trimmed().toLong(&ok);
  if (!ok || value < lo || value > hi) {
    fail(QStringLiteral("--%1 must be %2, got '%3'").arg(name, what, text));
    return std::nullopt;
  }
  return value;
}

std::optional<long>
OptionReader::integer(const QString& name, long lo, long hi, const QString& what, long fallback)
{
  if (!m_failed && !m_parser.isSet(name))
    return fallback;
  return integer(name, lo, hi, what);
}

std::optional<std::vector<double>>
OptionReader::list(const QString& name, double lo, double hi, const QString& unit)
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
  for (const QString& item : text.split(',')) {
    const auto value = parseNumber(item);
    if (!value || *value < lo || *value > hi) {
      fail(QStringLiteral("--%1 must list numbers %2%3 separated by \",\", got '%4'")
             .arg(name, formatRange(lo, hi), unit, item));
      return std::nullopt;
    }
    values.push_back(*value);
  }
  return values;
}

void
OptionReader::fail(const QString& message)
{
  if (m_failed)
    return;
  m_failed = true;
  m_err << toolName << ' ' << m_command << ": " << message << Qt::endl;
}

std::optional<ControlPositions>
readApparatus(OptionReader& reader)
{
  const auto ra = reader.number("ra", 0.2, 9.9, " (mm)");
  if (!ra)
    return std::nullopt;
  ControlPositions p;
  p.ra = static_cast<int>(std::lround(*ra * 10));
  const auto rc = reader.number("rc", 0.1, (p.ra - 1) / 10.0, " (mm, below Ra)");
  const auto ua = reader.number("ua", 0, 10, " (V)");
  if (!rc || !ua)
    return std::nullopt;
  p.rc = static_cast<int>(std::lround(*rc * 10));
  p.ua = static_cast<int>(std::lround(*ua * 100));
  return p;
}

void
applyPositions(Experiment& experiment, const ControlPositions& p)
{
  experiment.Ra = p.ra * 1e-4;
  experiment.Rc = p.rc * 1e-4;
  experiment.Ua = p.ua * 0.01;
}

QCommandLineOption
valueOption(const QString& name, const QString& description, const QString& valueName)
{
  return QCommandLineOption(name, description, valueName);
}

void
addApparatusOptions(QCommandLineParser& parser)
{
  parser.addOption(valueOption("ua", "Anode voltage, V (0 to 10).", "V"));
  parser.addOption(valueOption("ra", "Anode radius, mm (0.2 to 9.9).", "MM"));
  parser.addOption(valueOption("rc", "Cathode radius, mm (0.1 to Ra - 0.1).", "MM"));
}
