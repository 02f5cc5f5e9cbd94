// SPDX-License-Identifier: MIT
#include "measure/resultswindow.h"

#include "measure/chartview.h"
#include "measure/spokentext.h"
#include "widgets/hints.h"
#include "widgets/keyboardfocus.h"
#include "widgets/seriescolours.h"
#include "widgets/spokenform.h"

#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

// Builds a dialog of results and fills it from a measurement table. The constructor creates the
// lasting widgets once and ends with rebuild(), which analyses the table into m_analysis and then
// runs the four show methods, each reading that shared result. They clear or replace what an
// earlier run left, so rebuild() may be called repeatedly. The table is held by reference: it must
// outlive the window, and its later changes appear only after another rebuild(). Labels filled
// here also get a spoken form, which has to be renewed whenever their text changes.
void describe(QWidget* widget, const QString& name, const QString& hint)
{
  widget->setAccessibleName(spokenText(name));
  setHint(widget, hint);
}

// The macro only marks the text for translation; rebuild() looks it up with tr(), so the context
// named here must remain the class's name. %1 is filled there with the text of the scale steps.
const char* const formulaText = QT_TRANSLATE_NOOP(
  "ResultsWindow",
  "e/m = 8·Ra²·k / (Ra² − Rc²)², где k — наклон прямой Ua = k·Bкр², проведённой через начало "
  "координат по методу наименьших квадратов: k = Σ(Bкр²·Ua) / Σ(Bкр⁴); Bкр в Тл, Ra и Rc в м. "
  "Погрешность e/m: uA — из стандартной ошибки наклона (разброс точек), uB — из шага шкал "
  "(%1; u = шаг/√12), суммарная uc = √(uA² + uB²). "
  "Среднее по рядам взвешено по 1/uc². "
  "На графике все ряды ложатся на одну прямую Ua = (e/m)·Bкр²·(Ra² − Rc²)²/(8·Ra²).");

// An axis from 0 to a little beyond `upper`, so that the last point is whole.
void setRange(QValueAxis* axis, double upper)
{
  // With nothing plotted `upper` is 0 and the axis falls back to 0..1, as a range of no width
  // cannot be drawn. An upper value of 6 gives 6.3, which applyNiceNumbers() may then widen to
  // reach a round tick.
  axis->setRange(0.0, upper > 0.0 ? upper * 1.05 : 1.0);
  axis->applyNiceNumbers();
}

// A note as the window shows it: a cell text it quotes may be of any length, so a long note loses
// its middle and a long unbroken run of characters is cut, leaving lines that can wrap.
QString shownNote(const QString& note)
{
  constexpr qsizetype longestNote = 160;
  constexpr qsizetype longestRun = 40;
  const QString ellipsis = QStringLiteral("…");
  QString shown = note;
  // A note of 200 characters keeps its first 100 and its last 60, so with the ellipsis it comes to
  // 161.
  if (shown.size() > longestNote)
    shown = shown.left(100) + ellipsis + shown.right(longestNote - 100);
  // Matches runs of 41 or more characters without a blank. It is applied after the shortening
  // above, because the ellipsis can join two pieces into a new long run.
  static const QRegularExpression run(QStringLiteral("\\S{%1,}").arg(longestRun + 1));
  QString result;
  // `from` is the end of the last run handled; the text between runs is copied unchanged.
  qsizetype from = 0;
  for (auto it = run.globalMatch(shown); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    const QString word = match.captured();
    result += shown.mid(from, match.capturedStart() - from);
    // 28 characters, the ellipsis and the last 11 make 40, just the longest run allowed.
    result += word.left(longestRun - 12) + ellipsis + word.right(11);
    from = match.capturedEnd();
  }
  // Adds what follows the last run, or the entire note when no run was too long.
  return result + shown.mid(from);
}

} // namespace

