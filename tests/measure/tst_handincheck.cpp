// SPDX-License-Identifier: MIT
// The teacher's side without a window: the class list, the check of a hand-in and the summary.
#include "measure/handincheck.h"
#include "measure/handinsummary.h"
#include "measure/numbertext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// Lets `Roster` travel through a test data column, which stores its values by meta type. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(Roster)

namespace {

// Variants are derived from this key and the student together. The works built here and the
// checkers below must use the same key, or a student's own work would not fit the variant expected
// of them.
const QString courseKey = QStringLiteral("осень 2026");
const Student ivanov{ "Иванов Иван", "ФФ-101" };
const Student smirnova{ "Смирнова Алёна", "ФФ-102" };

// A work measured on `variant` at the model's Bкр, to the step of the B control.
WorkState measured(const Student& student, const Variant& variant)
{
  WorkState state;
  state.student = student;
  state.cells.raCells.setText(1, valueText(raMillimetres(variant), QLocale::c()));
  // Each entry is dereferenced below without a check, so all nine cells of the variant must have a
  // value.
  const VariantInductions bcr = variantCriticalInductions(variant);
  for (int n = 1; n <= 3; ++n) {
    state.cells.rcCells.setText(n, valueText(rcMillimetres(variant, n), QLocale::c()));
    for (int k = 1; k <= 3; ++k) {
      // Multiplying by 1e5, rounding and dividing by 100 turns tesla into millitesla with two
      // decimals: 0.012346 gives 1234.6, then 1235, then 12.35.
      state.cells.mainCells.setText(
        MeasurementTable::bCell(n, k),
        valueText(std::round(*bcr[variantCell(n, k)] * 1e5) / 100, QLocale::c()));
      state.cells.mainCells.setText(MeasurementTable::uaCell(n, k),
                                    valueText(uaVolts(variant, k), QLocale::c()));
    }
  }
  return state;
}

} // namespace

class TestHandInCheck : public QObject
{
  Q_OBJECT

private slots:
  // Runs once before the tests; if the folder could not be made, Qt Test skips them all.
  void initTestCase() { QVERIFY(m_dir.isValid()); }
  // Runs before every test and data row, so no result depends on the locale of the machine.
  void init() { QLocale::setDefault(QLocale::c()); }
  void roster_data();
  void roster();
  void ownAndCopiedWork();
  void summaryRows();

private:
  // Returns the full path, or an empty string if opening or writing failed. The file closes when
  // `file` goes out of scope, so the bytes are flushed before a caller reads them.
  QString write(const QString& name, const QByteArray& bytes)
  {
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      return {};
    return file.fileName();
  }
  QTemporaryDir m_dir;
};

void TestHandInCheck::roster_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<Roster>("students"); // empty: refused
  QTest::addColumn<int>("line");        // the line a refusal names, if any
  QTest::addRow("name;group") << QByteArray("Иванов Иван;ФФ-101\n") << Roster{ { ivanov, {} } }
                              << 0;
  // The second student's line uses commas and quotes where the first uses semicolons, so the
  // separator may differ from line to line. The blank line is passed over, and the space inside
  // the quoted id is kept.
  QTest::addRow("with ids, header and BOM")
    << QByteArray("\xEF\xBB\xBFname;group;id\r\nИванов Иван;ФФ-101;ivanov@uni\r\n\r\n"
                  "\"Смирнова Алёна\",ФФ-102,\"20 26\"\r\n")
    << Roster{ { ivanov, "ivanov@uni" }, { smirnova, "20 26" } } << 0;
  QTest::addRow("an id for some only")
    << QByteArray("Иванов Иван;ФФ-101\nСмирнова Алёна;ФФ-102;42\n")
    << Roster{ { ivanov, {} }, { smirnova, "42" } } << 0;
  QTest::addRow("four fields") << QByteArray("Иванов Иван;ФФ-101\nА;Б;В;Г\n") << Roster{} << 2;
  QTest::addRow("no name") << QByteArray(";ФФ-101;7\n") << Roster{} << 1;
  // A header without students is refused as well, but there is no faulty line to name, hence 0.
  QTest::addRow("header alone") << QByteArray("name;group;id\n") << Roster{} << 0;
}

