// SPDX-License-Identifier: MIT
#include "measure/cutoffcsv.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Reads a measured cut-off curve from a text file and refuses, with a located reason, what cannot
// be one. readCutoffCsv() guards the file access and hands the bytes to parseCutoffCsv(), which
// splits each line with fields() and converts the parts with number(). readMeasuredCutoff() then
// scales the first column to tesla, has the curve normalised and lets unitChecked() look for a
// unit a thousand times off. isCutoffCurveFile() stops earlier, as it knows neither Ua nor the
// unit. Each step fills the caller's CutoffCsvProblem, which may be null, and describe() words it.
struct Fields
{
  QStringList values;
  bool commaIsDecimal = true;
};

// A line's fields, or empty when a "," could be either the separator or a decimal point.
std::optional<Fields> fields(const QString& line)
{
  // ";" and tab are tried first because neither can be part of a number: "1,5;0,8" gives "1,5" and
  // "0,8", and a comma left in a field can only be a decimal point.
  if (line.contains(';'))
    return Fields{ line.split(';'), true };
  if (line.contains('\t'))
    return Fields{ line.split('\t'), true };
  const QRegularExpression space(QStringLiteral("\\s+"));
  const QStringList byComma = line.split(',');
  // A blank inside a part shows that the commas are decimal points: "1,5 0,8" splits into "1", "5
  // 0" and "8". Parts are trimmed first, so the blank after the comma in "1, 0.8" does not count.
  const bool spaced = std::any_of(byComma.begin(), byComma.end(), [&](const QString& part) {
    return part.trimmed().contains(space);
  });
  // "1.5,0.8", "1, 0.8" or "I,Ia": the comma parts the fields.
  if (line.contains(',') && !spaced && (byComma.size() == 2 || line.contains('.')))
    return Fields{ byComma, false };
  // "1,5 0,8" or "1.5 0.8".
  if (line.contains(space) || !line.contains(','))
    return Fields{ line.split(space), true };
  // Reached by a line such as "1,5,0,8": four parts, no "." and no blank, so nothing tells which
  // comma parts the fields.
  return std::nullopt;
}

