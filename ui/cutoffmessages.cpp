// SPDX-License-Identifier: MIT
#include "ui/cutoffmessages.h"

#include <QLocale>

namespace {

// Puts the cut-off model's outcomes into words for the window: a rejected measured file, settings
// that make no curve, and a finished fit. The three static functions keep no state and do not call
// one another; each chooses its sentence by a code or flag in its argument and fills in the
// numbers. Lengths in metres and inductions in tesla are multiplied by 1e3 on the way, to read as
// mm and mT. plain() gives up to six significant digits with the default locale's decimal sign, so
// 0.25 T × 1e3 reads 250.
QString plain(double value)
{
  return QLocale().toString(value, 'g', 6);
}

} // namespace

// The kind decides which other fields of p are read, so they must be filled to match: FieldCount
// needs line and count, NotANumber needs line, field and text. The switch has no default; a kind
// without a case ends at the raw p.text.
QString CutoffMessages::measuredProblem(const CutoffCsvProblem& p)
{
  switch (p.kind) {
    case CutoffCsvProblem::Unreadable:
      return tr("не удаётся прочитать: %1").arg(p.text);
    case CutoffCsvProblem::Ambiguous:
      return tr("строка %1: поля не разделить: при десятичной запятой разделяйте "
                "поля знаком \";\"")
        .arg(p.line);
    case CutoffCsvProblem::FieldCount:
      return tr("строка %1: полей %2, нужно 2 (ток катушки или B, затем анодный "
                "ток)")
        .arg(p.line)
        .arg(p.count);
    // The text goes in last because each chained arg() fills the lowest-numbered marker left: a
    // text such as "%1" put in earlier would swallow the next value.
    case CutoffCsvProblem::NotANumber:
      return tr("строка %1, поле %2: \"%3\" — не число").arg(p.line).arg(p.field).arg(p.text);
    case CutoffCsvProblem::Negative:
      return tr("строка %1, поле %2: %3 меньше нуля").arg(p.line).arg(p.field).arg(p.text);
    case CutoffCsvProblem::TooFewPoints:
      return tr("точек %1, нужно не меньше %2").arg(p.count).arg(cutoffCsvMinimumPoints);
    // p.text is matched by its English prefix, so rewording it at its source would silently lead
    // to the last, general wording.
    case CutoffCsvProblem::NotUtf8:
      return tr("не текст UTF-8 (%1): сохраните файл как UTF-8 или простой CSV")
        .arg(p.text.startsWith(QStringLiteral("UTF-16")) ? QStringLiteral("UTF-16")
             : p.text.startsWith(QStringLiteral("zero")) ? tr("нулевые байты, как в UTF-16")
                                                         : tr("байты не UTF-8"));
    case CutoffCsvProblem::NoCurrent:
      return tr("анодный ток всюду равен нулю");
    case CutoffCsvProblem::Reversed:
      return tr("анодный ток отрицателен: не подключён ли амперметр наоборот?");
    case CutoffCsvProblem::Rising:
      return tr("анодный ток растёт с B: сбросовая характеристика начинается с насыщения и "
                "спадает");
    case CutoffCsvProblem::NoFall:
      return tr("ток не спадает ниже половины тока насыщения");
    // Here count serves as a sign: above 0 means a thousand times more, otherwise less. The prefix
    // of p.text names the suspected unit, and a text matching none of the three is reported as
    // tesla instead of mT.
    case CutoffCsvProblem::UnitOff:
      return tr("ток спадает до половины при %1 по первому столбцу — в тысячу раз %2, чем "
                "допускают Ra, Rc, Ua и катушка (около %3): не в других ли единицах столбец "
                "(%4)?")
        .arg(QLocale().toString(p.value, 'g', 4))
        .arg(p.count > 0 ? tr("больше") : tr("меньше"))
        .arg(QLocale().toString(p.expected, 'g', 3))
        .arg(p.text.startsWith(QStringLiteral("mA"))   ? tr("мА вместо А")
             : p.text.startsWith(QStringLiteral("kA")) ? tr("кА вместо А")
             : p.text.startsWith(QStringLiteral("µT")) ? tr("мкТл вместо мТл")
                                                       : tr("Тл вместо мТл"));
    case CutoffCsvProblem::BeyondRange:
      return tr("строка %1, поле 1: %2 — далеко за пределами B, какие выдерживает лампа "
                "(выше %3 мТл)")
        .arg(p.line)
        .arg(p.text)
        .arg(plain(measuredInductionLimit * 1e3));
  }
  return p.text;
}

// Mind the units: room is printed as it comes, already in mm, while the tube's lengths are in
// metres and are scaled here. Settings without a tube print 0 instead of being dereferenced.
QString CutoffMessages::fault(const CutoffError& error, const CutoffSettings& settings, double room)
{
  switch (error.fault()) {
    case CutoffFault::CathodeTouchesAnode:
      return tr("Катод задевает анод: смещение с учётом наклона должно "
                "быть меньше Ra − Rc = %1 мм.")
        .arg(plain(room));
    case CutoffFault::AnodeLongerThanCoil:
      return tr("Анод длиннее катушки: длина анода (%1 мм) должна быть не больше длины "
                "катушки (%2 мм).")
        .arg(plain(settings.tube ? settings.tube->anodeLength * 1e3 : 0.0))
        .arg(plain(settings.tube ? settings.tube->coil.length * 1e3 : 0.0));
    case CutoffFault::BeyondRange:
      return tr("Спад тока лежит дальше %1 мТл: катод слишком близко к аноду или Ua слишком "
                "велико.")
        .arg(plain(cutoffInductionLimit * 1e3));
    default:
      return tr("Для этих параметров установки кривую построить нельзя.");
  }
}

