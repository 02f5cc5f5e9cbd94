// SPDX-License-Identifier: MIT
#include "ui/cutoffspeech.h"

#include "measure/spokentext.h"
#include "ui/announcer.h"
#include "ui/cutoffdialog.h"
#include "ui/cutoffplot.h"
#include "widgets/spokenform.h"

#include <QAbstractSeries>
#include <QAccessible>
#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QValueAxis>
#include <QXYSeries>

#include <optional>

namespace {

// The fraction of the plateau below which the current counts as falling.
constexpr double plateauEnd = 0.95;

// The first x at which the curve, walked from small x, falls below `level`: interpolated
// between the two points around the crossing.
std::optional<double> fallsBelow(const QList<QPointF>& curve, double level)
{
  // Walks neighbouring pairs, so a curve of fewer than two points has no crossing to find. Only
  // the first fall counts: a later rise and second fall are not looked at.
  for (qsizetype i = 1; i < curve.size(); ++i) {
    const QPointF a = curve[i - 1];
    const QPointF b = curve[i];
    // The first point may lie on the level, the second must lie below it, so the difference
    // divided by is above zero. With (10; 1.0), (12; 0.6) and level 0.95 the crossing is 10 + 2 ·
    // 0.05 / 0.4 = 10.25.
    if (a.y() >= level && b.y() < level)
      return a.x() + (b.x() - a.x()) * (a.y() - level) / (a.y() - b.y());
  }
  return std::nullopt;
}

// Finds a series by its object name, not by its place in the chart. A missing series gives an
// empty list, which curveWords takes as nothing to tell.
QList<QPointF> pointsOf(const QChart* chart, const char* name)
{
  for (QAbstractSeries* series : chart->series())
    if (series->objectName() == QLatin1String(name))
      if (const auto* xy = qobject_cast<const QXYSeries*>(series))
        return xy->points();
  return {};
}

} // namespace

// Each widget is looked up by object name and skipped when absent, so renaming one in the dialog
// silences it here without an error.
CutoffSpeech::CutoffSpeech(CutoffDialog* dialog)
  : QObject(dialog)
  , m_dialog(dialog)
  , m_announcer(new Announcer(dialog))
{
  // The fit's result is reached by Tab only once there is one.
  if (auto* fit = dialog->findChild<QLabel*>(QStringLiteral("L_CUTOFF_FIT")))
    fit->setFocusPolicy(Qt::NoFocus);
  // Orca speaks the axis list by its label alone: the value goes with it as its description,
  // and a change is said.
  if (auto* axis = dialog->findChild<QComboBox*>(QStringLiteral("C_CUTOFF_AXIS"))) {
    // The signal below comes only with a change, so the value already chosen is described by hand.
    axis->setAccessibleDescription(axis->currentText());
    connect(axis, &QComboBox::currentTextChanged, this, [this, axis](const QString& value) {
      axis->setAccessibleDescription(value);
      // Both texts are put in by one call of arg, so a percent sign with a digit inside the name
      // is not taken for a place to fill.
      m_announcer->say(tr("%1: %2").arg(axis->accessibleName(), value));
    });
  }
  // Done here for the text the label already has, and again at each sweep's end, when the text may
  // be new.
  speakSeriesUnit();
  if (auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("C_CUTOFF_SERIES_TABLE")))
    table->setAccessibleName(spokenText(table->accessibleName()));
  connect(dialog, &CutoffDialog::sweepEnded, this, &CutoffSpeech::sweepEnded);
  connect(dialog, &CutoffDialog::fitEnded, this, &CutoffSpeech::fitEnded);
}

QString CutoffSpeech::lastSaid() const
{
  return m_announcer->lastSaid();
}