// Converts one field, giving nothing for text that is not wholly a number. With `commaIsDecimal`
// false the field comes from a split at commas and holds none, so only the other case needs the
// replacement: "1,5" becomes "1.5", and "1,2,3" becomes "1.2.3" and is refused.
std::optional<double> number(QString text, bool commaIsDecimal)
{
  text = text.trimmed();
  if (commaIsDecimal)
    text.replace(',', '.');
  bool ok = false;
  const double value = QLocale::c().toDouble(text, &ok);
  if (!ok || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// A column in mA or µT where A or mT were asked for gives a fall a thousand times farther out
// than the tube can have it; the fit would only end at its bounds.
std::optional<MeasuredCutoff> unitChecked(std::optional<MeasuredCutoff> curve,
                                          const DiodeParameters& apparatus,
                                          bool alongCurrent,
                                          double teslaPerUnit,
                                          CutoffCsvProblem* problem)
{
  const double B0 = formulaCriticalInduction(apparatus, modelChargeOverMass());
  const auto& B = curve->induction;
  const auto& f = curve->fraction;
  double half = 0;
  // Takes the first crossing of one half and interpolates linearly between its two points: with
  // 0.6 at 4 mT and 0.4 at 5 mT, half is 4 + 0.1 / 0.2 * 1 = 4.5 mT. Without a crossing `half`
  // stays 0 and no factor below can match.
  for (std::size_t i = 1; i < f.size() && half == 0; ++i)
    if (f[i] <= 0.5 && f[i - 1] > 0.5)
      half = B[i - 1] + (f[i - 1] - 0.5) / (f[i - 1] - f[i]) * (B[i] - B[i - 1]);
  // The fit's scale of B reaches from a half to twice the formula's, and a real tube's fall
  // lies about there.
  const auto plausible = [](double ratio) { return ratio > 0.4 && ratio < 2.5; };
  const double ratio = half / B0;
  // A positive factor means the column reads too high, a negative one too low. Milliamperes taken
  // for amperes give a ratio near 1000, which divided by 1000 is about 1; a ratio of 0.001 is
  // multiplied instead.
  for (const int factor : { 1000, -1000 }) {
    const double corrected = factor > 0 ? ratio / factor : ratio * -factor;
    // Written as !(B0 > 0) so that a NaN is passed over along with zero and negative values.
    if (!(B0 > 0) || plausible(ratio) || !plausible(corrected))
      continue;
    if (problem) {
      *problem = { CutoffCsvProblem::UnitOff, 0, 1, factor, {} };
      problem->text =
        alongCurrent
          ? (factor > 0 ? QStringLiteral("mA rather than A") : QStringLiteral("kA rather than A"))
          : (factor > 0 ? QStringLiteral("µT rather than mT") : QStringLiteral("T rather than mT"));
      // Divided back into the file's own unit, so that the message shows figures the user can find
      // in the column.
      problem->value = half / teslaPerUnit;
      problem->expected = B0 / teslaPerUnit;
    }
    return std::nullopt;
  }
  return curve;
}

} // namespace

// Each kind uses just the members its message needs, so whoever reports a problem must fill those.
// The chained arg() calls insert text copied from the file last: a "%1" in it is then not taken
// for a placeholder.
QString describe(const CutoffCsvProblem& p)
{
  switch (p.kind) {
    case CutoffCsvProblem::Unreadable:
      return p.text;
    case CutoffCsvProblem::Ambiguous:
      return QStringLiteral("line %1: cannot tell the fields apart: with \",\" as the decimal "
                            "point put \";\" between the fields")
        .arg(p.line);
    case CutoffCsvProblem::FieldCount:
      return QStringLiteral("line %1: %2 %3, expected 2 (the coil's current or B, then the "
                            "anode current)")
        .arg(p.line)
        .arg(p.count)
        .arg(p.count == 1 ? QStringLiteral("field") : QStringLiteral("fields"));
    case CutoffCsvProblem::NotANumber:
      return QStringLiteral("line %1, field %2: '%3' is not a number")
        .arg(p.line)
        .arg(p.field)
        .arg(p.text);
    case CutoffCsvProblem::Negative:
      return QStringLiteral("line %1, field %2: %3 is below 0")
        .arg(p.line)
        .arg(p.field)
        .arg(p.text);
    case CutoffCsvProblem::TooFewPoints:
      return QStringLiteral("%1 points, at least %2 needed")
        .arg(p.count)
        .arg(cutoffCsvMinimumPoints);
    case CutoffCsvProblem::NotUtf8:
      return QStringLiteral("not UTF-8 text (%1): save it as UTF-8 or plain CSV").arg(p.text);
    case CutoffCsvProblem::NoCurrent:
      return QStringLiteral("the anode current is 0 throughout");
    case CutoffCsvProblem::Reversed:
      return QStringLiteral("the anode current is negative: was the ammeter connected the other "
                            "way round?");
    case CutoffCsvProblem::Rising:
      return QStringLiteral("the anode current rises with B: a cut-off curve starts on its "
                            "plateau and falls");
    case CutoffCsvProblem::NoFall:
      return QStringLiteral("the current does not fall below half of its plateau");
    case CutoffCsvProblem::BeyondRange:
      return QStringLiteral("line %1, field 1: %2 is far beyond any B the tube can take (above "
                            "%3 mT)")
        .arg(p.line)
        .arg(p.text)
        .arg(measuredInductionLimit * 1e3);
    case CutoffCsvProblem::UnitOff:
      return QStringLiteral("the current falls to half at %1 on the first column, a thousand "
                            "times %2 than Ra, Rc, Ua and the coil allow (about %3): is the "
                            "column in %4?")
        .arg(p.value, 0, 'g', 4)
        .arg(p.count > 0 ? QStringLiteral("more") : QStringLiteral("less"))
        .arg(p.expected, 0, 'g', 3)
        .arg(p.text);
  }
  return p.text;
}

// Works in order: refuse what is not UTF-8, unify line ends, then read line by line. The first bad
// line ends the reading, so `problem` names the earliest fault and no partial curve is returned.
// On success `problem` is left as it was.
std::optional<CutoffCsv> parseCutoffCsv(const QByteArray& bytes, CutoffCsvProblem* problem)
{
  auto unreadable = [&](const QString& why) {
    if (problem)
      *problem = { CutoffCsvProblem::NotUtf8, 0, 0, 0, why };
    return std::nullopt;
  };
  // A spreadsheet's "Unicode text" is UTF-16: every other byte a zero, which as UTF-8 reads as
  // a field of control characters.
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
    return unreadable(QStringLiteral("UTF-16"));
  if (bytes.contains('\0'))
    return unreadable(QStringLiteral("zero bytes, as in UTF-16"));
  // The byte-order mark is taken off before the comparison below and before the first field is
  // read, as it belongs to neither.
  const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
  QString text = QString::fromUtf8(body);
  // fromUtf8() does not fail on bad bytes but puts replacement characters in their place, so only
  // encoding the text again and comparing shows that something was lost.
  if (text.toUtf8() != body)
    return unreadable(QStringLiteral("bytes that are no UTF-8"));
  // Old Mac line ends: a lone CR ends a line as well.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  const QStringList lines = text.split('\n');
  CutoffCsv csv;
  bool first = true;
  auto fail =
    [&](CutoffCsvProblem::Kind kind, qsizetype line, int field, qsizetype count, QString what) {
      if (problem)
        *problem = { kind, line, field, count, std::move(what) };
      return std::nullopt;
    };
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    // Counted over all lines, blank and commented ones included, so that it matches what an editor
    // shows.
    const qsizetype lineNumber = i + 1;
    if (line.isEmpty() || line.startsWith('#'))
      continue;
    const auto split = fields(line);
    if (!split)
      return fail(CutoffCsvProblem::Ambiguous, lineNumber, 0, 0, {});
    const bool commaIsDecimal = split->commaIsDecimal;
    const QStringList& values = split->values;
    // Only the first line with content may be a header, and only when its first field is no
    // number. It may have any number of fields, since the count is checked afterwards; a later
    // line of words fails as NotANumber.
    if (first && !number(values.at(0), commaIsDecimal)) {
      // A header: the columns' names.
      first = false;
      continue;
    }
    first = false;
    if (values.size() != 2)
      return fail(CutoffCsvProblem::FieldCount, lineNumber, 0, values.size(), {});
    const auto x = number(values.at(0), commaIsDecimal);
    const auto y = number(values.at(1), commaIsDecimal);
    // The left field is reported first when both are bad. The quoted text is cut to 40 characters
    // to keep the message short.
    for (int field = 1; field <= 2; ++field)
      if (!(field == 1 ? x : y))
        return fail(CutoffCsvProblem::NotANumber,
                    lineNumber,
                    field,
                    0,
                    values.at(field - 1).trimmed().left(40));
    // Only the first column is held to this; a negative anode current passes here, and the
    // Reversed check deals with it on the curve as a whole.
    if (*x < 0)
      return fail(CutoffCsvProblem::Negative, lineNumber, 1, 0, QString::number(*x));
    // The three vectors grow together, so one index means the same point in each;
    // readMeasuredCutoff() relies on it to name a line.
    csv.lines.push_back(lineNumber);
    csv.first.push_back(*x);
    csv.current.push_back(*y);
  }
  if (static_cast<int>(csv.first.size()) < cutoffCsvMinimumPoints)
    return fail(CutoffCsvProblem::TooFewPoints, 0, 0, static_cast<qsizetype>(csv.first.size()), {});
  return csv;
}