// The widgets are created without a parent and become the dialog's children when the layout takes
// them; the chart likewise owns the series and axes added to it. The member pointers are therefore
// plain references that need no delete.
ResultsWindow::ResultsWindow(const MeasurementTable& table, QWidget* parent)
  : QDialog(parent)
  , m_table(table)
{
  setObjectName(QStringLiteral("RESULTS_WINDOW"));
  setWindowTitle(tr("Результаты измерений"));

  m_formula = new FocusableText;
  m_formula->setObjectName(QStringLiteral("C_RESULTS_FORMULA"));
  m_formula->setWordWrap(true);
  describe(m_formula, tr("Формула"), tr("Как вычисляется e/m"));

  m_results = new QTableWidget(0, ColumnCount);
  m_results->setObjectName(QStringLiteral("C_RESULTS_TABLE"));
  const QStringList headers{
    tr("Ряд"),       tr("Rc, мм"),    tr("Наклон k, В/мТл²"), tr("e/m ± uc, Кл/кг"),
    tr("uA, Кл/кг"), tr("uB, Кл/кг"), tr("Отклонение, %")
  };
  // `headers` must have one text for each value of Column and in the same order, because the
  // enum's values are used as column indexes.
  for (int column = 0; column < ColumnCount; ++column) {
    auto* header = new QTableWidgetItem(headers.at(column));
    header->setData(Qt::AccessibleTextRole, spokenText(headers.at(column)));
    m_results->setHorizontalHeaderItem(column, header);
  }
  m_results->verticalHeader()->hide();
  m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_results->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_results->horizontalHeader()->setStretchLastSection(true);
  // No scroll bar is needed because showTable() fixes the height to hold all the rows.
  m_results->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  letTabLeave(m_results);
  describe(m_results,
           tr("Результаты по рядам"),
           tr("Наклон, e/m с суммарной погрешностью, её случайная и приборная части и "
              "отклонение от табличного значения для каждого полного ряда"));

  m_mean = new FocusableText;
  m_mean->setObjectName(QStringLiteral("C_RESULTS_MEAN"));
  m_mean->setWordWrap(true);
  QFont bold = m_mean->font();
  bold.setBold(true);
  m_mean->setFont(bold);
  describe(m_mean, tr("Среднее e/m"), tr("Среднее e/m по всем полным рядам"));

  m_uncertainty = new FocusableText;
  m_uncertainty->setObjectName(QStringLiteral("C_RESULTS_UNCERTAINTY"));
  m_uncertainty->setWordWrap(true);
  // Its text begins with its heading, "Погрешность e/m:": a caption would be heard twice.
  setHint(m_uncertainty,
          tr("Случайная, приборная, суммарная и расширенная погрешности среднего e/m и лежит "
             "ли табличное значение в пределах расширенной"));

  m_notes = new FocusableText;
  m_notes->setObjectName(QStringLiteral("C_RESULTS_NOTES"));
  m_notes->setWordWrap(true);
  describe(m_notes, tr("Замечания"), tr("Пропущенные ряды и ячейки, которые не удалось прочитать"));

  auto* chart = new QChart;
  chart->setTitle(tr("Ua от Bкр²·(Ra² − Rc²)²/(8·Ra²)"));
  chart->legend()->setAlignment(Qt::AlignBottom);
  // The axis labels then follow the chart's locale, which showChart() sets on each rebuild.
  chart->setLocalizeNumbers(true);
  m_axisX = new QValueAxis;
  m_axisX->setTitleText(tr("Bкр²·(Ra² − Rc²)²/(8·Ra²), 10⁻¹¹ Тл²·м²"));
  m_axisX->setLabelFormat(QStringLiteral("%.3g"));
  m_axisY = new QValueAxis;
  m_axisY->setTitleText(tr("Ua, В"));
  m_axisY->setLabelFormat(QStringLiteral("%.3g"));
  // The order matters from here on: a series can be attached to an axis only when both already
  // belong to the chart.
  chart->addAxis(m_axisX, Qt::AlignBottom);
  chart->addAxis(m_axisY, Qt::AlignLeft);

  // The line first, so that the points are drawn over it.
  m_line = new QLineSeries;
  m_line->setObjectName(QStringLiteral("RESULTS_FIT"));
  QPen linePen(Qt::black);
  linePen.setWidth(1);
  m_line->setPen(linePen);
  chart->addSeries(m_line);
  m_line->attachAxis(m_axisX);
  m_line->attachAxis(m_axisY);
  // Index 0 belongs to series 1, and so on; the names, colours, markers and m_points all share
  // this order.
  const std::array<const char*, MeasurementTable::seriesCount> names{ "RESULTS_RED",
                                                                      "RESULTS_GREEN",
                                                                      "RESULTS_BLUE" };
  for (std::size_t i = 0; i < m_points.size(); ++i) {
    auto* points = new QScatterSeries;
    points->setObjectName(QLatin1String(names[i]));
    points->setColor(seriesColours()[i]);
    points->setBorderColor(seriesColours()[i]);
    // Points of different series may coincide: a large circle, a smaller square inside it and
    // a small triangle on top leave each series visible.
    static const std::array<std::pair<QScatterSeries::MarkerShape, double>,
                            MeasurementTable::seriesCount>
      markers{ { { QScatterSeries::MarkerShapeCircle, 16.0 },
                 { QScatterSeries::MarkerShapeRectangle, 10.0 },
                 { QScatterSeries::MarkerShapeTriangle, 7.0 } } };
    points->setMarkerShape(markers[i].first);
    points->setMarkerSize(markers[i].second);
    chart->addSeries(points);
    points->attachAxis(m_axisX);
    points->attachAxis(m_axisY);
    m_points[i] = points;
  }

  m_chartView = new FocusChartView(chart);
  m_chartView->setObjectName(QStringLiteral("C_RESULTS_CHART"));
  m_chartView->setRenderHint(QPainter::Antialiasing);
  m_chartView->setMinimumSize(360, 300);
  describe(m_chartView,
           tr("График Ua от приведённого Bкр²"),
           tr("При верных измерениях точки всех рядов лежат на одной прямой с "
              "наклоном e/m"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
  buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("C_RESULTS_CLOSE"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // The chart takes whatever room the texts leave.
  // The result comes first, on screen and in the Tab order; how it was had comes after it.
  auto* layout = new QVBoxLayout(this);
  // This order serves both the layout and the Tab chain, so moving a part here moves it in both.
  const std::array<QWidget*, 7> parts{ m_mean,    m_uncertainty, m_results, m_notes,
                                       m_formula, m_chartView,   buttons };
  for (QWidget* part : parts)
    layout->addWidget(part, part == m_chartView ? 1 : 0);
  // Links the pairs 0-1 to 4-5 and so stops at the chart. The button box is left out, and the next
  // call links the chart to the Close button inside it.
  for (std::size_t i = 1; i + 1 < parts.size(); ++i)
    QWidget::setTabOrder(parts[i - 1], parts[i]);
  QWidget::setTabOrder(m_chartView, buttons->button(QDialogButtonBox::Close));
  // Each side is limited on its own: with 1366 by 700 available the window opens at 760 by 700.
  resize(QSize(760, 720).boundedTo(screen()->availableGeometry().size()));

  // Comes last because the show methods use the widgets, axes and series made above without
  // testing for null.
  rebuild();
}

void ResultsWindow::rebuild()
{
  // Must come before the show methods, which read m_analysis and do not analyse the table
  // themselves.
  m_analysis = analyseTable(m_table, locale());
  // Set on each rebuild and not once in the constructor, since the steps are written in the
  // window's current locale.
  m_formula->setText(tr(formulaText).arg(stepsText(ReadingSteps{}, locale())));
  setSpokenForm(m_formula, spokenText(m_formula->text()));
  showTable();
  showMean();
  showNotes();
  showChart();
}

void ResultsWindow::showTable()
{
  const QLocale loc = locale();
  // Going through 0 rows deletes the items of the previous rebuild before new rows are made.
  m_results->setRowCount(0);
  m_results->setRowCount(static_cast<int>(m_analysis.fits.size()));
  int row = 0;
  // Series are numbered from 1 and colours from 0, so series 1 takes colour 0. Rc is turned from
  // metres to millimetres, 0.04 becoming 40, and the deviation from a fraction to percent, 0.0123
  // becoming 1.23. A fit without a slope error shows a dash for uA.
  for (const SeriesFit& fit : m_analysis.fits) {
    // Captures `row` by reference, so each call fills the row the loop has reached. The table
    // takes ownership of the item; the pointer is returned only for further styling, as with the
    // colour of the series number.
    auto set = [&](int column, const QString& text) {
      auto* item = new QTableWidgetItem(text);
      item->setData(Qt::AccessibleTextRole, spokenText(text));
      item->setTextAlignment(Qt::AlignCenter);
      m_results->setItem(row, column, item);
      return item;
    };
    set(SeriesColumn, QString::number(fit.series))
      ->setForeground(seriesColours().at(static_cast<std::size_t>(fit.series - 1)));
    set(RcColumn, loc.toString(fit.rc * 1e3, 'g', 6));
    set(SlopeColumn, slopeText(fit, loc));
    set(ChargeOverMassColumn, formatWithError(fit.chargeOverMass, fit.combinedError(), loc));
    set(TypeAColumn,
        fit.chargeOverMassError ? formatPart(*fit.chargeOverMassError, fit.chargeOverMass, loc)
                                : QStringLiteral("—"));
    set(TypeBColumn, formatPart(fit.readingError.total(), fit.chargeOverMass, loc));
    set(DeviationColumn, loc.toString(fit.deviation * 100.0, 'f', 2));
    ++row;
  }
  // Three rows at most: the table takes just their room and leaves the rest to the chart.
  int height = m_results->horizontalHeader()->sizeHint().height() + 2 * m_results->frameWidth();
  for (int r = 0; r < m_results->rowCount(); ++r)
    height += m_results->rowHeight(r);
  // Set again on each rebuild, as the number of rows may have changed. With no fits only the
  // header and the frame remain.
  m_results->setFixedHeight(height);
}

void ResultsWindow::showMean()
{
  const QLocale loc = locale();
  const auto& mean = m_analysis.mean;
  // Without a mean there is no uncertainty to report, so that label is emptied and hidden. The
  // early return keeps the code below from reading an empty optional.
  if (!mean) {
    m_mean->setText(tr("Нет ни одного полного ряда: e/m не вычислено."));
    setSpokenForm(m_mean, spokenText(m_mean->text()));
    m_uncertainty->clear();
    m_uncertainty->hide();
    return;
  }
  // Russian needs a separate form for one series; the other form fits both 2 and 3.
  const QString over = mean->count == 1 ? tr("по 1 ряду") : tr("по %1 рядам").arg(mean->count);
  const QString kind = mean->weighted
                         ? tr("Среднее взвешенное (веса 1/uc²) %1").arg(over)
                         : tr("Среднее арифметическое %1 (разброс точек одного из рядов не "
                              "оценить: они лежат точно на прямой)")
                             .arg(over);
  // All four values go in with one arg() call, so text already inserted is not searched again for
  // place markers.
  m_mean->setText(tr("%1: e/m = %2 Кл/кг; отклонение от %3 Кл/кг: %4 %")
                    .arg(kind,
                         formatWithError(mean->value, mean->combinedError(), loc),
                         referenceText(loc),
                         loc.toString(mean->deviation * 100.0, 'f', 2)));
  setSpokenForm(m_mean, spokenText(m_mean->text()));
  // The same two texts are joined by a line break on screen and by a space in the spoken form.
  m_uncertainty->setText(uncertaintyText(*mean, loc) + QLatin1Char('\n') + verdictText(*mean, loc));
  setSpokenForm(
    m_uncertainty,
    spokenText(uncertaintyText(*mean, loc) + QLatin1Char(' ') + verdictText(*mean, loc)));
  // Undoes the hide() of an earlier rebuild that found no complete series.
  m_uncertainty->show();
}

void ResultsWindow::showNotes()
{
  // Works on a copy, so analysis() still returns the problems at full length.
  QStringList notes = m_analysis.problems;
  for (const SkippedSeries& skipped : m_analysis.skipped)
    notes << skipped.reason;
  // Each note a sentence of its own, on a line of its own: a screen reader stops after each.
  static const QRegularExpression stopped(QStringLiteral("[.!?…]$"));
  for (QString& note : notes) {
    // Shortening keeps the end of a note, so a closing stop survives it and no second one is
    // added.
    note = shownNote(note);
    if (!note.contains(stopped))
      note += QLatin1Char('.');
  }
  // No heading in the text: the label's name is the heading, and a screen reader says both.
  m_notes->setText(notes.isEmpty() ? tr("Замечаний нет.") : notes.join('\n'));
  setSpokenForm(m_notes, spokenText(notes.join(QLatin1Char(' '))));
}

void ResultsWindow::showChart()
{
  const QLocale loc = locale();
  m_chartView->chart()->setLocale(loc);
  // Both maxima start at 0 because the axes do; they grow with the points and then with the line.
  double xMax = 0.0;
  double yMax = 0.0;
  // Every series is reset, not just the fitted ones, so a series that has dropped out of the fits
  // keeps neither old points nor its Rc in the name.
  for (std::size_t i = 0; i < m_points.size(); ++i) {
    m_points[i]->clear();
    m_points[i]->setName(tr("Ряд %1").arg(i + 1));
  }
  for (const SeriesFit& fit : m_analysis.fits) {
    QScatterSeries* points = m_points.at(static_cast<std::size_t>(fit.series - 1));
    points->setName(
      tr("Ряд %1, Rc = %2 мм").arg(fit.series).arg(loc.toString(fit.rc * 1e3, 'g', 6)));
    for (const Measurement& m : fit.points) {
      // A reduced value of 3e-11 T²·m² is plotted at 3, which keeps the axis labels short; the
      // axis title carries the factor.
      const double x = fit.reducedX(m) / chartXUnit;
      points->append(x, m.ua);
      xMax = std::max(xMax, x);
      yMax = std::max(yMax, m.ua);
    }
  }
  m_line->clear();
  if (m_analysis.mean) {
    // For e/m = 1.76e11 the slope is 1.76. With the last point at x = 5 the line runs from the
    // origin to 5.25 and reaches 9.24 V.
    const double slope = m_analysis.mean->value * chartXUnit; // V per chart unit
    const double end = xMax * 1.05;
    m_line->append(0.0, 0.0);
    m_line->append(end, slope * end);
    // The end of the line may lie above the highest point, so it counts towards the y range too.
    yMax = std::max(yMax, slope * end);
    m_line->setName(
      tr("e/m = %1 Кл/кг").arg(formatWithError(m_analysis.mean->value, std::nullopt, loc)));
  } else {
    m_line->setName(tr("e/m не вычислено"));
  }
  // Only series with points, and the line when there is one, are listed in the legend.
  QChart* chart = m_chartView->chart();
  // The series stay in the chart even when empty; only their legend entries are hidden, and a
  // later rebuild can bring them back.
  for (QScatterSeries* points : m_points)
    for (QLegendMarker* marker : chart->legend()->markers(points))
      marker->setVisible(points->count() > 0);
  for (QLegendMarker* marker : chart->legend()->markers(m_line))
    marker->setVisible(m_line->count() > 0);
  // Done last, when points and line have both been counted. The factor of 1.05 in setRange()
  // matches the end of the line, so the line fits the x range.
  setRange(m_axisX, xMax);
  setRange(m_axisY, yMax);
}