void TestHandInCheck::roster()
{
  QFETCH(QByteArray, text);
  QFETCH(Roster, students);
  QFETCH(int, line);
  QString error;
  // Each data row overwrites the same file, and the refusal check below looks for that name.
  const auto read = readRoster(write("roster.csv", text), &error);
  if (students.empty()) {
    QVERIFY(!read);
    // The untranslated reason is Russian; the line number and the file are there either way.
    QVERIFY2(error.contains("roster.csv") && !error.contains('\n'), qPrintable(error));
    if (line > 0)
      QVERIFY2(error.contains(QString("строка %1 ").arg(line)), qPrintable(error));
    return;
  }
  QVERIFY2(read, qPrintable(error));
  QCOMPARE(*read, students);
}

void TestHandInCheck::ownAndCopiedWork()
{
  const QString own = write(
    "own.magnetron",
    workFileBytes(measured(ivanov, variantFor(courseKey, ivanov)), QLocale(QLocale::Russian)));
  // Smirnova's numbers under Ivanov's name, one of them then spoilt.
  WorkState copied = measured(ivanov, variantFor(courseKey, smirnova));
  // Saved before the next line spoils a cell, so the two files differ in B of series 3,
  // measurement 1 alone.
  const QString copiedPath = write("copied.magnetron", workFileBytes(copied, QLocale::c()));
  copied.cells.mainCells.setText(MeasurementTable::bCell(3, 1), "x");
  const QString spoilt = write("spoilt.magnetron", workFileBytes(copied, QLocale::c()));

  HandInChecker checker(courseKey, Roster{ { ivanov, "1001" }, { smirnova, "1002" } });
  const HandInResult mine = checker.check(own);
  QVERIFY(mine.passed());
  QVERIFY(mine.checked);
  QCOMPARE(mine.rosterId, QString("1001"));
  QCOMPARE(mine.cellsOff(), 0);
  // The B values were rounded when the work was built, so the result is close to the reference
  // rather than equal to it; 0.02 is the room left for that.
  QVERIFY(mine.chargeOverMass && std::abs(mine.chargeOverMass->deviation) < 0.02);

  const HandInResult theirs = checker.check(copiedPath);
  QVERIFY(!theirs.passed());
  // The numbers fit Smirnova's variant, and the checker can name her because she is on the roster
  // it was given.
  QCOMPARE(theirs.matches, std::optional(smirnova));
  QCOMPARE(theirs.problems.front().kind, HandInProblem::Kind::OthersVariant);
  QVERIFY(!theirs.differences.isEmpty());

  // A cell that is not a number is off, and the numbers are no longer anyone's variant.
  const HandInResult bad = checker.check(spoilt);
  QCOMPARE(bad.cells[variantCell(3, 1)].state, CellCheck::State::NotANumber);
  QVERIFY(bad.offCellNames().contains("3.1"));
  QVERIFY(!bad.matches);

  // A file that does not exist still gives a result, flagged unreadable, so one bad path need not
  // stop a batch.
  const HandInResult none = checker.check(m_dir.filePath("nobody.magnetron"));
  QVERIFY(none.unreadable && !none.checked && !none.passed());
}

void TestHandInCheck::summaryRows()
{
  // The name begins like a spreadsheet formula, so the row must show it with an apostrophe in
  // front.
  const Student formula{ "@SUM(A1)", "ФФ-101" };
  const QString file =
    write("formula.magnetron", workFileBytes(measured(formula, variantFor(courseKey, formula))));
  // Without a roster there is no id to look up, which leaves the third column empty.
  HandInChecker checker(courseKey);
  const std::vector<HandInResult> results{ checker.check(file) };
  const QString inC = handInSummaryCsv(results, QLocale::c());
  // Skipping empty parts keeps a closing line break from counting as a third row.
  const QStringList rows = inC.split("\r\n", Qt::SkipEmptyParts);
  QCOMPARE(rows.size(), 2);
  QCOMPARE(rows[0],
           QString("name;group;id;file;verdict;cells_off;cells_empty;em_C_per_kg;"
                   "em_deviation_percent;reason"));
  QVERIFY2(rows[1].startsWith("'@SUM(A1);ФФ-101;;" + file + ";pass;0;0;"), qPrintable(rows[1]));
  // The same row with decimal commas, and nothing else changed.
  const QString inRussian = handInSummaryCsv(results, QLocale(QLocale::Russian));
  // Makes sure the row holds at least one decimal number; otherwise the comparison below would
  // prove nothing.
  QVERIFY(inRussian != inC);
  // The separator is a semicolon in both locales, so each comma in the Russian text is a decimal
  // one. This also needs a temporary path without commas, as the path is part of the row.
  QCOMPARE(QString(inRussian).replace(',', '.'), inC);
}

QTEST_GUILESS_MAIN(TestHandInCheck)
#include "tst_handincheck.moc"
