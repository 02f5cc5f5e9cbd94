// SPDX-License-Identifier: MIT
#include "scene/engine.h"
#include "scene/objects.h"
#include "ui/about.h"
#include "ui/assets.h"
#include "ui/benchmark.h"
#include "ui/language.h"
#include "ui/quit.h"
#include "ui/sdimain.h"
#include "ui/splash.h"
#include "ui/worksession.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QTimer>

namespace {

// The window's design font is Tahoma; Wine's metric-compatible copy keeps the captions inside
// the places the layout gives them. Without it the toolkit falls back to a system font.
void loadDesignFonts()
{
  for (const char* file : { "tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf" }) {
    const QString path = QStringLiteral("/usr/share/wine/fonts/") + file;
    if (QFile::exists(path))
      QFontDatabase::addApplicationFont(path);
  }
}

const QCommandLineOption noSplash("no-splash", "Starts without the splash window.");
const QCommandLineOption language = languageOption();
const QCommandLineOption benchmark(
  "benchmark",
  "Opens the main window, measures frame rate and render times, prints them, exits.");
// The benchmark's reference figures, measured by a process of their own.
const QCommandLineOption benchmarkFloor = [] {
  QCommandLineOption option(
    "benchmark-floor", "Measures an empty GL window of this size.", "WIDTHxHEIGHT");
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  return option;
}();

// A fresh start measured alone, for the benchmark's median; with --benchmark-floor, the
// reference's.
const QCommandLineOption benchmarkStartUp = [] {
  QCommandLineOption option("benchmark-startup", "Measures only the time to the first frame.");
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  return option;
}();

void addOptions(QCommandLineParser& parser)
{
  parser.setApplicationDescription(
    QStringLiteral("Виртуальная лабораторная работа: определение удельного заряда электрона "
                   "методом магнетрона."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(noSplash);
  parser.addOption(language);
  parser.addOption(benchmark);
  parser.addOption(benchmarkFloor);
  parser.addOption(benchmarkStartUp);
  parser.addPositionalArgument(
    "work", "A work file (.magnetron) to open once the window is shown.", "[work]");
}

// --help and --version answer on the console, also where no display can be opened.
void answerWithoutDisplay(int argc, char* argv[])
{
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (arg == "--help" || arg == "-h" || arg == "--help-all" || arg == "--version" ||
        arg == "-v") {
      QCoreApplication core(argc, argv);
      QCoreApplication::setApplicationName("magnetron");
      QCoreApplication::setApplicationVersion(QStringLiteral(MAGNETRON_VERSION));
      QCommandLineParser parser;
      addOptions(parser);
      parser.process(core); // prints and exits
    }
  }
}

} // namespace

int main(int argc, char* argv[])
{
  answerWithoutDisplay(argc, argv);
  resetSharedRecords();
  createQuadric();
  requestViewSurfaceFormat(); // before any window exists

  QApplication app(argc, argv);
  setApplicationNames();
  setGLErrorReporter(reportGLFailure);
  QApplication::setApplicationVersion(QStringLiteral(MAGNETRON_VERSION));
  QApplication::setWindowIcon(QIcon(findAsset(QStringLiteral("icons/magnetron.png"))));

  QCommandLineParser parser;
  addOptions(parser);
  parser.process(app);
  loadDesignFonts();

  if (parser.isSet(benchmarkFloor)) {
    QTextStream out(stdout);
    const QStringList size = parser.value(benchmarkFloor).split('x');
    return runFloorBenchmark(out,
                             QSize(size.value(0).toInt(), size.value(1).toInt()),
                             parser.isSet(benchmarkStartUp) ? BenchmarkPart::StartUpOnly
                                                            : BenchmarkPart::All);
  }

  std::optional<Language> requested;
  if (parser.isSet(language)) {
    requested = languageNamed(parser.value(language));
    if (!requested) {
      QTextStream(stderr) << unknownLanguageMessage(parser.value(language)) << '\n';
      return 2;
    }
  }
  // The messages of a missing catalogue are shown untranslated; nothing else depends on it.
  for (const QString& missing : installTranslations(chooseLanguage(requested)))
    QTextStream(stderr) << "magnetron: no translation " << missing << ", texts stay as written\n";

  if (parser.isSet(benchmark) || parser.isSet(benchmarkStartUp)) {
    QTextStream out(stdout);
    return parser.isSet(benchmark) ? runBenchmark(out) : runStartUpBenchmark(out);
  }

  TSDIAppForm form;
  if (quitRequested())
    return requestedExitCode();
  TAboutBox about(&form);
  // The splash's timer counts from here, its creation, not from when it appears.
  auto* splash = parser.isSet(noSplash) ? nullptr : new TFmSplash;
  form.setSecondaryWindows(&about, splash);
  form.show();
  // Measurements a crash or a hasty close left unsaved are offered back once the window (and the
  // splash) are on screen, before the work named on the command line opens.
  const QString workFile = parser.positionalArguments().value(0);
  QTimer::singleShot(0, &form, [&form, workFile] { form.resumeWork(workFile); });
  const int code = app.exec();
  return quitRequested() ? requestedExitCode() : code;
}
