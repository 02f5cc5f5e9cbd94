// SPDX-License-Identifier: MIT
#include "tests/common/clirun.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {
// Runs the command line tool's trace and bcrit commands and compares exit codes and printed text.
// Most tests go through this helper and look at the code, out and err it returns. The two tests of
// failing output go round it, since they need to choose where the output goes: one calls runCli
// with its own streams, the other starts the built program. The codes expected here are 0 for
// success, 1 for output that cannot be written and 3 when no critical field is found. The tests
// share no state.
CliResult run(const QStringList& args)
{
  return runTool(args);
}
} // namespace

class CliTest : public QObject
{
  Q_OBJECT

private slots:
  void badArguments_data();
  void badArguments();
  void traceSnapsToControlSteps();
  void bcritPrintsModelAndFormula();
  void bcritWithoutTurnBack();
  void help();
  void failedOutputExitsWithOne_data();
  void failedOutputExitsWithOne();
  void failedOutputOfTheProgram();
  void traceStreamsItsPoints();
};

void CliTest::badArguments_data()
{
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("named");
  // A complete set of options that trace accepts. The rows made with the lambda below change a
  // single value of it, so the rejection can come from nothing else.
  const QStringList ok{ "--ua", "1.13", "--ra",      "6", "--rc",    "3",
                        "--b",  "1.6",  "--azimuth", "0", "--steps", "5" };
  // Overwrites the element after the option's name. The option must already be in the list: for an
  // absent one indexOf gives -1, and element 0, the name "--ua", would be overwritten instead.
  auto with = [&](const QString& option, const QString& value) {
    QStringList a = ok;
    a[a.indexOf(option) + 1] = value;
    return QStringList{ "trace" } + a;
  };
  QTest::addRow("no command") << QStringList{} << "command";
  QTest::addRow("unknown command") << QStringList{ "plot" } << "plot";
  QTest::addRow("unknown option") << (QStringList{ "trace", "--colour", "red" } + ok) << "colour";
  QTest::addRow("missing value") << QStringList{ "bcrit", "--ua", "1", "--ra", "6", "--rc" }
                                 << "rc";
  QTest::addRow("missing option") << QStringList{ "bcrit", "--ua", "1", "--ra", "6" } << "--rc";
  QTest::addRow("not a number") << with("--ua", "abc") << "--ua";
  // Numbers take a decimal point, even where the user's language writes a comma.
  QTest::addRow("comma decimal") << with("--ua", "1,13") << "--ua";
  QTest::addRow("Ra too small") << with("--ra", "0.1") << "0.2 to 9.9";
  QTest::addRow("Ra too large") << with("--ra", "10") << "--ra";
  // The upper limit of Rc depends on Ra: for Ra = 6 the message has to name 5.9, one step of 0.1
  // below.
  QTest::addRow("Rc not below Ra") << with("--rc", "6") << "5.9";
  QTest::addRow("Ua negative") << with("--ua", "-1") << "0 to 10";
  QTest::addRow("B too large") << with("--b", "10.5") << "-10 to 10";
  QTest::addRow("steps negative") << with("--steps", "-1") << "--steps";
  QTest::addRow("azimuth fraction") << with("--azimuth", "1.5") << "--azimuth";
  QTest::addRow("infinite") << with("--b", "inf") << "--b";
  QTest::addRow("stray argument") << (QStringList{ "trace", "extra" } + ok) << "extra";
  // The expected text holds a backslash and an n, not a line break. Printed raw, the value would
  // split the message over two lines, and its escape sequence would clear the terminal.
  QTest::addRow("control characters") << with("--ua", "1\n\x1b[2J2") << "got '1\\n\\x1b[2J2'";
  QTest::addRow("unknown command with a line break") << QStringList{ "plot\nx" } << "plot\\nx";
}

void CliTest::badArguments()
{
  QFETCH(QStringList, args);
  QFETCH(QString, named);
  const CliResult r = run(args);
  verifyRejected(r, named);
}

void CliTest::traceSnapsToControlSteps()
{
  // 6.04 mm snaps to 6.0, 1.134 V to 1.13: the same path as the controls' defaults.
  const CliResult snapped = run({ "trace",
                                  "--ua",
                                  "1.134",
                                  "--ra",
                                  "6.04",
                                  "--rc",
                                  "3",
                                  "--b",
                                  "0",
                                  "--azimuth",
                                  "0",
                                  "--steps",
                                  "100" });
  const CliResult exact = run({ "trace",
                                "--ua",
                                "1.13",
                                "--ra",
                                "6",
                                "--rc",
                                "3",
                                "--b",
                                "0",
                                "--azimuth",
                                "0",
                                "--steps",
                                "100" });
  QCOMPARE(snapped.code, 0);
  QCOMPARE(snapped.out, exact.out);
  const QStringList lines = exact.out.split('\n', Qt::SkipEmptyParts);
  // 100 steps were asked for but 43 lines come out: without a field the electron flies straight
  // out, and the path ends at the anode.
  QCOMPARE(lines.size(), 43);
  const QStringList first = lines.first().split(',');
  QCOMPARE(first.size(), 2);
  // Coordinates are in metres, so the path begins just outside the cathode's 3 mm, on the x axis
  // because the azimuth is 0. The last point lies beyond the anode's 6 mm.
  QVERIFY(first[0].toDouble() > 0.003 && first[0].toDouble() < 0.00301);
  QCOMPARE(first[1].toDouble(), 0.0);
  QVERIFY(lines.last().split(',')[0].toDouble() > 0.006);
}

