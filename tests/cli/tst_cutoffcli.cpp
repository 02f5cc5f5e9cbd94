// SPDX-License-Identifier: MIT
#include "tests/common/clirun.h"

#include <QRegularExpression>
#include <QTest>

namespace {
CliResult
run(const QStringList& args)
{
  return runTool(QStringList{ "cutoff" } + args);
}

const QStringList small{
  "--ua", "2", "--ra", "6", "--rc", "1", "--electrons", "60", "--steps", "21"
};
} // namespace

class CutoffCliTest : public QObject
{
  Q_OBJECT

private slots:
  void badArguments_data();
  void badArguments();
  void printsCurveThenReadOff();
  void seedDecidesTheCurve();
  void noFallInRange();
};

void CutoffCliTest::badArguments_data()
{
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("named");
  const QStringList ok{ "--ua", "2", "--ra", "6", "--rc", "1" };
  auto with = [&](const QString& option, const QString& value) {
    QStringList a = ok;
    const qsizetype at = a.indexOf(option);
    if (at < 0)
      a << option << value;
    else
      a[at + 1] = value;
    return a;
  };
  QTest::addRow("Ua missing") << QStringList{ "--ra", "6", "--rc", "1" } << "--ua";
  QTest::addRow("Ua zero") << with("--ua", "0") << "0.01 to 10";
  QTest::addRow("Ua rounds to zero") << with("--ua", "0.004") << "--ua";
  QTest::addRow("Ua too large") << with("--ua", "11") << "0 to 10";
  QTest::addRow("Rc not below Ra") << with("--rc", "6") << "--rc";
  QTest::addRow("too cold") << with("--temperature", "200") << "300 to 3000";
  QTest::addRow("too hot") << with("--temperature", "3001") << "--temperature";
  QTest::addRow("temperature not a number") << with("--temperature", "warm") << "--temperature";
  QTest::addRow("too few electrons") << with("--electrons", "9") << "10 to 100000";
  QTest::addRow("electrons fraction") << with("--electrons", "40.5") << "--electrons";
  QTest::addRow("too many electrons") << with("--electrons", "100001") << "--electrons";
  QTest::addRow("too few steps") << with("--steps", "4") << "5 to 1001";
  QTest::addRow("too many steps") << with("--steps", "1002") << "--steps";
  QTest::addRow("negative seed") << with("--seed", "-1") << "0 to 4294967295";
  QTest::addRow("seed too large") << with("--seed", "4294967296") << "--seed";
}

void CutoffCliTest::badArguments()
{
  QFETCH(QStringList, args);
  QFETCH(QString, named);
  const CliResult r = run(args);
  verifyRejected(r, named);
}

void CutoffCliTest::printsCurveThenReadOff()
{
  const CliResult r = run(small);
  QCOMPARE(r.code, 0);
  QVERIFY(r.err.isEmpty());
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 21 + 3);

  const QRegularExpression point(R"(^(\d+\.\d+),(\d\.\d+)$)");
  double lastB = -1;
  double lastFraction = 2;
  for (int i = 0; i < 21; ++i) {
    const auto m = point.match(lines[i]);
    QVERIFY2(m.hasMatch(), qPrintable(lines[i]));
    const double B = m.captured(1).toDouble();
    const double fraction = m.captured(2).toDouble();
    QVERIFY(B > lastB);
    QVERIFY(fraction >= 0 && fraction <= 1);
    // Every B sees the same electrons: the current can only fall.
    QVERIFY(fraction <= lastFraction);
    lastB = B;
    lastFraction = fraction;
  }
  QVERIFY(lines[0].startsWith("0.0000,1.0"));
  QVERIFY(lastFraction == 0);

  const QRegularExpression readOff(R"(^(steepest|tangent|formula)_mT: (\d+\.\d{3})$)");
  const QStringList names{ "steepest", "tangent", "formula" };
  double values[3] = {};
  for (int i = 0; i < 3; ++i) {
    const auto m = readOff.match(lines[21 + i]);
    QVERIFY2(m.hasMatch() && m.captured(1) == names[i], qPrintable(lines[21 + i]));
    values[i] = m.captured(2).toDouble();
  }
  QVERIFY(values[1] < values[0]);
  // The formula's value is the one bcrit prints.
  QString out, err;
  QTextStream o(&out), e(&err);
  runCli({ "magnetron-cli", "bcrit", "--ua", "2", "--ra", "6", "--rc", "1" }, o, e);
  o.flush();
  QVERIFY2(out.contains(lines[23]), qPrintable(out));
}

void CutoffCliTest::seedDecidesTheCurve()
{
  const CliResult first = run(small + QStringList{ "--temperature", "2500", "--seed", "5" });
  const CliResult again = run(small + QStringList{ "--temperature", "2500", "--seed", "5" });
  const CliResult other = run(small + QStringList{ "--temperature", "2500", "--seed", "6" });
  QCOMPARE(first.code, 0);
  QCOMPARE(again.out, first.out);
  QVERIFY(other.out != first.out);
}

void CutoffCliTest::noFallInRange()
{
  const CliResult r =
    run({ "--ua", "10", "--ra", "0.2", "--rc", "0.1", "--electrons", "20", "--steps", "11" });
  QCOMPARE(r.code, 3);
  QVERIFY(r.out.contains("steepest_mT: none\ntangent_mT: none\nformula_mT: "));
  QVERIFY(r.out.startsWith("0.0000,1.00000\n"));
  QVERIFY(r.out.contains("\n10.0000,"));
}

QTEST_GUILESS_MAIN(CutoffCliTest)
#include "tst_cutoffcli.moc"
