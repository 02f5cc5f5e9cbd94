// SPDX-License-Identifier: MIT
#include "measure/table.h"

#include <QMap>
#include <QTest>

namespace {

using Cells = QMap<int, QString>;

// One fill as test data: series 1 to 3 picks the pair of rows, measurement 1 to 3 the column, and
// texts holds what the parameter edits show at that moment. Qt's meta type system needs a default
// constructor, which the member defaults leave in place.
struct Fill
{
  int series = 0;
  int measurement = 0;
  ParameterTexts texts;
};

// A text typed straight into a cell of the Ra, Rc or B/Ua store.
struct Typed
{
  char store = 'm'; // 'm' B/Ua, 'c' Rc, 'a' Ra
  // The number within that store: column * 7 + row for the B/Ua store, the plain row for Ra and
  // Rc.
  int cell = 0;
  QString text;
};

// Returns a reference so that setText changes the table under test and not a copy. Letters other
// than 'a' and 'c' select the B/Ua store.
CellStore& storeOf(MeasurementTable& table, char store)
{
  return store == 'a' ? table.raCells : store == 'c' ? table.rcCells : table.mainCells;
}

// The value cells of a store that hold a text; headers left out.
Cells valueCells(const CellStore& store, bool (*isHeader)(int cell))
{
  Cells result;
  // The B/Ua grid has 4 columns of 7 rows, hence 28 numbers. The same range is tried on the Ra and
  // Rc stores, so isEmpty has to cope with numbers past their last row, and a text stored there by
  // mistake would show up in the comparison.
  for (int cell = 0; cell < 28; ++cell)
    if (!isHeader(cell) && !store.isEmpty(cell))
      result.insert(cell, store.text(cell));
  return result;
}

// Cells are numbered down the columns: 0 to 6 are the row titles in column 0, and multiples of 7
// are the top cells of the columns. Cell 8 is column 1, row 1, the first value cell.
bool isMainHeader(int cell)
{
  return cell < 7 || cell % 7 == 0;
}

bool isSideHeader(int cell)
{
  return cell == 0;
}

ParameterTexts texts(const QString& ra, const QString& rc, const QString& b, const QString& ua)
{
  return ParameterTexts{ ra, rc, b, ua };
}

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace and ahead
// of the first addColumn or QFETCH with the type. QList of a declared type needs no declaration of
// its own.
Q_DECLARE_METATYPE(Fill)
Q_DECLARE_METATYPE(Typed)

class TestMeasurementTable : public QObject
{
  Q_OBJECT

private slots:
  void startUpWritesHeadersOnly();
  void fillRules_data();
  void fillRules();
  void clearKeepsHeaders();
  void keyFilter_data();
  void keyFilter();
  void twoSeparatorsErase_data();
  void twoSeparatorsErase();
};

void TestMeasurementTable::startUpWritesHeadersOnly()
{
  MeasurementTable table;
  table.startUp();
  QCOMPARE(table.mainCells.text(0), QStringLiteral("№"));
  for (int row = 1; row <= 6; ++row)
    QCOMPARE(table.mainCells.text(row), row % 2 ? QStringLiteral("Bкр") : QStringLiteral("Ua"));
  QCOMPARE(table.mainCells.text(7), QStringLiteral("1"));
  QCOMPARE(table.mainCells.text(14), QStringLiteral("2"));
  QCOMPARE(table.mainCells.text(21), QStringLiteral("3"));
  QCOMPARE(table.rcCells.text(0), QStringLiteral("Rc"));
  QCOMPARE(table.raCells.text(0), QStringLiteral("Ra"));
  // 7 cells of column 0 and the 3 column numbers make 10; a higher count means that a value cell
  // was written.
  QCOMPARE(table.mainCells.count(), 10);
  QCOMPARE(table.rcCells.count(), 1);
  QCOMPARE(table.raCells.count(), 1);
  QCOMPARE(table.selectedCell, (GridCell{ 0, 0 }));
}

void TestMeasurementTable::fillRules_data()
{
  QTest::addColumn<QList<Fill>>("before");
  QTest::addColumn<QList<Typed>>("typed");
  QTest::addColumn<Fill>("fill");
  QTest::addColumn<Cells>("main");
  QTest::addColumn<Cells>("rc");
  QTest::addColumn<Cells>("ra");

  // Rows that reuse these texts leave Ra and Rc unchanged between fills, so any cell that vanishes
  // does so because of the one text the row varies.
  const ParameterTexts base = texts("6", "3", "1,6", "1,13");

  // The B cell is 7 * measurement + 2 * series - 1, here 21 + 4 - 1 = 24, with Ua just below it in
  // 25. A fill takes the minus sign that the key filter refuses.
  QTest::newRow("empty table, series 2 measurement 3, minus sign kept")
    << QList<Fill>{} << QList<Typed>{} << Fill{ 2, 3, texts("6", "3", "-1,6", "1,13") }
    << Cells{ { 24, "-1,6" }, { 25, "1,13" } } << Cells{ { 2, "3" } } << Cells{ { 1, "6" } };

  QTest::newRow("same button again overwrites its pair only")
    << QList<Fill>{ { 2, 3, base }, { 1, 1, base } } << QList<Typed>{}
    << Fill{ 2, 3, texts("6", "3", "1,7", "2,5") }
    << Cells{ { 8, "1,6" }, { 9, "1,13" }, { 24, "1,7" }, { 25, "2,5" } }
    << Cells{ { 1, "3" }, { 2, "3" } } << Cells{ { 1, "6" } };

  // The three earlier fills share Ra "6"; the new "5,9" drops all their pairs and Rc texts before
  // its own pair goes into 15 and 16.
  QTest::newRow("Ra text changed starts a new table")
    << QList<Fill>{ { 1, 1, base }, { 2, 2, texts("6", "2", "1", "2") }, { 3, 3, base } }
    << QList<Typed>{} << Fill{ 1, 2, texts("5,9", "3", "2", "3") }
    << Cells{ { 15, "2" }, { 16, "3" } } << Cells{ { 1, "3" } } << Cells{ { 1, "5,9" } };

  // Series 1 loses cells 8, 9, 15 and 16 because its Rc goes from "3" to "2,9". Series 2 keeps 10
  // and 11 and its own Rc "2,5".
  QTest::newRow("Rc text changed restarts that series only")
    << QList<Fill>{ { 1, 1, base }, { 1, 2, base }, { 2, 1, texts("6", "2,5", "1", "2") } }
    << QList<Typed>{} << Fill{ 1, 3, texts("6", "2,9", "0,5", "0,7") }
    << Cells{ { 10, "1" }, { 11, "2" }, { 22, "0,5" }, { 23, "0,7" } }
    << Cells{ { 1, "2,9" }, { 2, "2,5" } } << Cells{ { 1, "6" } };

  // Ra is compared as text, not as a number: "6,0" differs from "6", so the pair of series 1 and
  // its Rc go.
  QTest::newRow("typed Ra with a trailing zero counts as different")
    << QList<Fill>{ { 1, 1, base } } << QList<Typed>{ { 'a', 1, "6,0" } } << Fill{ 2, 1, base }
    << Cells{ { 10, "1,6" }, { 11, "1,13" } } << Cells{ { 2, "3" } } << Cells{ { 1, "6" } };

  QTest::newRow("typed Rc with a trailing zero restarts its series")
    << QList<Fill>{ { 1, 1, base }, { 2, 1, base } } << QList<Typed>{ { 'c', 1, "3,0" } }
    << Fill{ 1, 2, base } << Cells{ { 10, "1,6" }, { 11, "1,13" }, { 15, "1,6" }, { 16, "1,13" } }
    << Cells{ { 1, "3" }, { 2, "3" } } << Cells{ { 1, "6" } };

  QTest::newRow("texts typed equal to the edits are kept")
    << QList<Fill>{}
    << QList<Typed>{ { 'a', 1, "6" }, { 'c', 1, "3" }, { 'm', 8, "1" }, { 'm', 9, "2" } }
    << Fill{ 1, 2, base } << Cells{ { 8, "1" }, { 9, "2" }, { 15, "1,6" }, { 16, "1,13" } }
    << Cells{ { 1, "3" } } << Cells{ { 1, "6" } };
}

void TestMeasurementTable::fillRules()
{
  QFETCH(QList<Fill>, before);
  QFETCH(QList<Typed>, typed);
  QFETCH(Fill, fill);

  MeasurementTable table;
  table.startUp();
  for (const Fill& f : before)
    table.fill(f.series, f.measurement, f.texts);
  // Typed texts go straight into the stores after the earlier fills, bypassing the rules of fill,
  // so the last fill meets them as a user's edits would leave them.
  for (const Typed& t : typed)
    storeOf(table, t.store).setText(t.cell, t.text);
  table.fill(fill.series, fill.measurement, fill.texts);

  QTEST(valueCells(table.mainCells, isMainHeader), "main");
  QTEST(valueCells(table.rcCells, isSideHeader), "rc");
  QTEST(valueCells(table.raCells, isSideHeader), "ra");
  // The headers are never touched by a fill.
  QCOMPARE(table.mainCells.text(0), QStringLiteral("№"));
  QCOMPARE(table.rcCells.text(0), QStringLiteral("Rc"));
  QCOMPARE(table.raCells.text(0), QStringLiteral("Ra"));
}

void TestMeasurementTable::clearKeepsHeaders()
{
  MeasurementTable table;
  table.startUp();
  MeasurementTable headersOnly;
  headersOnly.startUp();
  // Ra stays "6" and each series keeps one Rc text over its three measurements, so no fill
  // discards an earlier one and the table is full when it is cleared.
  for (int series = 1; series <= 3; ++series)
    for (int measurement = 1; measurement <= 3; ++measurement)
      table.fill(series, measurement, texts("6", QString::number(series), "1", "2"));
  table.clear();
  for (int cell = 0; cell < 28; ++cell)
    QCOMPARE(table.mainCells.text(cell), headersOnly.mainCells.text(cell));
  for (int cell = 0; cell < 4; ++cell)
    QCOMPARE(table.rcCells.text(cell), headersOnly.rcCells.text(cell));
  QCOMPARE(table.raCells.text(0), QStringLiteral("Ra"));
  QVERIFY(table.raCells.isEmpty(1));
}

void TestMeasurementTable::keyFilter_data()
{
  QTest::addColumn<QChar>("ch");
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<bool>("accepted");

  const QLocale comma(QLocale::Russian);
  const QLocale point = QLocale::c();
  for (const auto& [name, locale] : { std::pair{ "comma", comma }, std::pair{ "point", point } }) {
    // The locale name goes in front because both locales run the same checks and each row needs a
    // distinct name. The return type is spelt out since a deduced one would drop the reference and
    // try to copy QTestData.
    const auto row = [name](const char* what) -> QTestData& {
      return QTest::addRow("%s: %s", name, what);
    };
    row("digit 0") << QChar(u'0') << locale << true;
    row("digit 9") << QChar(u'9') << locale << true;
    row("backspace") << QChar(u'\b') << locale << true;
    row("comma") << QChar(u',') << locale << (locale == comma);
    row("point") << QChar(u'.') << locale << (locale == point);
    row("letter") << QChar(u'a') << locale << false;
    row("Cyrillic letter") << QChar(u'б') << locale << false;
    row("minus") << QChar(u'-') << locale << false;
    row("plus") << QChar(u'+') << locale << false;
    row("space") << QChar(u' ') << locale << false;
    row("enter") << QChar(u'\r') << locale << false;
    row("escape") << QChar(u'\x1b') << locale << false;
    row("tab") << QChar(u'\t') << locale << false;
    // Unicode classes this sign and the Roman numeral below as numbers, so a filter built on
    // QChar::isNumber would let them through.
    row("superscript two") << QChar(u'²') << locale << false;
    row("Roman numeral") << QChar(u'Ⅳ') << locale << false;
  }
}

void TestMeasurementTable::keyFilter()
{
  QFETCH(QChar, ch);
  QFETCH(QLocale, locale);
  QTEST(isAcceptedCellCharacter(ch, locale), "accepted");
}

void TestMeasurementTable::twoSeparatorsErase_data()
{
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("stored");

  const QLocale comma(QLocale::Russian);
  QTest::newRow("two commas") << "1,2,3" << comma << "";
  QTest::newRow("two commas side by side") << ",," << comma << "";
  QTest::newRow("one comma") << "1,23" << comma << "1,23";
  // Only the number of separators matters here, not whether the text is a number; a lone separator
  // stays in the cell until building the chart reports it.
  QTest::newRow("lone comma") << "," << comma << ",";
  // What counts as a separator depends on the locale: the same text is kept under the Russian one
  // and erased under the C locale in the next row.
  QTest::newRow("points are no separator here") << "1.2.3" << comma << "1.2.3";
  QTest::newRow("two points") << "1.2.3" << QLocale::c() << "";
  QTest::newRow("one point") << "1.23" << QLocale::c() << "1.23";
  QTest::newRow("empty") << "" << comma << "";
}

void TestMeasurementTable::twoSeparatorsErase()
{
  QFETCH(QString, typed);
  QFETCH(QLocale, locale);
  QTEST(editedCellText(typed, locale), "stored");
}

// The table needs no widgets, so the test runs on a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(TestMeasurementTable)
#include "tst_measurementtable.moc"
