// SPDX-License-Identifier: MIT
#include "measure/cellgrid.h"
#include "measure/chartview.h"
#include "measure/tablepanel.h"

#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include <cmath>
#include <memory>
#include <tuple>

// QtCore's table of object hooks, the one debugging tools use to follow every QObject.
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace {

// Objects made and not yet destroyed while the hooks below are in place.
QSet<QObject*>* liveObjects = nullptr;
constexpr int addObjectHook = 3;
constexpr int removeObjectHook = 4;

void objectAdded(QObject* object)
{
  liveObjects->insert(object);
}

void objectRemoved(QObject* object)
{
  liveObjects->remove(object);
}

// What the main window provides around the table: the chart and the parameter texts. It counts
// the Escape presses the panel passes on to its window: the window's own guard (an open cell
// editor keeps Escape) is tested with the window itself.
struct Window : QObject
{
  // The table outlives the widgets: an editor still open when they go writes its text back.
  MeasurementTable table;
  ParameterTexts parameters{ "6", "3", "1,6", "1,13" };
  QWidget widget;
  UaChart* chart = nullptr;
  MeasurementPanel* panel = nullptr;
  int closeRequests = 0;

  Window()
  {
    widget.resize(660, 520);
    chart = new UaChart(&widget);
    chart->setObjectName(QStringLiteral("C_CHART"));
    chart->setGeometry(320, 0, 305, 305);
    panel = new MeasurementPanel(
      table, [this] { return parameters; }, &widget);
    // As the main window shows it.
    QObject::connect(panel, &MeasurementPanel::chartChanged, chart, [this](const ChartData& data) {
      chart->show(data);
    });
    panel->move(10, 303);
    panel->startUp();
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* object, QEvent* event) override
  {
    if (object == &widget && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
      ++closeRequests;
    return QObject::eventFilter(object, event);
  }

  template<typename T = QWidget>
  T* child(const char* name) const
  {
    return widget.findChild<T*>(QLatin1String(name));
  }
  CellGrid* grid(const char* name) const { return child<CellGrid>(name); }

  // Shown and holding the keyboard, on any platform: X11 gives the focus only to a mapped window.
  bool showActive()
  {
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
      return false;
    widget.activateWindow();
    return QTest::qWaitForWindowActive(&widget);
  }
};

// Colour of a cell away from its text and frame.
QColor cellColour(CellGrid* grid, int column, int row)
{
  const QRect rect = grid->visualRect(grid->model()->index(row, column));
  return grid->viewport()->grab().toImage().pixelColor(rect.topLeft() + QPoint(2, 2));
}

bool isFramed(CellGrid* grid, int column, int row)
{
  const QRect rect = grid->visualRect(grid->model()->index(row, column));
  const QImage image = grid->viewport()->grab().toImage();
  return image.pixelColor(rect.topLeft()) == Qt::black &&
         image.pixelColor(rect.bottomRight()) == Qt::black;
}

void clickCell(CellGrid* grid, int column, int row)
{
  const QRect rect = grid->visualRect(grid->model()->index(row, column));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
}

// Typed keys go where the keyboard focus is, the open cell editor included.
void typeKeys(const QString& keys)
{
  for (QChar ch : keys)
    QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}

void pressKey(Qt::Key key)
{
  QTest::keyClick(QApplication::focusWidget(), key);
}

const QColor silver(192, 192, 192);
const QColor lightRed(240, 160, 160);

} // namespace

class TestMeasurementPanel : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void cleanup();

  void controlsStandWhereTheyBelong();
  void fillButtons_data();
  void fillButtons();
  void startUpShapesTheGridsAndColoursTheCells();
  void focusFrameFollowsTheSharedSelection();
  void typedKeysAreFilteredAndStored();
  void escapeCancelsTheEditAndKeepsTheWindow();
  void graphBuildsTheChartOrReportsTheBadText();
  void chartKeepsItsLookAndSurvivesExtremeValues();
  void chartLeavesNoObjectBehind();
  void headerCellsArePartedByLines();

private:
  std::unique_ptr<Window> m_window;
};

void TestMeasurementPanel::initTestCase()
{
  QLocale::setDefault(QLocale(QLocale::Russian));
}

void TestMeasurementPanel::init()
{
  m_window = std::make_unique<Window>();
}

void TestMeasurementPanel::cleanup()
{
  m_window.reset();
}

