// SPDX-License-Identifier: MIT
#include "tests/common/clirun.h"

#include "model/criticalfield.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

CliResult run(const QStringList& args)
{
  return runTool(QStringList{ "fit" } + args);
}

// The value of a "name: value" line.
double valueOf(const QString& out, const QString& name)
{
  const auto m =
    QRegularExpression("^" + name + R"(: (\S+)$)", QRegularExpression::MultilineOption).match(out);
  if (!m.hasMatch())
    qFatal("no %s in %s", qPrintable(name), qPrintable(out));
  return m.captured(1).toDouble();
}

} // namespace

class FitCliTest : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void badArguments_data();
  void badArguments();
  void fitsTheModelsOwnCurve();
  void helpDescribesTheFile();

private:
  QString write(const QString& name, const QByteArray& text);
  QTemporaryDir m_dir;
  QString m_measured; // a curve the cut-off command made, in the coil's current
};

QString FitCliTest::write(const QString& name, const QByteArray& text)
{
  const QString path = m_dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

void FitCliTest::initTestCase()
{
  QVERIFY(m_dir.isValid());
  // A sagging filament at 1500 K, read on a meter of 1 % divisions with a division of noise.
  const CliResult made = runTool(
    { "cutoff", "--ua",        "10",   "--ra",    "4",   "--rc",   "0.1",    "--temperature",
      "1500",   "--electrons", "3000", "--steps", "201", "--seed", "5",      "--eccentricity",
      "0.15",   "--tilt",      "0.8",  "--noise", "1",   "--axis", "current" });
  QCOMPARE(made.code, 0);
  QByteArray csv("I, A; Ia, мкА\n");
  for (const QString& line : made.out.split('\n'))
    if (line.contains(',') && !line.contains(':')) {
      const QStringList f = line.split(',');
      // Decimal commas, in microamperes.
      csv += QString("%1;%2\n")
               .arg(f[0], QString::number(f[1].toDouble() * 3.7, 'f', 4))
               .replace('.', ',')
               .toUtf8();
    }
  m_measured = write("bench.csv", csv);
}

void FitCliTest::badArguments_data()
{
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("named");
  const QString good = m_dir.filePath("bench.csv");
  const QString badNumber = write("bad.csv", "I;Ia\n0;1\n0.1;1\n0.2;x\n0.3;0\n0.4;0\n");
  const QString flat = write("flat.csv", "0;1\n0.1;1\n0.2;1\n0.3;0.9\n0.4;0.8\n");
  const QStringList ok{ "--ua", "10", "--ra", "4", "--rc", "0.1" };
  QTest::addRow("no data") << ok << "--data";
  QTest::addRow("no file") << (ok + QStringList{ "--data", m_dir.filePath("none.csv") })
                           << "none.csv";
  QTest::addRow("bad number") << (ok + QStringList{ "--data", badNumber })
                              << "line 4, field 2: 'x' is not a number";
  QTest::addRow("no fall") << (ok + QStringList{ "--data", flat }) << "does not fall below half";
  QTest::addRow("voltages and files")
    << QStringList{ "--ua", "10,20", "--ra", "4", "--rc", "0.1", "--data", good } << "--ua";
  QTest::addRow("voltage too high")
    << QStringList{ "--ua", "101", "--ra", "4", "--rc", "0.1", "--data", good } << "--ua";
  QTest::addRow("unknown axis") << (ok + QStringList{ "--data", good, "--axis", "volts" })
                                << "--axis";
  QTest::addRow("anode longer than its coil")
    << (ok + QStringList{ "--data", good, "--anode-length", "200" }) << "--anode-length";
}

void FitCliTest::badArguments()
{
  QFETCH(QStringList, args);
  QFETCH(QString, named);
  verifyRejected(run(args), named);
}

void FitCliTest::fitsTheModelsOwnCurve()
{
  const CliResult r =
    run({ "--data", m_measured, "--ua", "10", "--ra", "4", "--rc", "0.1", "--axis", "current" });
  QCOMPARE(r.code, 0);
  QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
  for (const QString name : { "eccentricity_mm",
                              "tilt_mm",
                              "temperature_K",
                              "rms_percent_B0",
                              "em_fit",
                              "em_steepest",
                              "em_tangent",
                              "em_half",
                              "em_quarter" })
    QVERIFY2(
      QRegularExpression("^" + QString(name) + R"(: \d)", QRegularExpression::MultilineOption)
        .match(r.out)
        .hasMatch(),
      qPrintable(name));
  QVERIFY2(std::abs(valueOf(r.out, "eccentricity_mm") - 0.15) < 0.1, qPrintable(r.out));
  QVERIFY2(std::abs(valueOf(r.out, "tilt_mm") - 0.8) < 0.2, qPrintable(r.out));
  QVERIFY2(std::abs(valueOf(r.out, "em_fit") / modelChargeOverMass() - 1) < 0.015,
           qPrintable(r.out));
  // A division of noise on a fall 7 % of B0 wide: a fraction of a per cent along B.
  QVERIFY2(valueOf(r.out, "rms_percent_B0") < 0.5, qPrintable(r.out));
  // The half-current read-off of the points is the curve's own, in mT.
  const CliResult sweep =
    runTool({ "cutoff", "--ua",        "10",   "--ra",    "4",   "--rc",   "0.1", "--temperature",
              "1500",   "--electrons", "3000", "--steps", "201", "--seed", "5",   "--eccentricity",
              "0.15",   "--tilt",      "0.8",  "--noise", "1" });
  QVERIFY(std::abs(valueOf(r.out, "half_mT") - valueOf(sweep.out, "half_mT")) < 0.02);
}

void FitCliTest::helpDescribesTheFile()
{
  const CliResult r = run({ "--help" });
  QCOMPARE(r.code, 0);
  for (const QString words : { "CSV", "header", "decimal", "--axis", "plateau" })
    QVERIFY2(r.out.contains(words), qPrintable(words));
}

QTEST_GUILESS_MAIN(FitCliTest)
#include "tst_fitcli.moc"
