// SPDX-License-Identifier: MIT
#include "tests/common/clirun.h"

#include "model/criticalfield.h"

#include <QTest>

#include <cmath>
#include <map>

namespace {

CliResult run(const QStringList& args)
{
  return runTool(args);
}

// One output line: its record name and its name=value fields.
struct Record
{
  QString name;
  std::map<QString, QString> fields;
  double number(const QString& field) const
  {
    bool ok = false;
    const double value = fields.at(field).toDouble(&ok);
    if (!ok)
      qFatal("field %s is not a number", qPrintable(field));
    return value;
  }
};

QList<Record> records(const QString& out)
{
  QList<Record> result;
  for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
    const QStringList words = line.split(' ');
    Record r{ words.first(), {} };
    for (const QString& word : words.mid(1)) {
      const qsizetype eq = word.indexOf('=');
      r.fields[word.left(eq)] = word.mid(eq + 1);
    }
    result << r;
  }
  return result;
}

} // namespace

class TestTableCli : public QObject
{
  Q_OBJECT

private slots:
  void badArguments_data();
  void badArguments();
  void answerKeyAgreesWithBcrit();
  void pairWithoutCriticalInduction();
  void errorCoversTheGrid();
};

void TestTableCli::badArguments_data()
{
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QStringList>("named"); // all of these in the one error line

  const QStringList ok{ "--ua", "4,6,9", "--ra", "6", "--rc", "1,2,3" };
  auto with = [&](const QString& option, const QString& value) {
    QStringList a = ok;
    a[a.indexOf(option) + 1] = value;
    return QStringList{ "table" } + a;
  };
  auto without = [&](const QString& option) {
    QStringList a = ok;
    a.remove(a.indexOf(option), 2);
    return QStringList{ "table" } + a;
  };
  QTest::addRow("no Ua") << without("--ua") << QStringList{ "--ua", "0.01 to 10" };
  QTest::addRow("no Ra") << without("--ra") << QStringList{ "--ra", "0.2 to 9.9" };
  QTest::addRow("no Rc") << without("--rc") << QStringList{ "--rc", "0.1 to 5.9" };
  QTest::addRow("empty Ua list") << with("--ua", "") << QStringList{ "--ua", "0.01 to 10" };
  QTest::addRow("empty item") << with("--rc", "1,,2") << QStringList{ "--rc", "''" };
  QTest::addRow("Ua zero") << with("--ua", "4,0") << QStringList{ "--ua", "0.01 to 10", "'0'" };
  QTest::addRow("Ua too high") << with("--ua", "10.5") << QStringList{ "--ua", "'10.5'" };
  QTest::addRow("Ua not a number") << with("--ua", "4,x") << QStringList{ "--ua", "'x'" };
  QTest::addRow("Rc equal to Ra") << with("--rc", "1,6")
                                  << QStringList{ "--rc", "below Ra", "'6'" };
  QTest::addRow("Rc above snapped Ra")
    << QStringList{ "table", "--ua", "4", "--ra", "6.04", "--rc", "5.95" }
    << QStringList{ "--rc", "0.1 to 5.9" };
  QTest::addRow("Ra too large") << with("--ra", "10") << QStringList{ "--ra", "0.2 to 9.9" };
  QTest::addRow("single value for Ra") << with("--ra", "6,7") << QStringList{ "--ra", "'6,7'" };
  QTest::addRow("stray argument") << (with("--ra", "6") << "extra") << QStringList{ "extra" };
}

void TestTableCli::badArguments()
{
  QFETCH(QStringList, args);
  QFETCH(QStringList, named);
  const CliResult r = run(args);
  QCOMPARE(r.code, 2);
  QVERIFY(r.out.isEmpty());
  QCOMPARE(r.err.count('\n'), 1);
  for (const QString& n : named)
    QVERIFY2(r.err.contains(n), qPrintable(r.err));
}

