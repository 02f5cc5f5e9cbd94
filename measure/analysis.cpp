// SPDX-License-Identifier: MIT
#include "measure/analysis.h"

#include "measure/numbertext.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

struct Analysis
{
  Q_DECLARE_TR_FUNCTIONS(Analysis)
};

bool allFinite(std::initializer_list<double> values)
{
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

QString notANumber(const QString& place, const QString& text)
{
  return Analysis::tr("%1: '%2' — не число").arg(place, text);
}

QString superscript(int number)
{
  static const QString digits = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
  QString result;
  for (const QChar ch : QString::number(number))
    result += ch == QChar(u'-') ? QChar(u'⁻') : digits.at(ch.digitValue());
  return result;
}

} // namespace

std::optional<OriginFit> fitThroughOrigin(std::span<const double> x, std::span<const double> y)
{
  if (x.size() != y.size() || x.empty())
    return std::nullopt;
  double sxx = 0.0;
  double sxy = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sxx += x[i] * x[i];
    sxy += x[i] * y[i];
  }
  if (sxx == 0.0)
    return std::nullopt;
  OriginFit fit;
  fit.slope = sxy / sxx;
  const std::size_t n = x.size();
  if (n >= 2) {
    double residuals = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      const double r = y[i] - fit.slope * x[i];
      residuals += r * r;
    }
    // One degree of freedom goes to the slope.
    fit.slopeError = std::sqrt(residuals / double(n - 1) / sxx);
  }
  return fit;
}

double diodeFactor(double ra, double rc)
{
  const double d = ra * ra - rc * rc;
  return d * d / (8.0 * ra * ra);
}

double SeriesFit::reducedX(const Measurement& point) const
{
  return point.b * point.b * diodeFactor(ra, rc);
}

std::variant<SeriesFit, QString> fitSeries(int series,
                                           double ra,
                                           double rc,
                                           std::vector<Measurement> points)
{
  const QString where = Analysis::tr("ряд %1").arg(series);
  if (!(ra > 0.0) || !std::isfinite(ra))
    return Analysis::tr("%1: Ra должен быть больше нуля — e/m не вычислено").arg(where);
  if (!(rc >= 0.0 && rc < ra))
    return Analysis::tr("%1: Rc должен быть не меньше нуля и меньше Ra — e/m не вычислено")
      .arg(where);

  std::vector<double> x;
  std::vector<double> y;
  for (const Measurement& p : points) {
    x.push_back(p.b * p.b);
    y.push_back(p.ua);
  }
  const std::optional<OriginFit> fit = fitThroughOrigin(x, y);
  if (!fit)
    return Analysis::tr("%1: все Bкр равны нулю — наклон не определён").arg(where);

  SeriesFit result;
  result.series = series;
  result.ra = ra;
  result.rc = rc;
  result.points = std::move(points);
  result.fit = *fit;
  const double factor = diodeFactor(ra, rc);
  result.chargeOverMass = fit->slope / factor;
  if (fit->slopeError)
    result.chargeOverMassError = *fit->slopeError / factor;
  result.deviation = (result.chargeOverMass - referenceChargeOverMass) / referenceChargeOverMass;
  // An overflowing B² makes the slope NaN, an overflowing Ua makes it infinite.
  if (!allFinite({ fit->slope, result.chargeOverMass, result.chargeOverMassError.value_or(0.0) }))
    return Analysis::tr("%1: значения слишком велики — e/m не вычислено").arg(where);
  return result;
}

std::optional<ChargeOverMassMean> meanChargeOverMass(std::span<const SeriesFit> fits)
{
  if (fits.empty())
    return std::nullopt;
  ChargeOverMassMean mean;
  mean.count = static_cast<int>(fits.size());
  // An error below a billionth of its value is the rounding of points that lie exactly on a
  // line: such a series would take all the weight, so it counts as exact.
  mean.weighted = std::all_of(fits.begin(), fits.end(), [](const SeriesFit& f) {
    return f.chargeOverMassError && *f.chargeOverMassError > 1e-9 * std::abs(f.chargeOverMass);
  });
  if (mean.weighted) {
    double sumW = 0.0;
    double sumWV = 0.0;
    for (const SeriesFit& f : fits) {
      const double w = 1.0 / (*f.chargeOverMassError * *f.chargeOverMassError);
      sumW += w;
      sumWV += w * f.chargeOverMass;
    }
    mean.value = sumWV / sumW;
    mean.error = 1.0 / std::sqrt(sumW);
  } else {
    double sum = 0.0;
    for (const SeriesFit& f : fits)
      sum += f.chargeOverMass;
    const double n = double(fits.size());
    mean.value = sum / n;
    if (fits.size() == 1) {
      mean.error = fits.front().chargeOverMassError;
    } else {
      double squares = 0.0;
      for (const SeriesFit& f : fits)
        squares += (f.chargeOverMass - mean.value) * (f.chargeOverMass - mean.value);
      mean.error = std::sqrt(squares / (n - 1.0) / n);
    }
  }
  mean.deviation = (mean.value - referenceChargeOverMass) / referenceChargeOverMass;
  return mean;
}

