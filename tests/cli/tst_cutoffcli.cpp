// SPDX-License-Identifier: MIT
#include "tests/common/clirun.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {
// Tests the cutoff command, which sweeps the field B and prints the share of electrons that still
// arrive. The output has a fixed order: a line with the coil constant if a coil is given, then the
// points as "B,fraction", then the read-offs. The tests split it into lines and find their places
// by counting from either end, so a line added to the output shifts them. Most tests use this
// helper, which puts the command's name in front; the progress test also starts the built program,
// because it needs a real terminal on stderr.
CliResult run(const QStringList& args)
{
  return runTool(QStringList{ "cutoff" } + args);
}

// The tests below rely on these numbers: 60 electrons make each fraction a multiple of 1/60, and
// 21 steps are the least number of points. Change them together with those checks.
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
  void realTubeCoilAndFourReadOffs();
  void currentAxisDividesByTheCoilConstant();
  void voltagesOfRealBenches();
  void progressOnATerminalOnly();
};

void CutoffCliTest::badArguments_data()
{
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("named");
  const QStringList ok{ "--ua", "2", "--ra", "6", "--rc", "1" };
  // Replaces the value of an option in the list and appends an option that is not there, so
  // optional settings such as --noise can be tested as well.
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
  QTest::addRow("Ua zero") << with("--ua", "0") << "0.01 to 100";
  // 0.004 rounds to 0.00, so the lower limit has to hold for the rounded value.
  QTest::addRow("Ua rounds to zero") << with("--ua", "0.004") << "--ua";
  QTest::addRow("Ua too large") << with("--ua", "101") << "0.01 to 100";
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
  // 4294967296 is 2^32, one more than an unsigned 32-bit number can hold.
  QTest::addRow("seed too large") << with("--seed", "4294967296") << "--seed";
  QTest::addRow("no turns") << with("--turns", "0") << "--turns";
  QTest::addRow("coil length zero") << with("--coil-length", "0") << "--coil-length";
  QTest::addRow("coil diameter text") << with("--coil-diameter", "wide") << "--coil-diameter";
  QTest::addRow("anode length zero") << with("--anode-length", "0") << "--anode-length";
  QTest::addRow("meter division too coarse") << with("--meter-division", "0.6") << "0 to 0.5";
  QTest::addRow("negative noise") << with("--noise", "-1") << "--noise";
  QTest::addRow("unknown axis") << with("--axis", "voltage") << "field or current";
  // With Ra = 6 and Rc = 1 the cathode can move 5 mm before it touches the anode, and touching is
  // already refused.
  QTest::addRow("cathode at the anode") << with("--eccentricity", "5") << "--eccentricity";
  // The offset of 4 alone leaves 1 mm free. It is the tilt that uses this up, so the message must
  // name --tilt.
  QTest::addRow("tilted into the anode")
    << (with("--eccentricity", "4") + QStringList{ "--tilt", "3" }) << "--tilt";
  // Ra - Rc is 2.9 here, and 0.1 and 2.9 have no exact binary form, yet an offset of exactly 2.9
  // must still count as touching.
  const QStringList thin{ "--ua", "1.13", "--ra", "3", "--rc", "0.1" };
  QTest::addRow("offset exactly Ra - Rc")
    << (thin + QStringList{ "--eccentricity", "2.9", "--tilt", "0" }) << "--eccentricity";
  // 0.01 mm of gap remains, so the geometry is accepted, and the refusal has to come from the size
  // of the field it would need.
  QTest::addRow("nearly touching needs a huge field")
    << (thin + QStringList{ "--eccentricity", "2.89", "--tilt", "0" }) << "beyond the program's";
  QTest::addRow("anode longer than its coil")
    << (with("--anode-length", "1000") + QStringList{ "--coil-length", "1" }) << "--anode-length";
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
  // The 21 even B values and at least as many again across the fall, then the five read-offs.
  const qsizetype points = lines.size() - 5;
  QVERIFY2(points >= 21 + 20, qPrintable(QString::number(points)));

  const QRegularExpression point(R"(^(\d+\.\d+),(\d\.\d+)$)");
  // Starting values outside the possible ranges, below any B and above any fraction, let the first
  // point pass the comparisons.
  double lastB = -1;
  double lastFraction = 2;
  double finest = 1;
  for (int i = 0; i < points; ++i) {
    const auto m = point.match(lines[i]);
    QVERIFY2(m.hasMatch(), qPrintable(lines[i]));
    const double B = m.captured(1).toDouble();
    const double fraction = m.captured(2).toDouble();
    QVERIFY(B > lastB);
    QVERIFY(fraction >= 0 && fraction <= 1);
    // Takes the spacing only where the curve is falling, leaving out the flat stretches at 1 and
    // at 0, where the points may stay far apart.
    if (fraction < 1 && lastFraction > 0)
      finest = std::min(finest, B - lastB);
    // Every B sees the same electrons: the current can only fall.
    QVERIFY(fraction <= lastFraction);
    lastB = B;
    lastFraction = fraction;
  }
  QVERIFY(lines[0].startsWith("0.0000,1.0"));
  // The sweep has to reach a field at which no electron arrives, otherwise the fall would be cut
  // off.
  QVERIFY(lastFraction == 0);
  // Across the fall the points lie closer than the even grid's 0.13 mT.
  QVERIFY2(finest < 0.05, qPrintable(QString::number(finest)));

  // All four read-offs, the ideal tube's as the real one's.
  const QRegularExpression readOff(R"(^(steepest|tangent|half|quarter|formula)_mT: (\d+\.\d{3})$)");
  const QStringList names{ "steepest", "tangent", "half", "quarter", "formula" };
  double values[5] = {};
  for (int i = 0; i < 5; ++i) {
    const auto m = readOff.match(lines[points + i]);
    QVERIFY2(m.hasMatch() && m.captured(1) == names[i], qPrintable(lines[points + i]));
    values[i] = m.captured(2).toDouble();
  }
  QVERIFY(values[1] < values[0]);
  // The curve only falls, so it passes half the current at a lower B than a quarter of it.
  QVERIFY(values[2] < values[3]);
  // The formula's value is the one bcrit prints.
  QString out, err;
  QTextStream o(&out), e(&err);
  // Called directly because the helper above would put "cutoff" in front. The whole line must
  // appear in the output of bcrit, so both commands have to round alike too.
  runCli({ "magnetron-cli", "bcrit", "--ua", "2", "--ra", "6", "--rc", "1" }, o, e);
  o.flush();
  QVERIFY2(out.contains(lines[points + 4]), qPrintable(out));
}