// Builds the text line by line: fitted values, verdict, e/m by each method, its error, then a note
// for each curve that has no plateau readings.
QString CutoffMessages::fitSummary(const CutoffFitResult& r,
                                   const std::vector<MeasuredCutoff>& measured,
                                   double anodeLength)
{
  const FitVerdict& v = r.verdict;
  // Prints in units of 10¹¹ C/kg, so 1.7588e11 gives 1.759 in the locale's form. Zero, negative
  // and NaN values fail the test and become a dash; the errors below pass through it too.
  auto em = [&](double value) {
    return value > 0 ? QLocale().toString(value / 1e11, 'f', 3) : QStringLiteral("—");
  };
  // A value with its uncertainty, or said to be undetermined.
  auto withError = [](double value, const FittedError& e, int decimals) {
    return QLocale().toString(value, 'f', decimals) +
           (e.determined ? QStringLiteral(" ± ") + QLocale().toString(e.error, 'f', decimals)
                         : tr(" (не определяется)"));
  };
  // Value and error must be scaled together, hence the rebuilt FittedError: 2.5e-4 m ± 1e-5 m
  // becomes 0.250 ± 0.010 mm. The determined flag has to be carried over, or the error's wording
  // would be lost.
  QString text =
    tr("Подгонка: δ = %1 мм, Δδ = %2 мм, T = %3 K; СКО точек %4 % от B0.")
      .arg(withError(r.eccentricity * 1e3,
                     { r.eccentricityError.error * 1e3, r.eccentricityError.determined },
                     3),
           withError(r.tilt * 1e3, { r.tiltError.error * 1e3, r.tiltError.determined }, 3),
           withError(r.temperature, r.temperatureError, 0),
           QLocale().toString(r.rmsOfB0 * 100, 'f', 2));
  if (v.good()) {
    text += '\n' + tr("Подгонка хорошая: точки ложатся на кривую лампы в пределах их разброса.");
  } else {
    QStringList reasons;
    if (v.misfit)
      reasons << tr("СКО %1 % от B0 при разбросе точек %2 %")
                   .arg(QLocale().toString(r.rmsOfB0 * 100, 'f', 2),
                        QLocale().toString(v.scatterOfB0 * 100, 'f', 2));
    // A parameter other than Offset and Temperature is worded as the B scale, so a new
    // FitParameter needs its own branch. The limits quoted are literals in the text and must be
    // changed along with the fit's bounds.
    for (FitParameter p : v.atBounds)
      reasons << (p == FitParameter::Offset ? tr("смещение катода у края анода на пределе")
                  : p == FitParameter::Temperature ? tr("температура на пределе (300 или 3000 K)")
                                                   : tr("масштаб B на пределе (0,5 или 2)"));
    if (v.beyondRange > 0)
      reasons << tr("точек за пределами B модели (до %1 мТл): %2")
                   .arg(plain(cutoffInductionLimit * 1e3))
                   .arg(v.beyondRange);
    text += '\n' + tr("Подгонка плохая (%1): модель не воспроизводит эти кривые, e/m ненадёжно.")
                     .arg(reasons.join(QStringLiteral("; ")));
  }
  // The order of byCriterion is fixed by this sentence: steepest point, tangent, half current,
  // quarter current. Both wordings share one list of arguments, so their markers must stay in the
  // same order.
  text += '\n' + (v.good() ? tr("e/m, 10¹¹ Кл/кг: по подгонке %1; крутизна %2; касательная %3; "
                                "1/2 тока %4; 1/4 тока %5.")
                           : tr("e/m, 10¹¹ Кл/кг (ненадёжно): по подгонке %1; крутизна %2; "
                                "касательная %3; 1/2 тока %4; 1/4 тока %5."))
                   .arg(em(r.chargeOverMass),
                        em(r.byCriterion[0]),
                        em(r.byCriterion[1]),
                        em(r.byCriterion[2]),
                        em(r.byCriterion[3]));
  // The flag comes from the fit's own error, but the number printed is chargeOverMassError, of
  // which the text gives the anode length's part separately.
  text += '\n' + (r.fitChargeOverMassError.determined
                    ? tr("Погрешность e/m по подгонке ±%1 · 10¹¹ Кл/кг, в том числе ±%2 от длины "
                         "анода: её %3 мм приняты, а не подобраны, и известны до %4 %.")
                        .arg(em(r.chargeOverMassError), em(r.anodeLengthChargeOverMassError))
                        .arg(QLocale().toString(anodeLength * 1e3, 'g', 4))
                        .arg(assumedAnodeLengthSpread * 100)
                    : tr("Погрешность e/m по подгонке не определяется."));
  for (std::size_t i = 0; i < measured.size(); ++i)
    if (measured[i].plateauReadings == 0)
      text += '\n' + tr("Кривая при Ua = %1 В нормирована на первое показание: до спада нет "
                        "показаний в пределах 10 % от наибольшего.")
                       .arg(plain(measured[i].Ua));
  return text;
}
