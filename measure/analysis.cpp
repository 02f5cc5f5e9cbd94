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

double square(double v)
{
  return v * v;
}

QString superscript(int number)
{
  static const QString digits = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
  QString result;
  for (const QChar ch : QString::number(number))
    result += ch == QChar(u'-') ? QChar(u'⁻') : digits.at(ch.digitValue());
  return result;
}

// The power of ten a value is shown with: none for values of ordinary size.
int shownExponent(double value, double error)
{
  const double magnitude = value != 0.0 ? std::abs(value) : error;
  const int exponent = magnitude > 0.0 ? int(std::floor(std::log10(magnitude))) : 0;
  return exponent >= -2 && exponent <= 3 ? 0 : exponent;
}

// Decimals that leave two significant digits of `error` at `scale`.
int errorDecimals(double error, double scale)
{
  return std::clamp(1 - int(std::floor(std::log10(error / scale))), 0, 12);
}

QString withPower(const QString& mantissa, int exponent)
{
  return exponent == 0 ? mantissa : mantissa + QStringLiteral("·10") + superscript(exponent);
}

QLocale withoutGroups(QLocale locale)
{
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

// ∂(e/m)/∂B and ∂(e/m)/∂Ua of every point, through the slope s = Σ x Ua / Σ x² with x = B²:
// ∂s/∂Ua = x / Σx², ∂s/∂B = 2 B (Ua − 2 s x) / Σx². Ra and Rc enter through
// ln(e/m) = ln s + ln 8 + 2 ln Ra − 2 ln(Ra² − Rc²). Each reading is a setting of its own, so
// their errors are independent and add in squares.
ReadingError readingErrorOf(const std::vector<Measurement>& points,
                            double ra,
                            double rc,
                            double slope,
                            const ReadingSteps& steps)
{
  double sxx = 0.0;
  for (const Measurement& p : points)
    sxx += square(p.b * p.b);
  const double uB = readingUncertainty(steps.b);
  const double uUa = readingUncertainty(steps.ua);
  double slopeVariance = 0.0;
  for (const Measurement& p : points) {
    const double x = p.b * p.b;
    slopeVariance += square(2.0 * p.b * (p.ua - 2.0 * slope * x) / sxx * uB);
    slopeVariance += square(x / sxx * uUa);
  }
  const double factor = diodeFactor(ra, rc);
  const double chargeOverMass = slope / factor;
  const double d = ra * ra - rc * rc;
  ReadingError error;
  error.points = std::sqrt(slopeVariance) / factor;
  error.ra = chargeOverMass * (2.0 / ra - 4.0 * ra / d) * readingUncertainty(steps.ra);
  error.rc = std::abs(chargeOverMass * 4.0 * rc / d) * readingUncertainty(steps.rc);
  return error;
}

} // namespace

double readingUncertainty(double step)
{
  // A control shows a grid point, and what it stands for (the B at which the electrons just turn
  // back, a radius) lies anywhere within half a step either side with no side more likely: a
  // uniform distribution of width one step, whose standard deviation is step / √12.
  return step / std::sqrt(12.0);
}

QString stepsText(const ReadingSteps& steps, const QLocale& locale)
{
  auto shown = [&](double value) { return withoutGroups(locale).toString(value, 'g', 6); };
  return Analysis::tr("Bкр %1 мТл, Ua %2 В, Ra %3 мм, Rc %4 мм")
    .arg(shown(steps.b * 1e3), shown(steps.ua), shown(steps.ra * 1e3), shown(steps.rc * 1e3));
}

double ReadingError::total() const
{
  return std::sqrt(square(points) + square(rc) + square(ra));
}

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

double SeriesFit::combinedError() const
{
  return std::hypot(chargeOverMassError.value_or(0.0), readingError.total());
}

double ChargeOverMassMean::combinedError() const
{
  return std::hypot(error.value_or(0.0), readingError);
}

bool ChargeOverMassMean::referenceWithin() const
{
  return std::abs(value - referenceChargeOverMass) <= expandedError();
}

