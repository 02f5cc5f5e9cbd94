// SPDX-License-Identifier: MIT
#include "tests/common/clirun.h"

#include "model/criticalfield.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <random>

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
  void randomCurvesNeitherCrashNorPrintNonNumbers();
  void curveWithoutPlateauIsNormalisedToItsFirstReading();
  void poorFitExitsWithThree();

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
    { "cutoff", "--ua",        "10",   "--ra",    "4",   "--rc",   "0.1",     "--temperature",
      "1500",   "--electrons", "3000", "--steps", "201", "--seed", "5",       "--eccentricity",
      "0.15",   "--tilt",      "0.8",  "--noise", "1",   "--axis", "current", "--fall-points",
      "0" });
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
  // An ammeter wired the other way, a current rising with B and none at all left the plateau
  // empty, and the fit read past it.
  const QString reversed = write("reversed.csv",
                                 "0;-150\n0.1;-187\n0.49;-164\n0.5;-154\n0.51;-128\n0.52;-91\n"
                                 "0.53;-61\n0.54;-40\n");
  const QString rising = write("rising.csv", "0;10\n0.1;20\n0.2;30\n0.3;40\n0.4;50\n0.5;60\n");
  const QString zero = write("zero.csv", "0;0\n0.1;0\n0.2;0\n0.3;0\n0.4;0\n0.5;0\n");
  const QStringList at20{ "--ua", "20", "--ra", "4", "--rc", "0.1" };
  QTest::addRow("reversed ammeter")
    << (at20 + QStringList{ "--data", reversed }) << "reversed.csv: the anode current is negative";
  QTest::addRow("rising") << (at20 + QStringList{ "--data", rising })
                          << "rising.csv: the anode current rises with B";
  QTest::addRow("all zero") << (at20 + QStringList{ "--data", zero })
                            << "zero.csv: the anode current is 0 throughout";
  // The coil's current in mA taken as A put the fall a thousand times out: rms 49242 % of B0.
  const QByteArray milliamperes(
    "0;187\n300;187\n490;164\n510;128\n520;91\n530;61\n540;40\n560;5\n");
  const QByteArray huge("0;187\n0.3;187\n0.49;164\n0.51;128\n0.52;91\n0.53;61\n0.54;40\n1e308;5\n");
  QTest::addRow("coil current in mA")
    << (at20 + QStringList{ "--data", write("milliamperes.csv", milliamperes) })
    << "falls to half at 519.3 on the first column, a thousand times more than Ra, Rc, Ua and "
       "the coil allow (about 0.513): is the column in mA rather than A?";
  QTest::addRow("1e308") << (at20 + QStringList{ "--data", write("huge.csv", huge) })
                         << "line 8, field 1: 1e+308 is far beyond any B";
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
  QVERIFY2(r.out.endsWith("fit_quality: good\n"), qPrintable(r.out));
  // Each fitted value's uncertainty, or that it is not determined; the anode's length assumed
  // and carried into e/m's.
  for (const QString name : { "eccentricity_error_mm", "tilt_error_mm", "temperature_error_K" })
    QVERIFY2(QRegularExpression("^" + name + R"(: (\d+(\.\d+)?|not determined)$)",
                                QRegularExpression::MultilineOption)
               .match(r.out)
               .hasMatch(),
             qPrintable(name));
  QVERIFY2(r.out.contains("\nanode_length_mm: 20 (assumed, not fitted; taken as known to 25 %)\n"),
           qPrintable(r.out));
  QVERIFY2(std::abs(valueOf(r.out, "em_fit") - modelChargeOverMass()) <=
             3 * valueOf(r.out, "em_fit_error"),
           qPrintable(r.out));
  QVERIFY(valueOf(r.out, "em_fit_error") >= valueOf(r.out, "em_fit_error_of_anode_length"));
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

// A first reading below nine tenths of the largest left the plateau empty, and the fit read past
// it: now the curve is divided by its first reading, and the output says so.
void FitCliTest::curveWithoutPlateauIsNormalisedToItsFirstReading()
{
  const QString path = write("noplateau.csv",
                             "0;150\n0.1;187\n0.49;164\n0.5;154\n0.51;128\n0.52;91\n"
                             "0.53;61\n0.54;40\n");
  const CliResult r =
    run({ "--data", path, "--ua", "20", "--ra", "4", "--rc", "0.1", "--electrons", "200" });
  QVERIFY2(r.code == 0 || r.code == 3, qPrintable(r.err));
  QVERIFY2(r.out.contains("plateau: the first reading"), qPrintable(r.out));
  // Along the coil's current its constant is told; along the field it played no part.
  QVERIFY2(r.out.startsWith("coil_mT_per_A: 14.71"), qPrintable(r.out));
  const QString field = write("field.csv",
                              "0;150\n1.5;187\n7.3;164\n7.4;154\n7.5;128\n"
                              "7.6;91\n7.8;61\n8;40\n");
  const CliResult alongField = run({ "--data",
                                     field,
                                     "--ua",
                                     "20",
                                     "--ra",
                                     "4",
                                     "--rc",
                                     "0.1",
                                     "--electrons",
                                     "200",
                                     "--axis",
                                     "field" });
  QVERIFY2(alongField.out.startsWith("ua_V: 20\n"), qPrintable(alongField.out + alongField.err));
  // 128/150 is the first reading below the plateau's level.
  QVERIFY2(std::abs(valueOf(r.out, "half_mT") / 14.719 - 0.5253) < 0.003, qPrintable(r.out));
}