void CutoffCliTest::seedDecidesTheCurve()
{
  const CliResult first = run(small + QStringList{ "--temperature", "2500", "--seed", "5" });
  const CliResult again = run(small + QStringList{ "--temperature", "2500", "--seed", "5" });
  // The seed is the one option that differs, so a different curve can come from nothing else.
  const CliResult other = run(small + QStringList{ "--temperature", "2500", "--seed", "6" });
  QCOMPARE(first.code, 0);
  QCOMPARE(again.out, first.out);
  QVERIFY(other.out != first.out);
}

void CutoffCliTest::noFallInRange()
{
  // For 10 V across a gap of 0.1 mm the formula gives about 142 mT, but the sweep ends at 100 mT.
  // The current never falls far enough, and the four read-offs from the curve are "none".
  const CliResult r =
    run({ "--ua", "10", "--ra", "0.2", "--rc", "0.1", "--electrons", "20", "--steps", "11" });
  QCOMPARE(r.code, 3);
  QVERIFY(r.out.contains(
    "steepest_mT: none\ntangent_mT: none\nhalf_mT: none\nquarter_mT: none\nformula_mT: "));
  // Its exit code is told in the help.
  const CliResult help = run({ "--help" });
  QVERIFY2(help.out.contains("Exit codes: 0 done, 2 bad arguments, 3 the current does not fall"),
           qPrintable(help.out));
  QVERIFY(r.out.startsWith("0.0000,1.00000\n"));
  QVERIFY(r.out.contains("\n100.0000,"));
}

