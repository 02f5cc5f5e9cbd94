// SPDX-License-Identifier: MIT
#include "measure/variant.h"

#include "measure/numbertext.h"

#include "model/controlgrid.h"
#include "model/criticalfield.h"
#include "model/flight.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <algorithm>
#include <cstdint>
#include <random>

namespace {

// What the drawing keeps to. Bкр above 1 mT is read to a percent on the 0.01 mT grid; below
// 8.5 mT it stays clear of the 10 mT end of the scale.
constexpr int smallestRa = 40; // 4.0 mm
constexpr int largestRa = 90;  // 9.0 mm
// Rc up to 0.6 Ra: a thicker cathode leaves too short a gap for the electron's arc.
constexpr double largestRcShare = 0.6;
// Ua in half volts from 1 V to 10 V: values a student sets without fuss.
constexpr int uaStep = 50;
constexpr int smallestUa = 100;
constexpr int largestUa = 1000;
// Points spread along the line: each Ua at least a quarter above the one before.
constexpr double uaSpread = 1.25;
// The slopes (Ra² − Rc²)²·e/m / (8 Ra²) of neighbouring series apart by this factor at least.
constexpr double slopeSpread = 1.15;
constexpr double smallestBcr = 1.0e-3; // T
constexpr double largestBcr = 8.5e-3;  // T

// The same numbers on every platform: the Mersenne twister's output is fixed by the standard,
// and the draw below is ours, not a library distribution's.
class Draw
{
public:
  explicit Draw(std::uint64_t seed)
    : m_engine(seed)
  {
  }

  // Uniform in [0, n).
  int below(int n)
  {
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % range;
    std::uint64_t value = 0;
    do
      value = m_engine();
    while (value >= limit);
    return static_cast<int>(value % range);
  }

  // Three different values of [first, last] in steps of `step`, rising.
  std::array<int, 3> threeOf(int first, int last, int step)
  {
    const int count = (last - first) / step + 1;
    std::array<int, 3> picked{};
    for (int i = 0; i < 3; ++i) {
      int value = 0;
      do
        value = first + step * below(count);
      while (std::find(picked.begin(), picked.begin() + i, value) != picked.begin() + i);
      picked[i] = value;
    }
    std::sort(picked.begin(), picked.end());
    return picked;
  }

private:
  std::mt19937_64 m_engine;
};

double squareGap(const Variant& v, int series)
{
  const double ra = grid::anodeRadius.toSI(v.ra);
  const double rc = grid::cathodeRadius.toSI(v.rc[series]);
  return (ra * ra - rc * rc) * (ra * ra - rc * rc);
}

bool isGoodVariant(const Variant& v)
{
  for (int k = 0; k + 1 < 3; ++k)
    if (v.ua[k + 1] < uaSpread * v.ua[k])
      return false;
  // Rc rising makes the slope fall.
  for (int n = 0; n + 1 < 3; ++n)
    if (squareGap(v, n) < slopeSpread * squareGap(v, n + 1))
      return false;
  const double em = modelChargeOverMass();
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k) {
      const DiodeParameters diode{ uaVolts(v, k),
                                   grid::anodeRadius.toSI(v.ra),
                                   grid::cathodeRadius.toSI(v.rc[n - 1]) };
      const double bcr = formulaCriticalInduction(diode, em);
      if (bcr < smallestBcr || bcr > largestBcr)
        return false;
    }
  return true;
}

} // namespace

QString normalisedIdentity(const QString& text)
{
  QString folded = text.normalized(QString::NormalizationForm_C).toCaseFolded();
  folded.replace(QChar(0x0451), QChar(0x0435)); // ё → е
  return folded.simplified();
}

QString normalisedCourseKey(const QString& courseKey)
{
  return courseKey.normalized(QString::NormalizationForm_C).trimmed();
}