// A curve in two steps: no tube makes it, and the fit says so and exits with 3.
void FitCliTest::poorFitExitsWithThree()
{
  QByteArray csv;
  const double B0 = formulaCriticalInduction({ 10, 0.004, 0.0001 }, modelChargeOverMass());
  for (int i = 0; i <= 40; ++i) {
    const double x = 0.04 * i;
    csv += QByteArray::number(x * B0 * 1e3, 'f', 5) + ";" +
           QByteArray::number(x < 0.8   ? 1.0
                              : x < 1.3 ? 0.5
                                        : 0.0) +
           "\n";
  }
  const CliResult r = run({ "--data",
                            write("steps.csv", csv),
                            "--ua",
                            "10",
                            "--ra",
                            "4",
                            "--rc",
                            "0.1",
                            "--axis",
                            "field",
                            "--electrons",
                            "200" });
  QCOMPARE(r.code, 3);
  QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
  QVERIFY2(QRegularExpression(R"(\nfit_quality: poor \(rms \d+\.\d+ % of B0 where the points' )"
                              R"(scatter is \d+\.\d+ %.*\)\n$)")
             .match(r.out)
             .hasMatch(),
           qPrintable(r.out));
}

// Curves of every shape, sign, size and magnitude through the file, the plateau and the fit:
// an answer or one line saying what is wrong, never a crash, a NaN or an infinity.
void FitCliTest::randomCurvesNeitherCrashNorPrintNonNumbers()
{
  std::mt19937 random(33);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto uniform = [&] { return std::uniform_real_distribution<double>(0, 1)(random); };
  const int sizes[] = { 0, 1, 4, 5, 6, 9, 17, 40 };
  const double scales[] = { 1e-300, 1e-9, 1e-3, 1, 1e3, 1e9, 1e300, 1e308 };
  const char* separators[] = { ";", "\t", " ", "," };
  int fitted = 0;
  for (int round = 0; round < 60; ++round) {
    const int n = sizes[pick(8)];
    const double xScale = pick(3) == 0 ? scales[pick(8)] : 0.02 + uniform();
    const double yScale = scales[pick(8)] * (pick(4) == 0 ? -1 : 1);
    const int shape = pick(6);
    const double fall = 0.2 + 0.6 * uniform();
    QByteArray text = pick(2) ? "I;Ia\n" : "";
    const char* separator = separators[pick(4)];
    for (int i = 0; i < n; ++i) {
      const double t = n > 1 ? double(i) / (n - 1) : 0;
      double y = 0;
      switch (shape) {
        case 0:
          y = 1 / (1 + std::exp((t - fall) * 40));
          break; // a fall
        case 1:
          y = t; // rising
          break;
        case 2:
          y = 1;
          break; // flat
        case 3:
          y = 0;
          break; // nothing
        case 4:
          y = uniform() - 0.3;
          break; // noise
        default:
          y = (i == 0 ? 0.5 : 1) / (1 + std::exp((t - fall) * 20)); // a low first reading
      }
      const double x = (pick(10) == 0 ? uniform() : t) * xScale;
      text +=
        QByteArray::number(x, 'g', 17) + separator + QByteArray::number(y * yScale, 'g', 17) + "\n";
    }
    const QString path = write(QStringLiteral("random%1.csv").arg(round), text);
    const CliResult r = run({ "--data",
                              path,
                              "--ua",
                              QString::number(1 + pick(30)),
                              "--ra",
                              "4",
                              "--rc",
                              "0.1",
                              "--electrons",
                              "100",
                              "--axis",
                              pick(2) ? "current" : "field" });
    const QString what = QStringLiteral("round %1, exit %2:\n%3\n%4%5")
                           .arg(round)
                           .arg(r.code)
                           .arg(QString::fromUtf8(text), r.out, r.err);
    QVERIFY2(r.code == 0 || r.code == 2 || r.code == 3, qPrintable(what));
    if (r.code == 2) {
      QVERIFY2(r.out.isEmpty() && r.err.count('\n') == 1, qPrintable(what));
      continue;
    }
    ++fitted;
    QVERIFY2(!r.out.contains("nan", Qt::CaseInsensitive) &&
               !r.out.contains("inf", Qt::CaseInsensitive),
             qPrintable(what));
  }
  // Enough of them get as far as the fit for the test to mean something.
  QVERIFY2(fitted >= 5, qPrintable(QString::number(fitted)));
}

QTEST_GUILESS_MAIN(FitCliTest)
#include "tst_fitcli.moc"