// Works on its arguments alone, so it needs no dialog. For a curve through (0; 1), (10; 1), (20;
// 0) in B and мТл it finds the plateau's end at 10.5, the half at 15 and the quarter at 17.5.
QString CutoffSpeech::curveWords(const QList<QPointF>& curve,
                                 const QList<QPointF>& measured,
                                 const QString& quantity,
                                 const QString& unit,
                                 const QLocale& locale)
{
  // Three significant digits, with the decimal sign of the locale given.
  const auto value = [&](double x) {
    return tr("%1 ≈ %2 %3").arg(quantity, locale.toString(x, 'g', 3), unit);
  };
  QStringList parts;
  if (!curve.isEmpty()) {
    const std::optional<double> plateau = fallsBelow(curve, plateauEnd);
    const std::optional<double> half = fallsBelow(curve, 0.5);
    const std::optional<double> quarter = fallsBelow(curve, 0.25);
    parts << (plateau ? tr("Ток держится на плато до %1").arg(value(*plateau))
                      : tr("Ток держится на плато до конца кривой"));
    parts << (half ? tr("спадает до половины при %1").arg(value(*half))
                   : tr("до половины не спадает"));
    // The quarter is mentioned only after a half was found: for a curve that stays above the half,
    // a second "does not fall" would add nothing.
    if (half)
      parts << (quarter ? tr("до четверти при %1").arg(value(*quarter))
                        : tr("до четверти не спадает"));
  }
  // Counted even without a curve: the sentence is then this phrase alone.
  if (!measured.isEmpty())
    parts << tr("измеренных точек: %1").arg(measured.size());
  // With no parts the result is empty rather than a lone full stop, and the callers drop it from
  // their message.
  return parts.isEmpty() ? QString() : parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

// Does two jobs for the ends of sweeps and fits: renews the plot's description and hands back the
// same words for the announcement. They come back without spokenText, because the callers apply it
// to the whole message.
QString CutoffSpeech::describeCurve()
{
  auto* plot = m_dialog->findChild<CutoffPlot*>();
  if (!plot)
    return {};
  QChart* chart = plot->chart();
  // A chart without a horizontal axis gives a null pointer here, which the cast passes on. The
  // quantity then falls back to "B" and the unit stays empty.
  const auto* axis = qobject_cast<const QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
  // The axis title is "B, мТл" or "I, А": the quantity and its unit.
  const QStringList title = axis ? axis->titleText().split(QStringLiteral(", ")) : QStringList();
  // "B, мТл" has been split at the comma and space into "B" and "мТл". A title without that
  // separator is all quantity, with an empty unit.
  const QString words = curveWords(pointsOf(chart, "CUTOFF_SERIES"),
                                   pointsOf(chart, "MEASURED_SERIES"),
                                   title.value(0, QStringLiteral("B")),
                                   title.value(1),
                                   QLocale());
  if (!words.isEmpty()) {
    plot->setAccessibleDescription(spokenText(words));
    QAccessibleEvent changed(plot, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
  }
  return words;
}

void CutoffSpeech::giveCellsTheirUnit()
{
  auto* table = m_dialog->findChild<QTableWidget*>(QStringLiteral("C_CUTOFF_SERIES_TABLE"));
  if (!table)
    return;
  // The unit stands above the table, "e/m, 10¹¹ Кл/кг": a cell alone would be a bare number.
  const QString unit = tr("·10¹¹ Кл/кг");
  // Column 0 gets no unit. Cells never filled have no item, and those without a digit, such as a
  // dash, are left as they are. The unit goes into the accessible role while the source is the
  // shown text, so repeating this after every sweep does not pile up units.
  for (int row = 0; row < table->rowCount(); ++row)
    for (int column = 1; column < table->columnCount(); ++column)
      if (QTableWidgetItem* item = table->item(row, column);
          item && item->text().contains(QRegularExpression(QStringLiteral("\\d"))))
        item->setData(Qt::AccessibleTextRole, spokenText(item->text() + unit));
}

// Keeps the order of the names given; a label that is missing or empty leaves no gap between the
// separators. Line breaks inside a label become single spaces.
QString CutoffSpeech::labelTexts(std::initializer_list<const char*> names) const
{
  QStringList texts;
  for (const char* name : names)
    if (const auto* label = m_dialog->findChild<QLabel*>(QLatin1String(name));
        label && !label->text().isEmpty())
      texts << label->text().simplified();
  return texts.join(QStringLiteral("; "));
}

void CutoffSpeech::speakSeriesUnit()
{
  // Its text changes only with a new row, before a sweep's end.
  if (auto* unit = m_dialog->findChild<QLabel*>(QStringLiteral("L_CUTOFF_SERIES_UNIT")))
    setSpokenForm(unit, spokenText(unit->text()));
}

// A sweep that did not complete is announced by its status and curve only, without the heading and
// the list of Bкр values.
void CutoffSpeech::sweepEnded(bool completed)
{
  speakSeriesUnit();
  giveCellsTheirUnit();
  const QString curve = describeCurve();
  QStringList said;
  if (completed) {
    said << tr("Расчёт закончен.")
         << tr("Bкр: %1.")
              .arg(labelTexts({ "L_CUTOFF_STEEPEST",
                                "L_CUTOFF_TANGENT",
                                "L_CUTOFF_HALF",
                                "L_CUTOFF_QUARTER",
                                "L_CUTOFF_FORMULA" }));
  }
  said << labelTexts({ "L_CUTOFF_STATUS" }) << curve;
  // A null string equals an empty one here, so this drops each part that had nothing to say, and
  // the join leaves no double spaces.
  said.removeAll(QString());
  m_announcer->say(spokenText(said.join(QLatin1Char(' '))));
}

// Runs the same way as sweepEnded, but also decides whether the fit's label takes focus: with a
// text it can be reached by Tab, and once emptied it is passed over again.
void CutoffSpeech::fitEnded(bool completed)
{
  const QString curve = describeCurve();
  if (auto* fit = m_dialog->findChild<QLabel*>(QStringLiteral("L_CUTOFF_FIT")))
    fit->setFocusPolicy(fit->text().isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
  QStringList said;
  if (completed)
    said << tr("Подгонка закончена.") << labelTexts({ "L_CUTOFF_FIT" });
  said << labelTexts({ "L_CUTOFF_STATUS" }) << curve;
  said.removeAll(QString());
  // Everything goes out as one message, in the order result, status, curve.
  m_announcer->say(spokenText(said.join(QLatin1Char(' '))));
}