TableAnalysis analyseTable(const MeasurementTable& table, const QLocale& locale)
{
  TableAnalysis result;

  // A cell's number, or nothing with the cell named in the problems when its text is not one.
  auto read = [&](const QString& text, const QString& place) -> std::optional<double> {
    const std::optional<double> value = textToFloat(text, locale);
    if (!value)
      result.problems << notANumber(place, text);
    return value;
  };

  const QString raText = table.raCells.text(1);
  std::optional<double> ra;
  bool raUsable = false;
  if (!raText.isEmpty()) {
    ra = read(raText, QStringLiteral("Ra"));
    if (ra && !(*ra > 0.0)) {
      result.problems << Analysis::tr("Ra должен быть больше нуля — e/m не вычислено");
    } else {
      raUsable = ra.has_value();
    }
  }

  for (int series = 1; series <= MeasurementTable::seriesCount; ++series) {
    QStringList empty;
    bool readable = true;
    std::vector<Measurement> points;
    for (int k = 1; k <= MeasurementTable::measurementCount; ++k) {
      const struct
      {
        int cell;
        const char* name;
      } cells[] = { { MeasurementTable::bCell(series, k), QT_TRANSLATE_NOOP("Analysis", "Bкр") },
                    { MeasurementTable::uaCell(series, k), "Ua" } };
      std::optional<double> values[2];
      for (int i = 0; i < 2; ++i) {
        const QString text = table.mainCells.text(cells[i].cell);
        const QString name = Analysis::tr(cells[i].name);
        if (text.isEmpty()) {
          empty << Analysis::tr("столбец %1 %2").arg(k).arg(name);
          continue;
        }
        values[i] = read(text, Analysis::tr("ряд %1, столбец %2, %3").arg(series).arg(k).arg(name));
        readable = readable && values[i].has_value();
      }
      if (values[0] && values[1])
        points.push_back({ *values[0] * 1e-3, *values[1] });
    }

    const QString rcText = table.rcCells.text(series);
    std::optional<double> rc;
    if (rcText.isEmpty()) {
      empty << QStringLiteral("Rc");
    } else {
      rc = read(rcText, Analysis::tr("ряд %1, Rc").arg(series));
      readable = readable && rc.has_value();
    }

    const int ownCells = 2 * MeasurementTable::measurementCount + 1;
    if (empty.size() == ownCells) {
      result.skipped.push_back(
        { series, Analysis::tr("ряд %1 пропущен: не заполнен").arg(series) });
      continue;
    }
    if (raText.isEmpty())
      empty << QStringLiteral("Ra");
    if (!empty.isEmpty()) {
      result.skipped.push_back(
        { series,
          Analysis::tr("ряд %1 пропущен, пустые ячейки: %2").arg(series).arg(empty.join(", ")) });
      continue;
    }
    if (!readable || !raUsable)
      continue; // already named in the problems

    auto fit = fitSeries(series, *ra * 1e-3, *rc * 1e-3, std::move(points));
    if (auto* ok = std::get_if<SeriesFit>(&fit))
      result.fits.push_back(std::move(*ok));
    else
      result.problems << std::get<QString>(fit);
  }

  result.mean = meanChargeOverMass(result.fits);
  return result;
}

QString formatWithError(double value, std::optional<double> error, const QLocale& locale)
{
  if (!std::isfinite(value) || (error && !std::isfinite(*error)))
    return locale.toString(value);

  const double magnitude = value != 0.0 ? std::abs(value) : error.value_or(0.0);
  int exponent = magnitude > 0.0 ? int(std::floor(std::log10(magnitude))) : 0;
  // Values of ordinary size read better without a power of ten.
  if (exponent >= -2 && exponent <= 3)
    exponent = 0;
  const double scale = std::pow(10.0, exponent);
  const double mantissa = value / scale;

  int decimals = 0;
  if (error && *error > 0.0) {
    // Two significant digits of the error; the value to the same place.
    decimals = 1 - int(std::floor(std::log10(*error / scale)));
  } else if (mantissa != 0.0) {
    decimals = 4 - int(std::floor(std::log10(std::abs(mantissa))));
  }
  decimals = std::clamp(decimals, 0, 12);

  QLocale plain = locale;
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  QString text = plain.toString(mantissa, 'f', decimals);
  if (error)
    text += QStringLiteral(" ± ") + plain.toString(*error / scale, 'f', decimals);
  if (exponent == 0)
    return text;
  if (error)
    text = QStringLiteral("(%1)").arg(text);
  return text + QStringLiteral("·10") + superscript(exponent);
}