void CliTest::bcritPrintsModelAndFormula()
{
  const CliResult r = run({ "bcrit", "--ua", "1.13", "--ra", "6", "--rc", "3" });
  QCOMPARE(r.code, 0);
  // The model answers in steps of 0.01 mT, and 1.60 is the first step above the formula's 1.593.
  // Comparing the whole text also fixes the number of decimals, two for the model and three for
  // the formula.
  QCOMPARE(r.out, QString("model_mT: 1.60\nformula_mT: 1.593\n"));
  // At 3.79 mT the electron comes back twice and then gets out: the window shows the anode
  // reached, and so Bкр is the next step.
  const CliResult later = run({ "bcrit", "--ua", "7", "--ra", "5.1", "--rc", "1.4" });
  QCOMPARE(later.out, QString("model_mT: 3.80\nformula_mT: 3.785\n"));
  // Values snap to the controls' steps, the ends of the ranges too.
  const CliResult snapped = run({ "bcrit", "--ua", "7", "--ra", "9.94", "--rc", "1.4" });
  // 9.94 is above the limit of 9.9 but snaps down to it, so the range has to be checked after
  // snapping.
  QCOMPARE(snapped.code, 0);
  QCOMPARE(snapped.out, run({ "bcrit", "--ua", "7", "--ra", "9.9", "--rc", "1.4" }).out);
}

void CliTest::bcritWithoutTurnBack()
{
  // 10 V between 9.9 mm and 9.8 mm needs far more than 10 mT.
  const CliResult r = run({ "bcrit", "--ua", "10", "--ra", "9.9", "--rc", "9.8" });
  // The formula gives about 107 mT here. Finding no field has its own exit code, 3, and the
  // formula's line is still printed.
  QCOMPARE(r.code, 3);
  QVERIFY(r.out.startsWith("model_mT: none\nformula_mT: "));
}

void CliTest::help()
{
  const CliResult general = run({ "--help" });
  QCOMPARE(general.code, 0);
  QVERIFY(general.out.contains("trace") && general.out.contains("bcrit"));
  const CliResult trace = run({ "trace", "--help" });
  QCOMPARE(trace.code, 0);
  QVERIFY(trace.out.contains("--azimuth"));
}

void CliTest::failedOutputExitsWithOne_data()
{
  QTest::addColumn<QStringList>("args");
  QTest::addRow("help") << QStringList{ "--help" };
  QTest::addRow("version") << QStringList{ "--version" };
  // The other rows print a few lines, which may fail no earlier than the final flush. A trace of
  // this many steps can overfill the stream's buffer, so that writing fails while points are still
  // coming.
  QTest::addRow("trace") << QStringList{ "trace", "--ua",    "1.13", "--ra", "6",
                                         "--rc",  "3",       "--b",  "1.6",  "--azimuth",
                                         "0",     "--steps", "20000" };
  QTest::addRow("bcrit") << QStringList{ "bcrit", "--ua", "1", "--ra", "6", "--rc", "1" };
}

// Output to a device that is always full: one line on stderr naming the failure, exit code 1.
void CliTest::failedOutputExitsWithOne()
{
  QFETCH(QStringList, args);
  // Opening /dev/full succeeds; it is writing to it that fails, with "no space left on device".
  QFile full("/dev/full");
  QVERIFY(full.open(QIODevice::WriteOnly));
  QTextStream out(&full);
  QString err;
  QTextStream errStream(&err);
  // The list starts with the program's name, as the arguments of a process do.
  const int code = runCli(QStringList{ "magnetron-cli" } + args, out, errStream);
  errStream.flush();
  QCOMPARE(code, 1);
  QCOMPARE(err.count('\n'), 1);
  QVERIFY2(err.contains("could not write the output"), qPrintable(err));
}

// Covers what the in-process test passes by: the program's own main function and its real standard
// output.
void CliTest::failedOutputOfTheProgram()
{
  QProcess tool;
  tool.setStandardOutputFile("/dev/full");
  tool.start(MAGNETRON_CLI,
             { "trace",
               "--ua",
               "1.13",
               "--ra",
               "6",
               "--rc",
               "3",
               "--b",
               "1.6",
               "--azimuth",
               "0",
               "--steps",
               "100" });
  // False if the program did not start or is still running after a minute.
  QVERIFY(tool.waitForFinished(60000));
  // The exit code means something only after a normal exit, so this comes first.
  QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
  QCOMPARE(tool.exitCode(), 1);
  const QString err = QString::fromUtf8(tool.readAllStandardError());
  QCOMPARE(err.count('\n'), 1);
  QVERIFY2(err.startsWith("magnetron-cli trace: could not write the output"), qPrintable(err));
}

// The streamed points are the path the model computes, one line per step.
void CliTest::traceStreamsItsPoints()
{
  const CliResult r = run({ "trace",
                            "--ua",
                            "1.13",
                            "--ra",
                            "6",
                            "--rc",
                            "3",
                            "--b",
                            "1.6",
                            "--azimuth",
                            "0",
                            "--steps",
                            "300" });
  QCOMPARE(r.code, 0);
  QVERIFY(!r.out.isEmpty());
  const CliResult longer = run({ "trace",
                                 "--ua",
                                 "1.13",
                                 "--ra",
                                 "6",
                                 "--rc",
                                 "3",
                                 "--b",
                                 "1.6",
                                 "--azimuth",
                                 "0",
                                 "--steps",
                                 "301" });
  // Asking for one step more may add to the end but must not change a character before it: the
  // number of steps limits the path and must not influence its points.
  QVERIFY(longer.out.startsWith(r.out));
}

QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