std::variant<SeriesFit, QString> fitSeries(int series,
                                           double ra,
                                           double rc,
                                           std::vector<Measurement> points,
                                           const ReadingSteps& steps)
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
  result.readingError = readingErrorOf(result.points, ra, rc, fit->slope, steps);
  result.deviation = (result.chargeOverMass - referenceChargeOverMass) / referenceChargeOverMass;
  // An overflowing B² makes the slope NaN, an overflowing Ua makes it infinite.
  if (!allFinite({ fit->slope,
                   result.chargeOverMass,
                   result.chargeOverMassError.value_or(0.0),
                   result.readingError.total() }))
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
  // line: the series counts as exact, its scatter unknown.
  mean.weighted = std::all_of(fits.begin(), fits.end(), [](const SeriesFit& f) {
    return f.chargeOverMassError && *f.chargeOverMassError > 1e-9 * std::abs(f.chargeOverMass);
  });
  // The share of each series in the mean. The weights are 1/uc²: the scatter of three points
  // is itself so uncertain that a series lying on its line by chance would otherwise take all
  // the weight, while its readings are no finer than the others'.
  std::vector<double> shares;
  if (mean.weighted) {
    double sumW = 0.0;
    for (const SeriesFit& f : fits) {
      shares.push_back(1.0 / square(f.combinedError()));
      sumW += shares.back();
    }
    for (double& share : shares)
      share /= sumW;
  } else {
    shares.assign(fits.size(), 1.0 / double(fits.size()));
  }
  double typeA = 0.0;
  double raPart = 0.0;
  double ownParts = 0.0;
  for (std::size_t i = 0; i < fits.size(); ++i) {
    const ReadingError& e = fits[i].readingError;
    mean.value += shares[i] * fits[i].chargeOverMass;
    typeA += square(shares[i] * fits[i].chargeOverMassError.value_or(0.0));
    // Ra is one reading for every series: its shares add as they are, the rest in squares.
    raPart += shares[i] * e.ra;
    ownParts += square(shares[i] * e.points) + square(shares[i] * e.rc);
  }
  if (mean.weighted)
    mean.error = std::sqrt(typeA);
  mean.readingError = std::sqrt(square(raPart) + ownParts);
  if (!mean.weighted) {
    const double n = double(fits.size());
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

  const int exponent = shownExponent(value, error.value_or(0.0));
  const double scale = std::pow(10.0, exponent);
  const double mantissa = value / scale;

  int decimals = 0;
  if (error && *error > 0.0) {
    // Two significant digits of the error; the value to the same place.
    decimals = errorDecimals(*error, scale);
  } else if (mantissa != 0.0) {
    decimals = std::clamp(4 - int(std::floor(std::log10(std::abs(mantissa)))), 0, 12);
  }

  const QLocale plain = withoutGroups(locale);
  QString text = plain.toString(mantissa, 'f', decimals);
  if (error)
    text += QStringLiteral(" ± ") + plain.toString(*error / scale, 'f', decimals);
  if (exponent != 0 && error)
    text = QStringLiteral("(%1)").arg(text);
  return withPower(text, exponent);
}

QString slopeText(const SeriesFit& fit, const QLocale& locale)
{
  constexpr double perSquareMillitesla = 1e-6;
  const std::optional<double> error =
    fit.fit.slopeError ? std::optional(*fit.fit.slopeError * perSquareMillitesla) : std::nullopt;
  return formatWithError(fit.fit.slope * perSquareMillitesla, error, locale);
}

QString formatPart(double part, double value, const QLocale& locale)
{
  if (!std::isfinite(part) || !std::isfinite(value))
    return locale.toString(part);
  const int exponent = shownExponent(value, part);
  const double scale = std::pow(10.0, exponent);
  const int decimals = part > 0.0 ? errorDecimals(part, scale) : 0;
  return withPower(withoutGroups(locale).toString(part / scale, 'f', decimals), exponent);
}

QString referenceText(const QLocale& locale)
{
  return withPower(locale.toString(referenceChargeOverMass / 1e11, 'g', 6), 11);
}

QString uncertaintyText(const ChargeOverMassMean& mean, const QLocale& locale)
{
  const QString typeA = mean.error ? formatPart(*mean.error, mean.value, locale)
                                   : Analysis::tr("не определена (нужны две точки)");
  return Analysis::tr("Погрешность e/m: случайная (тип A, разброс точек около прямой) uA = %1 "
                      "Кл/кг; приборная (тип B, шаг шкал Bкр, Ua, Ra и Rc) uB = %2 Кл/кг; "
                      "суммарная uc = √(uA² + uB²) = %3 Кл/кг; расширенная U = %4·uc = %5 Кл/кг.")
    .arg(typeA,
         formatPart(mean.readingError, mean.value, locale),
         formatPart(mean.combinedError(), mean.value, locale),
         locale.toString(coverageFactor),
         formatPart(mean.expandedError(), mean.value, locale));
}

QString verdictText(const ChargeOverMassMean& mean, const QLocale& locale)
{
  const QString reference = referenceText(locale);
  const QString interval = formatWithError(mean.value, mean.expandedError(), locale);
  // k = 2 covers about 95 % of a normal distribution; uB is mostly uniform, whose ± 2σ covers all.
  return mean.referenceWithin()
           ? Analysis::tr("Табличное значение %1 Кл/кг лежит в интервале e/m ± U = %2 Кл/кг "
                          "(k = %3, доверительная вероятность около 95 %).")
               .arg(reference, interval, locale.toString(coverageFactor))
           : Analysis::tr("Табличное значение %1 Кл/кг не лежит в интервале e/m ± U = %2 Кл/кг "
                          "(k = %3, доверительная вероятность около 95 %): отклонение больше, "
                          "чем объясняют разброс точек и шаг шкал.")
               .arg(reference, interval, locale.toString(coverageFactor));
}