QString keyFingerprint(const QString& courseKey)
{
  // Salted, so the fingerprint is not the plain hash of a key someone may have hashed elsewhere.
  const QByteArray hash = QCryptographicHash::hash(
    "magnetron course key\n" + normalisedCourseKey(courseKey).toUtf8(), QCryptographicHash::Sha256);
  return QString::fromLatin1(hash.left(4).toHex());
}

bool isKeyFingerprint(const QString& text)
{
  if (text.size() != 8)
    return false;
  return std::all_of(text.begin(), text.end(), [](QChar ch) {
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f');
  });
}

Variant variantFor(const QString& courseKey, const Student& student)
{
  // The unit separator keeps "a b" + "c" apart from "a" + "b c".
  const QByteArray identity =
    (normalisedIdentity(student.name) + QChar(0x1f) + normalisedIdentity(student.group)).toUtf8();
  const QByteArray digest = QMessageAuthenticationCode::hash(
    identity, normalisedCourseKey(courseKey).toUtf8(), QCryptographicHash::Sha256);
  std::uint64_t seed = 0;
  for (int i = 0; i < 8; ++i)
    seed = (seed << 8) | static_cast<unsigned char>(digest.at(i));
  Draw draw(seed);

  // About one draw in twenty passes; the bound is far beyond any seed's need, and the last draw
  // is kept rather than none should it ever be reached.
  Variant v;
  for (int attempt = 0; attempt < 100000; ++attempt) {
    v.ra = smallestRa + draw.below(largestRa - smallestRa + 1);
    const int largestRc = static_cast<int>(largestRcShare * v.ra);
    v.rc = draw.threeOf(grid::cathodeRadius.min, largestRc, 1);
    v.ua = draw.threeOf(smallestUa, largestUa, uaStep);
    if (isGoodVariant(v))
      break;
  }
  return v;
}

Assignment assignmentFor(const QString& courseKey, const Student& student)
{
  return { student, keyFingerprint(courseKey), variantFor(courseKey, student) };
}

bool isPossibleVariant(const Variant& v)
{
  if (v.ra < grid::anodeRadius.min || v.ra > grid::anodeRadius.max)
    return false;
  for (int i = 0; i < 3; ++i) {
    if (v.rc[i] < grid::cathodeRadius.min || v.rc[i] > grid::largestCathodeBelow(v.ra))
      return false;
    if (v.ua[i] < grid::anodeVoltage.min || v.ua[i] > grid::anodeVoltage.max)
      return false;
    for (int j = 0; j < i; ++j)
      if (v.rc[i] == v.rc[j] || v.ua[i] == v.ua[j])
        return false;
  }
  return true;
}

double raMillimetres(const Variant& v)
{
  return grid::anodeRadius.shown(v.ra);
}

double rcMillimetres(const Variant& v, int series)
{
  return grid::cathodeRadius.shown(v.rc.at(series - 1));
}

double uaVolts(const Variant& v, int measurement)
{
  return grid::anodeVoltage.toSI(v.ua.at(measurement - 1));
}

std::optional<double> variantCriticalInduction(const Variant& v, int series, int measurement)
{
  const DiodeParameters diode{ uaVolts(v, measurement),
                               grid::anodeRadius.toSI(v.ra),
                               grid::cathodeRadius.toSI(v.rc.at(series - 1)) };
  return modelCriticalInduction(diode);
}

VariantInductions variantCriticalInductions(const Variant& v)
{
  VariantInductions inductions;
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k)
      inductions[variantCell(n, k)] = variantCriticalInduction(v, n, k);
  return inductions;
}

TableCells assignedCells(const Variant& v, const QLocale& locale)
{
  TableCells cells;
  cells.raCells.setText(1, valueText(raMillimetres(v), locale));
  for (int n = 1; n <= 3; ++n) {
    cells.rcCells.setText(n, valueText(rcMillimetres(v, n), locale));
    for (int k = 1; k <= 3; ++k)
      cells.mainCells.setText(MeasurementTable::uaCell(n, k), valueText(uaVolts(v, k), locale));
  }
  return cells;
}