void TestMeasurementPanel::controlsStandWhereTheyBelong()
{
  Window& w = *m_window;
  QCOMPARE(w.panel->size(), QSize(625, 201));
  QCOMPARE(w.grid("C_GRID2")->geometry(), QRect(1, 17, 62, 176));
  QCOMPARE(w.grid("C_GRID1")->geometry(), QRect(62, 17, 62, 176));
  QCOMPARE(w.grid("C_GRID")->geometry(), QRect(123, 17, 245, 176));
  QCOMPARE(w.grid("C_GRID")->accessibleName(), QStringLiteral("Bкр и Ua"));

  const auto* graph = w.child<QPushButton>("C_GRAPH");
  QCOMPARE(graph->text(), QStringLiteral("Построить график"));
  QCOMPARE(graph->geometry(), QRect(376, 16, 115, 25));
  const auto* clear = w.child<QPushButton>("C_CLEAR");
  QCOMPARE(clear->text(), QStringLiteral("Очистить таблицу"));
  QCOMPARE(clear->geometry(), QRect(502, 16, 115, 25));

  const QColor colours[] = { QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255) };
  for (int series = 1; series <= 3; ++series) {
    const auto* label = w.widget.findChild<QLabel*>(QStringLiteral("L_ROW%1").arg(series));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Заполнить столбец:"));
    QCOMPARE(label->pos(), QPoint(384, 10 + 50 * series));
    QCOMPARE(label->palette().color(QPalette::WindowText), colours[series - 1]);
  }

  QCOMPARE(w.chart->property("hint").toString(), QStringLiteral("График Ua от Bкр²"));
  // A voice reads the power only when it is spelt out.
  QCOMPARE(w.chart->accessibleName(), QStringLiteral("График Ua от Bкр в квадрате"));
  QCOMPARE(w.chart->accessibleDescription(), QStringLiteral("График Ua от Bкр в квадрате"));
}

void TestMeasurementPanel::fillButtons_data()
{
  QTest::addColumn<int>("series");
  QTest::addColumn<int>("measurement");
  QTest::addColumn<QPoint>("position");
  QTest::addColumn<QString>("hint");

  const char* ordinals[] = { "первый", "второй", "третий" };
  for (int series = 1; series <= 3; ++series)
    for (int measurement = 1; measurement <= 3; ++measurement) {
      // The buttons of series 3 carry their hints as the program has always spelt them.
      const char* verb = series == 3 ? "Зополнить" : "Заполнить";
      QTest::addRow("C_%d%d", measurement, series)
        << series << measurement << QPoint(502 + 44 * (measurement - 1), 56 + 50 * (series - 1))
        << QStringLiteral("%1 значениями %2 столбец %3 ряда")
             .arg(QString::fromUtf8(verb), QString::fromUtf8(ordinals[measurement - 1]))
             .arg(series);
    }
}