void TestTableCli::answerKeyAgreesWithBcrit()
{
  const QStringList rcs{ "0.5", "1", "2" };
  const QStringList uas{ "4", "6", "9" };
  const CliResult r = run({ "table", "--ua", uas.join(','), "--ra", "9.9", "--rc", rcs.join(',') });
  QCOMPARE(r.code, 0);
  QVERIFY(r.err.isEmpty());
  const QList<Record> lines = records(r.out);
  // apparatus, then per Rc three bcrit lines and a fit, then the mean.
  QCOMPARE(lines.size(), 1 + 3 * 4 + 1);
  QCOMPARE(lines.first().name, "apparatus");
  QCOMPARE(lines.first().fields.at("ra_mm"), "9.9");
  QCOMPARE(lines.last().name, "mean");

  const double model = modelChargeOverMass();
  int at = 1;
  for (const QString& rc : rcs) {
    for (const QString& ua : uas) {
      const Record& line = lines[at++];
      QCOMPARE(line.name, "bcrit");
      QCOMPARE(line.number("rc_mm"), rc.toDouble());
      QCOMPARE(line.number("ua_V"), ua.toDouble());
      // The same values as the bcrit command gives for the pair.
      const CliResult single = run({ "bcrit", "--ua", ua, "--ra", "9.9", "--rc", rc });
      QCOMPARE(single.out,
               QStringLiteral("model_mT: %1\nformula_mT: %2\n")
                 .arg(line.fields.at("model_mT"), line.fields.at("formula_mT")));
    }
    const Record& fit = lines[at++];
    QCOMPARE(fit.name, "fit");
    QCOMPARE(fit.number("points"), 3.0);
    // The model's B lie on the controls' 0.01 mT grid, which costs well under a percent here.
    const double em = fit.number("em_C_per_kg");
    QVERIFY2(std::abs(em / model - 1) < 0.01, qPrintable(fit.fields.at("em_C_per_kg")));
    QVERIFY(fit.number("em_error_C_per_kg") > 0);
    // Printed to 0.001 %, from an e/m printed to seven digits.
    QVERIFY(std::abs(fit.number("deviation_percent") - (em / 1.75882e11 - 1) * 100) < 0.0015);
  }
  const Record& mean = lines.last();
  QCOMPARE(mean.fields.at("series"), "3");
  QCOMPARE(mean.fields.at("weighted"), "yes");
  QVERIFY(std::abs(mean.number("em_C_per_kg") / model - 1) < 0.01);
}

// The error printed is the results window's, the 0.01 mT grid in it: the model's own e/m lies
// within twice of it, where the scatter alone put it 16 errors and more away.
void TestTableCli::errorCoversTheGrid()
{
  const CliResult r = run({ "table", "--ua", "1,2,3", "--ra", "6", "--rc", "1,2,3" });
  QCOMPARE(r.code, 0);
  const QList<Record> lines = records(r.out);
  const double model = lines.first().number("model_em_C_per_kg");
  for (const Record& line : lines)
    if (line.name == "fit" || line.name == "mean")
      QVERIFY2(std::abs(line.number("em_C_per_kg") - model) < 2 * line.number("em_error_C_per_kg"),
               qPrintable(r.out));
}

void TestTableCli::pairWithoutCriticalInduction()
{
  // Between 9.9 mm and 9.8 mm, 10 V needs far more than 10 mT.
  const CliResult some = run({ "table", "--ua", "10", "--ra", "9.9", "--rc", "9.8,1" });
  QCOMPARE(some.code, 0);
  const QList<Record> lines = records(some.out);
  QCOMPARE(lines.size(), 6);
  QCOMPARE(lines[1].fields.at("model_mT"), "none");
  QCOMPARE(lines[2].name, "fit");
  QCOMPARE(lines[2].fields.at("em_C_per_kg"), "none");
  QCOMPARE(lines[2].fields.at("deviation_percent"), "none");
  QVERIFY(lines[4].number("em_C_per_kg") > 0);
  // One Ua: a slope without a scatter, so the mean is a plain one of a single series; its error
  // is the controls' steps alone.
  QVERIFY(lines[4].number("em_error_C_per_kg") > 0);
  QCOMPARE(lines[5].fields.at("series"), "1");
  QCOMPARE(lines[5].fields.at("weighted"), "no");

  const CliResult none = run({ "table", "--ua", "10", "--ra", "9.9", "--rc", "9.8" });
  QCOMPARE(none.code, 3);
  QVERIFY(none.err.isEmpty());
  QCOMPARE(records(none.out).last().fields.at("em_C_per_kg"), "none");
}

QTEST_APPLESS_MAIN(TestTableCli)
#include "tst_tablecli.moc"
