// SPDX-License-Identifier: MIT
#include "measure/cellgrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// Typing into a cell as a student does: the decimal separator of either convention, Enter to
// finish, Escape to cancel.
class TestCellEntry : public QObject
{
  Q_OBJECT

private slots:
  void separatorOfEitherKind_data();
  void separatorOfEitherKind();
  void escapeCancels();
};

namespace {

// A visible grid over a store of its own. `window` is declared after `store` and `selected`, so it
// is destroyed before them, and takes the grid, its child, along while the store still exists.
struct Grid
{
  CellStore store;
  GridCell selected;
  QWidget window;
  CellGrid* grid;

  Grid()
  {
    grid = new CellGrid(store, selected, GridShape{ 2, 2, 1, 1 }, &window);
    grid->resize(200, 100);
    // The window is shown and activated before the grid asks for focus, because the simulated keys
    // go to whichever widget has it.
    window.show();
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    // The tests read this cell back as MeasurementTable::mainCell(1, 1).
    grid->setCurrentIndex(grid->model()->index(1, 1));
  }

  // The focus widget is looked up anew for each key: the first one opens an editor, which receives
  // the rest.
  void type(const QString& keys)
  {
    for (QChar ch : keys)
      QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
  }
};

} // namespace

void TestCellEntry::separatorOfEitherKind_data()
{
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("stored");
  const QLocale ru(QLocale::Russian);
  const QLocale c = QLocale::c();
  QTest::addRow("ru, point") << ru << "2.5"
                             << "2,5";
  QTest::addRow("ru, comma") << ru << "2,5"
                             << "2,5";
  QTest::addRow("ru, point first") << ru << ".5"
                                   << ",5";
  QTest::addRow("C, comma") << c << "2,5"
                            << "2.5";
  QTest::addRow("C, point") << c << "2.5"
                            << "2.5";
  // The finished text is no number, so the cell ends up empty.
  QTest::addRow("ru, two separators erase") << ru << "1.2,3"
                                            << "";
}

void TestCellEntry::separatorOfEitherKind()
{
  QFETCH(QLocale, locale);
  QFETCH(QString, typed);
  QFETCH(QString, stored);
  // The default locale is set before the grid is built.
  QLocale::setDefault(locale);
  Grid g;
  QVERIFY(QTest::qWaitForWindowActive(&g.window));
  g.type(typed);
  QVERIFY(g.grid->isEditing());
  // Enter ends the edit (once the events of the key are done) and keeps the text.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTRY_VERIFY(!g.grid->isEditing());
  QCOMPARE(g.store.text(MeasurementTable::mainCell(1, 1)), stored);
  QLocale::setDefault(QLocale::c());
}

void TestCellEntry::escapeCancels()
{
  QLocale::setDefault(QLocale(QLocale::Russian));
  Grid g;
  QVERIFY(QTest::qWaitForWindowActive(&g.window));
  // An earlier text is needed to tell cancelling from erasing.
  g.store.setText(MeasurementTable::mainCell(1, 1), "7");
  g.type("3.1");
  QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text().endsWith("3,1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  // Unlike Enter, Escape has ended the edit by the time the key call returns.
  QVERIFY(!g.grid->isEditing());
  QCOMPARE(g.store.text(MeasurementTable::mainCell(1, 1)), QString("7"));
  QLocale::setDefault(QLocale::c());
}

QTEST_MAIN(TestCellEntry)
#include "tst_cellentry.moc"