void TestMeasurementPanel::fillButtons()
{
  QFETCH(int, series);
  QFETCH(int, measurement);
  QFETCH(QPoint, position);
  QFETCH(QString, hint);
  Window& w = *m_window;

  auto* button = w.widget.findChild<QPushButton*>(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(button);
  QCOMPARE(button->geometry(), QRect(position, QSize(27, 25)));
  QCOMPARE(button->text(), QString::number(measurement));
  QCOMPARE(button->property("tag").toInt(), series);
  QCOMPARE(button->property("hint").toString(), hint);
  QCOMPARE(button->accessibleDescription(), hint);
  QVERIFY(button->toolTip().isEmpty());

  w.parameters = { "6", "2,5", "-1,6", "1,13" };
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(w.table.mainCells.text(MeasurementTable::bCell(series, measurement)),
           QStringLiteral("-1,6"));
  QCOMPARE(w.table.mainCells.text(MeasurementTable::uaCell(series, measurement)),
           QStringLiteral("1,13"));
  QCOMPARE(w.table.rcCells.text(series), QStringLiteral("2,5"));
  QCOMPARE(w.table.raCells.text(1), QStringLiteral("6"));
  QCOMPARE(w.table.mainCells.count(), 10 + 2);
  QCOMPARE(w.table.rcCells.count(), 1 + 1);
  // The filled cells turn white on screen.
  QCOMPARE(cellColour(w.grid("C_GRID"), measurement, 2 * series - 1), QColor(Qt::white));
  QCOMPARE(cellColour(w.grid("C_GRID1"), 0, series), QColor(Qt::white));
}

void TestMeasurementPanel::startUpShapesTheGridsAndColoursTheCells()
{
  Window& w = *m_window;
  CellGrid* ra = w.grid("C_GRID2");
  CellGrid* rc = w.grid("C_GRID1");
  CellGrid* main = w.grid("C_GRID");

  QCOMPARE(ra->cellHeight(1), 149);
  QCOMPARE(ra->visualRect(ra->model()->index(1, 0)).height(), 149);
  for (int row = 1; row <= 3; ++row)
    QCOMPARE(rc->visualRect(rc->model()->index(row, 0)).height(), 49);
  for (int row = 0; row < 7; ++row)
    QCOMPARE(main->visualRect(main->model()->index(row, 1)).height(), 24);
  QCOMPARE(main->visualRect(main->model()->index(1, 1)).width(), 60);
  // The last cells reach the border without scroll bars.
  QCOMPARE(main->visualRect(main->model()->index(6, 3)).bottom(), main->viewport()->height() - 1);
  QCOMPARE(rc->visualRect(rc->model()->index(3, 0)).bottom(), rc->viewport()->height() - 1);

  QCOMPARE(main->model()->index(0, 0).data().toString(), QStringLiteral("№"));
  QCOMPARE(cellColour(main, 0, 0), silver);
  QCOMPARE(cellColour(main, 0, 3), silver);
  QCOMPARE(cellColour(main, 2, 0), silver);
  QCOMPARE(cellColour(rc, 0, 0), silver);
  QCOMPARE(cellColour(ra, 0, 0), silver);
  for (int column = 1; column <= 3; ++column)
    for (int row = 1; row <= 6; ++row)
      QCOMPARE(cellColour(main, column, row), lightRed);
  QCOMPARE(cellColour(rc, 0, 2), lightRed);
  QCOMPARE(cellColour(ra, 0, 1), lightRed);

  // Clearing erases every value and keeps the headers.
  for (const char* name : { "C_11", "C_22", "C_33" })
    w.child<QPushButton>(name)->click();
  QCOMPARE(cellColour(ra, 0, 1), QColor(Qt::white));
  w.child<QPushButton>("C_CLEAR")->click();
  QCOMPARE(cellColour(ra, 0, 1), lightRed);
  QCOMPARE(cellColour(main, 3, 6), lightRed);
  QCOMPARE(w.table.mainCells.count(), 10);
  QCOMPARE(main->model()->index(0, 0).data().toString(), QStringLiteral("№"));
}

void TestMeasurementPanel::focusFrameFollowsTheSharedSelection()
{
  Window& w = *m_window;
  QVERIFY(w.showActive());
  CellGrid* main = w.grid("C_GRID");
  CellGrid* rc = w.grid("C_GRID1");

  // Before any selection the header cell (0, 0) is framed by the focused grid only.
  main->setFocus();
  QVERIFY(main->hasFocus());
  QVERIFY(isFramed(main, 0, 0));
  QVERIFY(!isFramed(rc, 0, 0));

  clickCell(main, 2, 3);
  QCOMPARE(w.table.selectedCell, (GridCell{ 2, 3 }));
  QVERIFY(isFramed(main, 2, 3));
  QVERIFY(!isFramed(main, 0, 0));

  // The Rc grid has no cell (2, 3): no frame until one of its own cells is chosen.
  rc->setFocus();
  for (int row = 0; row < 4; ++row)
    QVERIFY(!isFramed(rc, 0, row));
  QVERIFY(!isFramed(main, 2, 3));
  clickCell(rc, 0, 2);
  QCOMPARE(w.table.selectedCell, (GridCell{ 0, 2 }));
  QVERIFY(isFramed(rc, 0, 2));
}

void TestMeasurementPanel::typedKeysAreFilteredAndStored()
{
  Window& w = *m_window;
  QVERIFY(w.showActive());
  CellGrid* main = w.grid("C_GRID");
  const CellStore& cells = w.table.mainCells;

  // Letters, the minus sign, a blank and Enter neither open nor change the cell. The grid
  // starts on its first value cell.
  main->setFocus();
  QCOMPARE(main->currentIndex(), main->model()->index(1, 1));
  typeKeys("a- ");
  pressKey(Qt::Key_Return);
  QVERIFY(!w.panel->isEditing());
  QVERIFY(cells.isEmpty(8));

  // Every text the editor reports is stored; a second separator erases the cell.
  typeKeys("1,2");
  QVERIFY(w.panel->isEditing());
  QCOMPARE(cells.text(8), QStringLiteral("1,2"));
  typeKeys(",3");
  QVERIFY(cells.isEmpty(8));
  QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QStringLiteral("1,2,3"));
  // Tab ends the edit and goes on to the next cell; the erased cell stays empty.
  pressKey(Qt::Key_Tab);
  QVERIFY(!w.panel->isEditing());
  QVERIFY(cells.isEmpty(8));
  QVERIFY(main->hasFocus());
  QCOMPARE(main->currentIndex(), main->model()->index(1, 2));
  // Shift+Tab comes back to the cell it left; the arrow keys move between the cells too.
  pressKey(Qt::Key_Backtab);
  QVERIFY(main->hasFocus());
  QCOMPARE(main->currentIndex(), main->model()->index(1, 1));
  pressKey(Qt::Key_Right);
  QCOMPARE(main->currentIndex(), main->model()->index(1, 2));

  // The next cell takes 1,23; a letter inside the editor is dropped, backspace works.
  typeKeys("1,23x-");
  QCOMPARE(cells.text(15), QStringLiteral("1,23"));
  pressKey(Qt::Key_Backspace);
  QCOMPARE(cells.text(15), QStringLiteral("1,2"));
  // A click on another grid's cell ends the edit (its own chosen cell would open its editor).
  clickCell(w.grid("C_GRID1"), 0, 2);
  QVERIFY(!w.panel->isEditing());
  QCOMPARE(cells.text(15), QStringLiteral("1,2"));
  QCOMPARE(cellColour(main, 2, 1), QColor(Qt::white));
  QCOMPARE(cellColour(main, 1, 1), lightRed);
}