namespace {
const QStringList coil{ "--turns", "1000", "--coil-length", "100", "--coil-diameter", "50" };

// The value of a "name: value" line.
double valueOf(const QStringList& lines, const QString& name)
{
  // The ": " belongs to the comparison, so "half_mT" cannot pick up "half_A". A value of "none"
  // comes back as 0, and a missing line ends the test program through qFatal.
  for (const QString& line : lines)
    if (line.startsWith(name + ": "))
      return line.mid(name.size() + 2).toDouble();
  qFatal("no %s", qPrintable(name));
  return 0;
}
} // namespace

void CutoffCliTest::realTubeCoilAndFourReadOffs()
{
  // A division of 0 switches off the meter's rounding, so the fractions are bare electron counts.
  const CliResult r = run(small + coil + QStringList{ "--meter-division", "0" });
  QCOMPARE(r.code, 0);
  QVERIFY(r.err.isEmpty());
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  QVERIFY(lines.size() > 1 + 21 + 5);
  // μ0·N/√(l² + d²) for 1000 turns, 100 mm by 50 mm.
  QCOMPARE(lines[0], QString("coil_mT_per_A: 11.2397"));
  const QRegularExpression point(R"(^(\d+\.\d{4}),(\d\.\d{5})$)");
  double last = 2;
  for (qsizetype i = 1; i < lines.size() - 5; ++i) {
    const auto m = point.match(lines[i]);
    QVERIFY2(m.hasMatch(), qPrintable(lines[i]));
    // Five printed decimals are off by at most 0.000005, or 0.0003 after multiplying by 60, which
    // is within the tolerance. For example 59/60 is printed as 0.98333 and gives 58.9998.
    const double f = m.captured(2).toDouble();
    // Exact for its population: a count of the 60 electrons, falling as B grows.
    QVERIFY(std::abs(f * 60 - std::round(f * 60)) < 1e-3);
    QVERIFY(f <= last);
    last = f;
  }
  const QStringList names{ "steepest_mT", "tangent_mT", "half_mT", "quarter_mT", "formula_mT" };
  const qsizetype first = lines.size() - 5;
  for (int i = 0; i < 5; ++i)
    QVERIFY2(
      QRegularExpression("^" + names[i] + R"(: \d+\.\d{3}$)").match(lines[first + i]).hasMatch(),
      qPrintable(lines[first + i]));
  QVERIFY(valueOf(lines, "half_mT") < valueOf(lines, "quarter_mT"));
  QVERIFY(valueOf(lines, "tangent_mT") < valueOf(lines, "steepest_mT"));

  // The default meter reads in hundredths of I0.
  const CliResult metered = run(small + coil);
  QCOMPARE(metered.code, 0);
  // Skips the coil line and takes the first 21 points. A reading in hundredths leaves the last
  // three of five decimals at zero: 0.98333 becomes 0.98000.
  for (const QString& line : metered.out.split('\n', Qt::SkipEmptyParts).mid(1, 21))
    QVERIFY2(line.endsWith("000"), qPrintable(line));
  QVERIFY(metered.out != r.out);
}

