// SPDX-License-Identifier: MIT
#include "measure/cutoffcsv.h"

#include <QTemporaryDir>
#include <QTest>

class CutoffCsvTest : public QObject
{
  Q_OBJECT

private slots:
  void reads_data();
  void reads();
  void refuses_data();
  void refuses();
  void refusesWhatIsNoMeasuredCurve();
};

// Every row spells the same five points differently, so one pair of expected vectors serves all of
// them. Five is also the smallest count the parser accepts, so losing a single line would turn a
// row into a refusal.
void CutoffCsvTest::reads_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<std::vector<double>>("first");
  QTest::addColumn<std::vector<double>>("current");
  const std::vector<double> x{ 0, 0.1, 0.25, 0.3, 1.5 };
  const std::vector<double> y{ 2, 2, 1.5, 0.25, 0 };
  QTest::addRow("comma, dots") << QByteArray("0,2\n0.1,2\n0.25,1.5\n0.3,0.25\n1.5,0\n") << x << y;
  // The header has a comma inside its first field, so commas here must not be taken for
  // separators.
  QTest::addRow("semicolons, decimal commas, header, CRLF")
    << QByteArray("I, A;Ia, мкА\r\n0;2\r\n0,1;2\r\n0,25;1,5\r\n0,3;0,25\r\n1,5;0\r\n") << x << y;
  // The literal is split after the mark because a hex escape takes in all hex digits that follow,
  // and `\xBF0` would be a different escape. The last line has no line end, and its point must
  // still count.
  QTest::addRow("tabs and a BOM") << QByteArray("\xEF\xBB\xBF"
                                                "0\t2\n0.1\t2\n0.25\t1.5\n0.3\t0.25\n1.5\t0")
                                  << x << y;
  // Runs of spaces act as one separator, and the comment and blank lines add no points.
  QTest::addRow("spaces, decimal commas, comments and blank lines")
    << QByteArray("# bench 3\n\n0 2\n0,1   2\n0,25 1,5\n\n0,3 0,25\n1,5 0\n") << x << y;
  QTest::addRow("old Mac line ends")
    << QByteArray("0;2\r0.1;2\r0.25;1.5\r0.3;0.25\r1.5;0\r") << x << y;
  // Both exponent signs occur: 2.5e-1 is 0.25 as a field position, and 25e-2 is 0.25 as a current.
  QTest::addRow("comma and a space, exponents")
    << QByteArray("B,Ia\n0, 2e0\n0.1, 2\n2.5e-1, 1.5\n0.3, 25e-2\n1.5, 0\n") << x << y;
}

void CutoffCsvTest::reads()
{
  QFETCH(QByteArray, text);
  QFETCH(std::vector<double>, first);
  QFETCH(std::vector<double>, current);
  CutoffCsvProblem problem;
  const auto csv = parseCutoffCsv(text, &problem);
  QVERIFY2(csv, qPrintable(describe(problem)));
  QCOMPARE(csv->first, first);
  QCOMPARE(csv->current, current);
}

void CutoffCsvTest::refuses_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("error");
  const QByteArray good("0;2\n0.1;2\n0.2;1\n0.3;0\n");
  QTest::addRow("not a number") << QByteArray("I;Ia\n0;2\n0.1;two\n") + good
                                << "line 3, field 2: 'two' is not a number";
  // A header is accepted only ahead of the numbers; later on it is a bad number like any other.
  QTest::addRow("a second header") << good + "I;Ia\n"
                                   << "line 5, field 1: 'I' is not a number";
  QTest::addRow("three fields") << good + "0.4;0;1\n"
                                << "line 5: 3 fields, expected 2";
  QTest::addRow("one field") << good + "0.4\n"
                             << "line 5: 1 field, expected 2";
  // The line could be 1.5 and 0.8 or four separate fields, so it is refused rather than guessed.
  QTest::addRow("comma both ways") << good + "1,5,0,8\n"
                                   << "line 5: cannot tell the fields apart";
  QTest::addRow("negative current of the coil") << good + "-0.4;0\n"
                                                << "line 5, field 1: -0.4 is below 0";
  QTest::addRow("infinite") << good + "0.4;inf\n"
                            << "line 5, field 2: 'inf' is not a number";
  QTest::addRow("too few points") << QByteArray("I;Ia\n0;1\n1;0\n")
                                  << "2 points, at least 5 needed";
  QTest::addRow("empty") << QByteArray() << "0 points, at least 5 needed";
  // A spreadsheet's "Unicode text": read as UTF-8 it gave "'\x000…' is not a number".
  const QString utf16 = QStringLiteral("I\tIa\r\n0\t2\r\n0.1\t2\r\n0.2\t1\r\n0.3\t0\r\n0.4\t0\r\n");
  // The size is passed explicitly because every ASCII character has a zero byte, at which a plain
  // C string would end. `size()` counts 16-bit units, hence the doubling. The mark FF FE fits the
  // byte order `utf16()` has on a little-endian machine.
  QTest::addRow("UTF-16 with its mark")
    << QByteArray("\xFF\xFE") +
         QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2)
    << "not UTF-8 text (UTF-16)";
  QTest::addRow("UTF-16 without a mark")
    << QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2)
    << "not UTF-8 text (zero bytes, as in UTF-16)";
  // 0xC0 cannot occur in UTF-8, and with no zero bytes the text must be refused for another reason
  // than the two rows above.
  QTest::addRow("Windows-1251") << QByteArray("I;\xC0\xED\xEE\xE4\n") + good
                                << "not UTF-8 text (bytes that are no UTF-8)";
}

void CutoffCsvTest::refuses()
{
  QFETCH(QByteArray, text);
  QFETCH(QString, error);
  CutoffCsvProblem problem;
  QVERIFY(!parseCutoffCsv(text, &problem));
  const QString message = describe(problem);
  // Only the start is compared, so the message may go on after the expected words.
  QVERIFY2(message.startsWith(error), qPrintable(message));
  QVERIFY(!message.contains('\n'));
}

// A device, a folder or a huge file is refused at once, not read until memory runs out.
void CutoffCsvTest::refusesWhatIsNoMeasuredCurve()
{
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QFile huge(dir.filePath("huge.csv"));
  QVERIFY(huge.open(QIODevice::WriteOnly));
  // `resize` extends the file without writing data, so going one byte over the limit is cheap even
  // when the limit is large.
  QVERIFY(huge.resize(cutoffCsvSizeLimit + 1));
  huge.close();
  for (const QString& path : { QStringLiteral("/dev/zero"), dir.path(), huge.fileName() }) {
    CutoffCsvProblem problem;
    QVERIFY2(!readCutoffCsv(path, &problem), qPrintable(path));
    // The parser turns down zero bytes as well, so the kind is checked besides the refusal itself.
    QCOMPARE(problem.kind, CutoffCsvProblem::Unreadable);
    QVERIFY(!describe(problem).contains('\n'));
  }
}

QTEST_GUILESS_MAIN(CutoffCsvTest)
#include "tst_cutoffcsv.moc"