void TestMeasurementPanel::escapeCancelsTheEditAndKeepsTheWindow()
{
  Window& w = *m_window;
  QVERIFY(w.showActive());
  w.child<QPushButton>("C_11")->click();
  CellGrid* main = w.grid("C_GRID");
  const CellStore& cells = w.table.mainCells;

  main->setFocus();
  main->setCurrentIndex(main->model()->index(1, 1));
  typeKeys("77");
  QVERIFY(w.panel->isEditing());
  QCOMPARE(cells.text(8), QStringLiteral("77"));

  pressKey(Qt::Key_Escape);
  QCOMPARE(w.closeRequests, 0);
  QVERIFY(!w.panel->isEditing());
  QCOMPARE(cells.text(8), QStringLiteral("1,6"));
  QVERIFY(main->hasFocus());

  // Without an open editor Escape is the window's again.
  pressKey(Qt::Key_Escape);
  QCOMPARE(w.closeRequests, 1);
  QCOMPARE(cells.text(8), QStringLiteral("1,6"));
}

void TestMeasurementPanel::graphBuildsTheChartOrReportsTheBadText()
{
  Window& w = *m_window;
  for (int measurement = 1; measurement <= 3; ++measurement) {
    w.parameters.b = QStringLiteral("%1,5").arg(measurement);
    w.widget.findChild<QPushButton*>(QStringLiteral("C_%1").arg(measurement * 10 + 1))->click();
  }
  auto* graph = w.child<QPushButton>("C_GRAPH");
  graph->click();
  QCOMPARE(w.chart->series(0)->count(), 3);
  QCOMPARE(w.chart->series(0)->at(2), QPointF(3.5 * 3.5, 1.13f));

  // Series 2 complete but for a lone separator in its first B cell.
  for (int measurement = 1; measurement <= 3; ++measurement)
    w.widget.findChild<QPushButton*>(QStringLiteral("C_%1").arg(measurement * 10 + 2))->click();
  w.table.mainCells.setText(MeasurementTable::bCell(2, 1), QStringLiteral(","));
  QString shown;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QTimer poll;
  connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      icon = box->icon();
      box->accept();
    }
  });
  poll.start(10);
  graph->click();
  poll.stop();
  QCOMPARE(shown, QStringLiteral("',' is not a valid floating point value"));
  QCOMPARE(icon, QMessageBox::Critical);
  QCOMPARE(w.chart->series(0)->count(), 3);
  QCOMPARE(w.chart->series(1)->count(), 0);

  // Clearing the table leaves the chart alone.
  w.child<QPushButton>("C_CLEAR")->click();
  QCOMPARE(w.chart->series(0)->count(), 3);
  graph->click();
  QCOMPARE(w.chart->series(0)->count(), 0);
}