void CutoffCliTest::currentAxisDividesByTheCoilConstant()
{
  const CliResult field = run(small + coil);
  const CliResult current = run(small + coil + QStringList{ "--axis", "current" });
  QCOMPARE(current.code, 0);
  const QStringList f = field.out.split('\n', Qt::SkipEmptyParts);
  const QStringList c = current.out.split('\n', Qt::SkipEmptyParts);
  // The current axis adds five read-offs in amperes to the five in millitesla.
  QCOMPARE(c.size(), f.size() + 5);
  const double perAmpere = valueOf(c, "coil_mT_per_A");
  for (int i = 1; i <= 21; ++i) {
    const QStringList a = f[i].split(',');
    const QStringList b = c[i].split(',');
    QCOMPARE(b[1], a[1]);
    // Both numbers were rounded for printing, and the coil constant enlarges the current's
    // rounding error about 11 times, so they agree within a tolerance and not exactly.
    QVERIFY2(std::abs(b[0].toDouble() * perAmpere - a[0].toDouble()) < 1e-3, qPrintable(c[i]));
  }
  for (const QString name : { "steepest", "tangent", "half", "quarter", "formula" })
    QVERIFY(std::abs(valueOf(c, name + QString("_A")) * perAmpere -
                     valueOf(c, name + QString("_mT"))) < 1e-3);
}

void CutoffCliTest::voltagesOfRealBenches()
{
  // 30 V in a thin-cathode tube: the fall lies near the formula's Bcr, well inside the sweep.
  const CliResult r = run({ "--ua",
                            "30",
                            "--ra",
                            "4",
                            "--rc",
                            "0.1",
                            "--electrons",
                            "100",
                            "--steps",
                            "41",
                            "--turns",
                            "1500" });
  QCOMPARE(r.code, 0);
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  // 2 Ra / (Ra² − Rc²) is 8 / 15.99 per mm, about 500 per metre. The root is about 1.847e-5 T·m
  // for 30 V, and the product is about 9.242 mT.
  const double formula = valueOf(lines, "formula_mT");
  // 2 Ra / (Ra² − Rc²) · √(2 Ua m / e) with the model's e/m.
  QVERIFY2(std::abs(formula - 9.242) < 0.01, qPrintable(QString::number(formula)));
  // Allows the half read-off 10 % either way, from about 8.3 to 10.2 mT.
  QVERIFY(std::abs(valueOf(lines, "half_mT") / formula - 1) < 0.1);
}

// A long sweep tells how far it is on stderr when that is a terminal, and only then: the tool
// itself with its stderr on a pseudo-terminal, and in-process (a string) without.
void CutoffCliTest::progressOnATerminalOnly()
{
  // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test itself.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  QVERIFY(master >= 0);
  // Both calls must succeed before the other end can be opened by its name, which happens when the
  // tool starts.
  QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
  QProcess tool;
  tool.setStandardErrorFile(QString::fromLocal8Bit(ptsname(master)));
  const QStringList args{ "cutoff", "--ua",        "2",    "--ra",    "6", "--rc",
                          "1",      "--electrons", "2000", "--steps", "11" };
  tool.start(MAGNETRON_CLI, args);
  // The terminal is not read while the tool runs, so the progress text has to fit into the
  // terminal's buffer.
  QVERIFY(tool.waitForFinished(120'000));
  QCOMPARE(tool.exitCode(), 0);
  QByteArray shown;
  // Without this, read could wait for more text once the buffer is empty. Now it returns an error,
  // and the loop ends.
  fcntl(master, F_SETFL, O_NONBLOCK);
  char buffer[4096];
  for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
    shown.append(buffer, n);
  close(master);
  // The total is taken from the first message and not fixed here, because points added across the
  // fall make it larger than --steps. The last message must then reach that same total.
  const auto started = QRegularExpression(R"(cutoff: \d+ of (\d+) B values \(\d+ %\))")
                         .match(QString::fromUtf8(shown));
  QVERIFY2(started.hasMatch() && shown.contains("cutoff: " + started.captured(1).toUtf8() + " of " +
                                                started.captured(1).toUtf8() + " B values (100 %)"),
           shown.constData());
  const QByteArray out = tool.readAllStandardOutput();
  QVERIFY(out.startsWith("0.0000,1.00000\n"));
  QVERIFY(!out.contains("B values"));
  // The helper adds "cutoff" itself, so it is dropped from the arguments here.
  QVERIFY(run(args.mid(1)).err.isEmpty());
}

QTEST_GUILESS_MAIN(CutoffCliTest)
#include "tst_cutoffcli.moc"