std::optional<CutoffCsv> readCutoffCsv(const QString& path, CutoffCsvProblem* problem)
{
  const auto unreadable = [problem](const QString& why) {
    if (problem)
      *problem = { CutoffCsvProblem::Unreadable, 0, 0, 0, why };
    return std::nullopt;
  };
  // Looked at before opening: a device or a pipe would never end, or wait for a writer.
  const QFileInfo info(path);
  // A path that does not exist passes on purpose: open() fails on it and supplies the system's own
  // reason.
  if (info.exists() && !info.isFile())
    return unreadable(QStringLiteral("not a regular file"));
  if (info.size() > cutoffCsvSizeLimit)
    return unreadable(QStringLiteral("too large for a measured curve (%1 bytes)").arg(info.size()));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return unreadable(file.errorString());
  // It may have grown since it was looked at.
  const QByteArray bytes = file.read(cutoffCsvSizeLimit + 1);
  if (file.error() != QFileDevice::NoError)
    return unreadable(file.errorString());
  if (bytes.size() > cutoffCsvSizeLimit)
    return unreadable(QStringLiteral("too large for a measured curve"));
  return parseCutoffCsv(bytes, problem);
}

std::optional<MeasuredCutoff> readMeasuredCutoff(const QString& path,
                                                 const DiodeParameters& apparatus,
                                                 bool alongCurrent,
                                                 double teslaPerAmpere,
                                                 CutoffCsvProblem* problem)
{
  const auto csv = readCutoffCsv(path, problem);
  if (!csv)
    return std::nullopt;
  auto fail = [problem](CutoffCsvProblem::Kind kind, qsizetype line = 0, QString text = {}) {
    if (problem)
      *problem = { kind, line, 1, 0, std::move(text) };
    return std::nullopt;
  };
  // Without the coil's constant the column is in mT, so 8 becomes 0.008 T.
  const double teslaPerUnit = alongCurrent ? teslaPerAmpere : 1e-3;
  std::vector<double> induction = csv->first;
  // Far beyond is said after the check of the unit, which names the likelier mistake.
  std::optional<std::size_t> beyond;
  for (std::size_t i = 0; i < induction.size(); ++i) {
    induction[i] *= teslaPerUnit;
    // The negated comparison also catches a NaN. Only the first such point is kept, for its line
    // number.
    if (!(induction[i] <= measuredInductionLimit) && !beyond)
      beyond = i;
    // An overflow cannot wait for the check of the unit, because the normalising and the
    // interpolation need finite values.
    if (!std::isfinite(induction[i]))
      return fail(CutoffCsvProblem::BeyondRange, csv->lines[i], QString::number(csv->first[i]));
  }
  MeasuredFault fault = MeasuredFault::None;
  auto curve = normalisedCutoff(apparatus.Ua, std::move(induction), csv->current, &fault);
  switch (fault) {
    case MeasuredFault::None:
      curve = unitChecked(std::move(curve), apparatus, alongCurrent, teslaPerUnit, problem);
      // An empty curve means that unitChecked() has already filled `problem`; testing it keeps
      // BeyondRange from overwriting that.
      if (curve && beyond)
        return fail(
          CutoffCsvProblem::BeyondRange, csv->lines[*beyond], QString::number(csv->first[*beyond]));
      return curve;
    case MeasuredFault::NoCurrent:
      return fail(CutoffCsvProblem::NoCurrent);
    case MeasuredFault::Reversed:
      return fail(CutoffCsvProblem::Reversed);
    case MeasuredFault::Rising:
      return fail(CutoffCsvProblem::Rising);
    case MeasuredFault::NoFall:
      return fail(CutoffCsvProblem::NoFall);
    case MeasuredFault::TooFewPoints:
    case MeasuredFault::NotFinite:
      break;
  }
  // The file's own checks catch these first.
  return fail(CutoffCsvProblem::TooFewPoints);
}

bool isCutoffCurveFile(const QString& path, CutoffCsvProblem* problem)
{
  const auto csv = readCutoffCsv(path, problem);
  if (!csv)
    return false;
  // The plateau and the fall do not depend on the unit of B nor on Ua.
  MeasuredFault fault = MeasuredFault::None;
  // Ua is given as 1 and the column goes in unscaled: only success or the fault is used, and the
  // curve itself is dropped.
  if (normalisedCutoff(1, csv->first, csv->current, &fault))
    return true;
  const CutoffCsvProblem::Kind kind =
    fault == MeasuredFault::NoCurrent  ? CutoffCsvProblem::NoCurrent
    : fault == MeasuredFault::Reversed ? CutoffCsvProblem::Reversed
    : fault == MeasuredFault::Rising   ? CutoffCsvProblem::Rising
    : fault == MeasuredFault::NoFall   ? CutoffCsvProblem::NoFall
                                       : CutoffCsvProblem::TooFewPoints;
  if (problem)
    *problem = { kind, 0, 1, 0, {} };
  return false;
}