void TestMeasurementPanel::chartKeepsItsLookAndSurvivesExtremeValues()
{
  UaChart& chart = *m_window->chart;
  QChart* c = chart.chart();
  QCOMPARE(c->title(), QStringLiteral("График Ua(Bкр2)"));
  QCOMPARE(c->titleFont().family(), QStringLiteral("Arial"));
  QCOMPARE(c->titleFont().pixelSize(), 11);
  QVERIFY(c->titleFont().bold());
  QVERIFY(!c->legend()->isVisible());
  QCOMPARE(c->margins(), QMargins(0, 0, 0, 0));
  const QColor colours[] = { QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255) };
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(chart.series(i)->pen().color(), colours[i]);
    QCOMPARE(chart.series(i)->pen().width(), 2);
    QVERIFY(chart.series(i)->pointsVisible());
  }

  // Both axes start at 0 and end at the largest value, with a little room for the markers.
  ChartData data;
  data.series[1] = { { 0.25, 3 }, { 4, 1 } };
  data.series[2] = { { 9, 2 } };
  chart.show(data);
  // The room is 3 % of the largest value beyond each end.
  for (auto [axis, low, high] :
       { std::tuple{ chart.axisX(), -0.27, 9.27 }, std::tuple{ chart.axisY(), -0.09, 3.09 } }) {
    QVERIFY2(std::abs(axis->min() - low) < 1e-9, qPrintable(QString::number(axis->min())));
    QVERIFY2(std::abs(axis->max() - high) < 1e-9, qPrintable(QString::number(axis->max())));
  }
  // A screen reader reads the points as numbers in the user's locale.
  const QString spoken =
    QAccessible::queryAccessibleInterface(&chart)->text(QAccessible::Description);
  QCOMPARE(spoken,
           QStringLiteral("График Ua от Bкр в квадрате. Ряд 2: Bкр в квадрате %1 миллитесла в "
                          "квадрате, Ua 3 В; Bкр в квадрате 4 миллитесла в квадрате, Ua 1 В. "
                          "Ряд 3: Bкр в квадрате 9 миллитесла в квадрате, Ua 2 В")
             .arg(QLocale().toString(0.25)));
  // With no points both axes show 0 to 1.
  chart.show(ChartData{});
  QCOMPARE(QAccessible::queryAccessibleInterface(&chart)->text(QAccessible::Description),
           QStringLiteral("График Ua от Bкр в квадрате"));
  for (QValueAxis* axis : { chart.axisX(), chart.axisY() }) {
    QVERIFY(std::abs(axis->min() + 0.03) < 1e-9);
    QVERIFY(std::abs(axis->max() - 1.03) < 1e-9);
  }

  // Values at the ends of what the buffer holds still draw.
  chart.resize(305, 305);
  for (double scale : { 1e77, 1e-90 }) {
    ChartData extreme;
    extreme.series[0] = { { 0, 0 }, { scale, scale }, { scale, 2 * scale } };
    chart.show(extreme);
    QVERIFY(!chart.grab().isNull());
    QCOMPARE(chart.series(0)->count(), 3);
  }
}

void TestMeasurementPanel::headerCellsArePartedByLines()
{
  Window& w = *m_window;
  QVERIFY(w.showActive());
  CellGrid* grid = w.grid("C_GRID");
  const QImage image = grid->viewport()->grab().toImage();
  const auto cell = [&](int column, int row) {
    return grid->visualRect(grid->model()->index(row, column));
  };
  // The line right of the corner cell (between it and the header "1"), the line below it
  // (above the header of series 1's B row), and one between two header cells of the top row.
  const QPoint lines[] = { { cell(0, 0).right() + 1, cell(0, 0).center().y() },
                           { cell(0, 0).center().x(), cell(0, 0).bottom() + 1 },
                           { cell(1, 0).right() + 1, cell(1, 0).center().y() },
                           { cell(0, 1).center().x(), cell(0, 1).bottom() + 1 } };
  for (const QPoint at : lines) {
    QCOMPARE(image.pixelColor(at + QPoint(-3, -3)), silver);
    const int grey = qGray(image.pixel(at));
    QVERIFY2(grey < 150,
             qPrintable(QStringLiteral("(%1, %2): %3").arg(at.x()).arg(at.y()).arg(grey)));
  }
}

void TestMeasurementPanel::chartLeavesNoObjectBehind()
{
  QSet<QObject*> live;
  liveObjects = &live;
  const quintptr oldAdd = qtHookData[addObjectHook];
  const quintptr oldRemove = qtHookData[removeObjectHook];
  qtHookData[addObjectHook] = reinterpret_cast<quintptr>(&objectAdded);
  qtHookData[removeObjectHook] = reinterpret_cast<quintptr>(&objectRemoved);
  {
    UaChart chart;
    chart.resize(305, 305);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
  }
  qtHookData[addObjectHook] = oldAdd;
  qtHookData[removeObjectHook] = oldRemove;
  liveObjects = nullptr;

  // Everything the chart made went with it, charts above all.
  QStringList left;
  for (QObject* object : live)
    if (qobject_cast<QChart*>(object) || qobject_cast<QAbstractSeries*>(object))
      left << QString::fromLatin1(object->metaObject()->className());
  QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
}

QTEST_MAIN(TestMeasurementPanel)
#include "tst_measurementpanel.moc"
