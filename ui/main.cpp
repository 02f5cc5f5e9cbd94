// SPDX-License-Identifier: MIT
#include "scene/engine.h"
#include "scene/objects.h"
#include "ui/about.h"
#include "ui/accessibility.h"
#include "ui/assets.h"
#include "ui/checkdesk.h"
#include "ui/language.h"
#include "ui/quit.h"
#include "ui/sdimain.h"
#include "ui/splash.h"
#include "ui/worksession.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QProcess>
#include <QTimer>

namespace {

const QCommandLineOption noSplash("no-splash", "Starts without the splash window.");
const QCommandLineOption language = languageOption();
const QCommandLineOption checkDesk("check-desk",
                                   "Opens the teacher's desk alone, to check a class's hand-ins "
                                   "under the course key; the work files or folders given are "
                                   "the hand-ins.");
const QCommandLineOption benchmark(
  "benchmark",
  "Runs magnetron-benchmark: opens the main window, measures frame rates, render times and "
  "memory beside an empty GL window, prints them, exits.");
// A fresh start for the benchmark, which times it: says "first_frame" once the first frame is
// on screen, then exits.
const QCommandLineOption benchmarkStartUp = [] {
  QCommandLineOption option("benchmark-startup",
                            "Shows the window, says when its first frame "
                            "is on screen, exits.");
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
  parser.addOption(checkDesk);
  parser.addOption(benchmark);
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
  if (parser.isSet(benchmark)) {
    // The benchmark is a program of its own beside this one; it starts this one again for its
    // start-up times.
    const QString tool =
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("magnetron-benchmark"));
    const int code = QProcess::execute(tool, { QCoreApplication::applicationFilePath() });
    if (code < 0)
      QTextStream(stderr) << "magnetron: cannot start " << tool << '\n';
    return code < 0 ? 1 : code;
  }
  loadDesignFonts();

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

  if (parser.isSet(benchmarkStartUp)) {
    TSDIAppForm form;
    bool shown = false;
    // Said as the frame goes to the screen, not once the events queued behind it are handled.
    form.setFrameShownListener([&shown] {
      if (!shown)
        QTextStream(stdout) << "first_frame" << Qt::endl;
      shown = true;
    });
    form.show();
    while (!shown)
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    form.setFrameShownListener({});
    form.close();
    return 0;
  }

  if (parser.isSet(checkDesk)) {
    installAccessibility(); // the main window does it for itself
    CheckDesk desk;
    QStringList handIns;
    for (const QString& given : parser.positionalArguments())
      handIns << (QFileInfo(given).isDir() ? CheckDesk::handInsIn(given) : QStringList{ given });
    desk.setHandIns(handIns);
    desk.show();
    return app.exec();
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
