// SPDX-License-Identifier: MIT
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QTextStream>

#include <optional>
#include <vector>

class Experiment;
struct DiodeParameters;

// Shared by the console tool's commands: reading options, with one clear line on a bad one.

extern const QString toolName;

// Numbers on the command line always use "." as the decimal point, whatever the locale.
std::optional<double> parseNumber(const QString& text);

// Reads options and reports the first bad one on err, naming it and its valid range.
class OptionReader
{
public:
  OptionReader(QCommandLineParser& parser, QString command, QTextStream& err);

  bool failed() const { return m_failed; }
  std::optional<double> number(const QString& name, double lo, double hi, const QString& unit);
  std::optional<long> integer(const QString& name, long lo, long hi, const QString& what);
  // An optional option: its default when not given.
  std::optional<double> number(const QString& name,
                               double lo,
                               double hi,
                               const QString& unit,
                               double fallback);
  std::optional<long> integer(const QString& name,
                              long lo,
                              long hi,
                              const QString& what,
                              long fallback);
  // A value that snaps to a control's steps: anything that rounds to a step from lo to hi.
  std::optional<double> onSteps(const QString& name,
                                double lo,
                                double hi,
                                double step,
                                const QString& unit);
  // A list separated by ",", each a number with "." as the decimal point; with a step, each
  // one that rounds to a step from lo to hi.
  std::optional<std::vector<double>> list(const QString& name,
                                          double lo,
                                          double hi,
                                          const QString& unit,
                                          double step = 0);
  void fail(const QString& message);

private:
  QCommandLineParser& m_parser;
  QString m_command;
  QTextStream& m_err;
  bool m_failed = false;
};

// The apparatus as the parameter controls set it: positions on the controls' grid.
struct ControlPositions
{
  int ra = 0;
  int rc = 0;
  int ua = 0;
};

// --ra, --rc and --ua, snapped to the nearest positions.
std::optional<ControlPositions> readApparatus(OptionReader& reader);

void applyPositions(Experiment& experiment, const ControlPositions& p);

DiodeParameters diodeParameters(const ControlPositions& p);

QCommandLineOption valueOption(const QString& name,
                               const QString& description,
                               const QString& valueName);

void addApparatusOptions(QCommandLineParser& parser);
