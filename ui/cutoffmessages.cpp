// SPDX-License-Identifier: MIT
#include "ui/cutoffmessages.h"

#include <QLocale>

namespace {

QString plain(double value)
{
  return QLocale().toString(value, 'g', 6);
}

} // namespace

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
    case CutoffCsvProblem::NotANumber:
      return tr("строка %1, поле %2: \"%3\" — не число").arg(p.line).arg(p.field).arg(p.text);
    case CutoffCsvProblem::Negative:
      return tr("строка %1, поле %2: %3 меньше нуля").arg(p.line).arg(p.field).arg(p.text);
    case CutoffCsvProblem::TooFewPoints:
      return tr("точек %1, нужно не меньше %2").arg(p.count).arg(cutoffCsvMinimumPoints);
    case CutoffCsvProblem::NoCurrent:
      return tr("анодный ток всюду равен нулю");
    case CutoffCsvProblem::Reversed:
      return tr("анодный ток отрицателен: не подключён ли амперметр наоборот?");
    case CutoffCsvProblem::Rising:
      return tr("анодный ток растёт с B: сбросовая характеристика начинается с насыщения и "
                "спадает");
    case CutoffCsvProblem::NoFall:
      return tr("ток не спадает ниже половины тока насыщения");
    case CutoffCsvProblem::BeyondRange:
      return tr("строка %1, поле 1: %2 — далеко за пределами B, какие выдерживает лампа "
                "(выше %3 мТл)")
        .arg(p.line)
        .arg(p.text)
        .arg(plain(measuredInductionLimit * 1e3));
  }
  return p.text;
}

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
