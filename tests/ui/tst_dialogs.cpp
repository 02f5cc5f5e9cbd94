// SPDX-License-Identifier: MIT
#include "ui/about.h"
#include "ui/accessibility.h"
#include "ui/assets.h"
#include "ui/help.h"
#include "ui/language.h"
#include "ui/picture.h"
#include "ui/splash.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Hidden windows are passed over, so one that an earlier test closed is not mistaken for a new
// one. Gives null when none is shown.
QWidget* topLevel(const char* name)
{
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name) && w->isVisible())
      return w;
  return nullptr;
}

// A failed QVERIFY here marks the test as failed but leaves only this function; the caller goes
// on. The file is closed on return, so its content can be read at once.
void writeFile(const QString& path, const QByteArray& content)
{
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// Runs a dialog's modal loop with `action` done inside it. A watchdog ends a loop the action
// failed to end, so a fault fails the test instead of hanging it.
bool execWith(QDialog* dialog, const std::function<void()>& action)
{
  bool stuck = false;
  // The dialog may delete itself when it closes, so the watchdog must be able to tell that it is
  // gone.
  QPointer<QDialog> guard(dialog);
  // Queued before exec() and run by the dialog's own loop, since exec() does not return until the
  // dialog closes.
  QTimer::singleShot(0, dialog, action);
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    if (guard && guard->isVisible()) {
      stuck = true;
      // Hiding a modal dialog ends its exec(), so the call below returns and the test can report
      // the failure.
      guard->hide();
    }
  });
  watchdog.start(20000);
  dialog->exec();
  // The watchdog is destroyed on return, so its handler cannot run later with references to these
  // locals.
  return !stuck;
}

} // namespace

class TestDialogs : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void cleanup();

  void fittedPictureKeepsProportions();
  void splashWindow();
  void splashCloses_data();
  void splashCloses();
  void splashNotShownAgainAfterTimeout();
  void aboutBox();
  void aboutBoxReused();
  void helpOpensBuiltInViewer();
  void helpReadByCaret();
  void helpFollowsLinksInsideItsFolder();
  void helpMissingShowsMessage();
  void helpSpeaksTheInterfaceLanguage_data();
  void helpSpeaksTheInterfaceLanguage();
  void splashSpeaksTheInterfaceLanguage_data();
  void splashSpeaksTheInterfaceLanguage();
};

void TestDialogs::initTestCase()
{
  // Never start a desktop browser from the tests.
  qputenv("MAGNETRON_HELP_BUILTIN", "1");
}

// Runs after every test and data row, passed or failed, so no viewer or language is carried into
// the next one.
void TestDialogs::cleanup()
{
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("HelpViewer"))
      w->close();
  // Between tests no event loop runs, so an object waiting for deleteLater would stay alive
  // without this.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The other tests compare Russian titles and texts, so the English rows must not leave their
  // language behind.
  installTranslations(Language::Russian);
}

void TestDialogs::fittedPictureKeepsProportions()
{
  QTemporaryDir dir;
  const QString path = dir.filePath("wide.png");
  QImage image(650, 350, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QVERIFY(image.save(path));

  // Slightly different proportions from the picture's: 650 × 350 scaled to a width of 640 is about
  // 344.6 high, while scaled to a height of 345 it would be 640.7 wide and stick out. The width
  // decides.
  const QSize box(640, 345);
  const QPixmap fitted = fittedPicture(path, box, Qt::red);
  QVERIFY(fitted.width() <= box.width() && fitted.height() <= box.height());
  QVERIFY(fitted.width() == box.width() || fitted.height() == box.height());
  // The fitted size scaled back to a height of 350 must give a width near 650. One pixel of height
  // shifts that by about 1.9, so the tolerance allows for two pixels of rounding.
  QVERIFY(qAbs(fitted.width() * 350.0 / fitted.height() - 650.0) < 650.0 / fitted.height() * 2);
  // The middle must show the picture's blue; the red fill there would mean the placeholder was
  // returned.
  QCOMPARE(fitted.toImage().pixelColor(fitted.width() / 2, fitted.height() / 2), QColor(Qt::blue));

  // A missing or broken picture leaves a plain placeholder of the box's size.
  writeFile(dir.filePath("broken.jpg"), "not a picture");
  // The empty path belongs here because findAsset returns one for an asset it cannot find.
  for (const QString& bad :
       { dir.filePath("missing.jpg"), dir.filePath("broken.jpg"), QString() }) {
    const QPixmap plain = fittedPicture(bad, box, Qt::red);
    QCOMPARE(plain.size(), box);
    QCOMPARE(plain.toImage().pixelColor(0, 0), QColor(Qt::red));
  }
}

void TestDialogs::splashWindow()
{
  auto* splash = new TFmSplash;
  QCOMPARE(splash->objectName(), QStringLiteral("FmSplash"));
  QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
  QCOMPARE(splash->size(), QSize(640, 345));
  auto* picture = splash->findChild<QLabel*>("C_IMAGE");
  QVERIFY(picture);
  // The label covers the whole window, so a real click lands on the picture and not on the splash.
  // That is why splashCloses tries both.
  QCOMPARE(picture->geometry(), splash->rect());
  const QPixmap pixmap = picture->pixmap();
  QVERIFY(pixmap.width() <= 640 && pixmap.height() <= 345);
  QVERIFY(pixmap.width() == 640 || pixmap.height() == 345);

  // The timer counts from creation, before the window is shown.
  auto* timer = splash->findChild<QTimer*>("C_SPLASH_TIMER");
  QVERIFY(timer);
  QVERIFY(timer->isActive());
  QVERIFY(timer->isSingleShot());
  // Long enough that the timer cannot run out during these checks, which never enter an event
  // loop.
  QCOMPARE(timer->interval(), 5000);
  delete splash;
}

void TestDialogs::splashCloses_data()
{
  QTest::addColumn<QString>("trigger");
  QTest::newRow("letter key") << "key A";
  QTest::newRow("Tab key") << "key Tab";
  QTest::newRow("Shift key") << "key Shift";
  QTest::newRow("left release over the window") << "window left";
  QTest::newRow("right release over the window") << "window right";
  QTest::newRow("left release over the picture") << "picture left";
  QTest::newRow("middle release over the picture") << "picture middle";
  QTest::newRow("timer") << "timer";
}

void TestDialogs::splashCloses()
{
  QFETCH(QString, trigger);

  const int hour = 3600 * 1000;
  // For every other trigger the timer is put an hour away, so that only the trigger itself can
  // have closed the splash.
  QPointer<TFmSplash> splash = new TFmSplash(nullptr, trigger == "timer" ? 1 : hour);
  QLabel* picture = splash->findChild<QLabel*>("C_IMAGE");
  bool closedByPress = false;

  // The "timer" row matches no branch below: the action only checks that the splash is shown, and
  // the timer must end the loop.
  const bool closed = execWith(splash, [&] {
    // On failure this leaves only the lambda. The splash then stays open until the watchdog hides
    // it, and the test fails after the loop as well.
    QVERIFY(splash->isVisible());
    if (trigger == "key A")
      QTest::keyClick(splash, Qt::Key_A);
    else if (trigger == "key Tab")
      QTest::keyClick(splash, Qt::Key_Tab);
    else if (trigger == "key Shift")
      QTest::keyPress(splash, Qt::Key_Shift);
    else if (trigger.startsWith("window")) {
      const Qt::MouseButton button = trigger.endsWith("left") ? Qt::LeftButton : Qt::RightButton;
      // Built by hand and sent straight to the splash, past the label that covers it. No press
      // comes first, so the release alone has to be enough.
      QMouseEvent release(QEvent::MouseButtonRelease,
                          QPointF(20, 20),
                          splash->mapToGlobal(QPointF(20, 20)),
                          button,
                          Qt::NoButton,
                          Qt::NoModifier);
      QCoreApplication::sendEvent(splash, &release);
    } else if (trigger.startsWith("picture")) {
      const Qt::MouseButton button = trigger.endsWith("left") ? Qt::LeftButton : Qt::MiddleButton;
      // A press alone keeps it; the release closes it.
      QTest::mousePress(picture, button);
      // Only noted here and checked after the loop, because the release still has to be sent for
      // the dialog to close.
      closedByPress = !splash->isVisible();
      QTest::mouseRelease(picture, button);
    }
  });
  QVERIFY2(closed, "the splash stayed open");
  // Stays false for the rows without a press on the picture, so the check is meaningful for the
  // two "picture" rows.
  QVERIFY(!closedByPress);
  // It frees itself once closed.
  QTRY_VERIFY(splash.isNull());
}

void TestDialogs::splashNotShownAgainAfterTimeout()
{
  // Its timer may run out before the main window shows it: it is then gone, not shown late.
  QPointer<TFmSplash> splash = new TFmSplash(nullptr, 1);
  // The waiting check runs the event loop, which both the timer and a deferred delete need. The
  // splash is never executed, so nothing but its timer can end it.
  QTRY_VERIFY(splash.isNull());
}

void TestDialogs::aboutBox()
{
  TAboutBox box;
  QCOMPARE(box.objectName(), QStringLiteral("AboutBox"));
  QCOMPARE(box.windowTitle(), QStringLiteral("О программе"));
  QCOMPARE(box.size(), QSize(349, 192));
  // Equal limits are what keep the box from being resized, so the fixed geometries below hold.
  QCOMPARE(box.minimumSize(), box.maximumSize());
  QCOMPARE(box.findChild<QLabel*>("ProductName")->text(), QStringLiteral("Ферулан"));
  QVERIFY(box.findChild<QLabel*>("ProductName")->font().bold());
  auto* title = box.findChild<QLabel*>("Label2");
  QCOMPARE(title->text(),
           QStringLiteral("Определение удельного заряда электрона методом магнетрона"));
  QVERIFY(title->wordWrap());
  // The project's version, as --version and the package give it.
  QCOMPARE(box.findChild<QLabel*>("Version")->text(),
           QStringLiteral("Версия ") + QStringLiteral(MAGNETRON_PROJECT_VERSION));
  auto* close = box.findChild<QPushButton*>("SpeedButton1");
  QCOMPARE(close->text(), QStringLiteral("Закрыть"));
  QCOMPARE(close->geometry(), QRect(8, 156, 233, 25));
  auto* icon = box.findChild<QLabel*>("ProgramIcon");
  QCOMPARE(icon->geometry(), QRect(241, 0, 100, 193));
  // The picture is scaled to fit its label, so only the upper limits are checked; the proportions
  // are fittedPicture's matter.
  QVERIFY(icon->pixmap().width() <= 100 && icon->pixmap().height() <= 193);
}

void TestDialogs::aboutBoxReused()
{
  // A guarded pointer turns null if the box is freed, so the loop can notice that instead of
  // touching a dead object.
  QPointer<TAboutBox> box = new TAboutBox;
  auto* closeButton = box->findChild<QPushButton*>("SpeedButton1");
  // "Закрыть" twice, then the title bar's close: the same box each time, hidden, not freed.
  for (int round = 0; round < 3; ++round) {
    QVERIFY(execWith(box, [&] {
      QVERIFY(box->isVisible());
      if (round < 2)
        QTest::mouseClick(closeButton, Qt::LeftButton);
      else
        box->close();
    }));
    // Carries out any delete the close had queued. Without it a box set to free itself would still
    // look alive in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(box);
    QVERIFY(!box->isVisible());
  }
  // Closing only hides the box, so its owner has to free it.
  delete box;
}

void TestDialogs::helpOpensBuiltInViewer()
{
  showHelp(nullptr);
  QWidget* viewer = topLevel("HelpViewer");
  QVERIFY(viewer);
  QCOMPARE(viewer->windowTitle(), QStringLiteral("Справка"));
  QVERIFY(viewer->findChild<QTextBrowser*>("HelpBrowser"));
  // Asking again brings the same window forward.
  showHelp(nullptr);
  int viewers = 0;
  // Counts all visible viewers rather than looking one up, since topLevel would stop at the first
  // and miss a second window.
  for (QWidget* w : QApplication::topLevelWidgets())
    viewers += w->objectName() == QLatin1String("HelpViewer") && w->isVisible();
  QCOMPARE(viewers, 1);
}

// The help as a screen reader user reads it: a caret the arrows move line by line, a heading told
// with its level, Tab to a link told as one, Enter following it with the caret.
void TestDialogs::helpReadByCaret()
{
  // Has to come before an accessible interface is asked for: Qt keeps the one first made for an
  // object, and the notification label is recognised by its role.
  installAccessibility();
  QTemporaryDir root;
  QVERIFY(QDir(root.path()).mkdir("help"));
  const QString folder = root.filePath("help");
  // Five blocks, each short enough to be one line, so the number of Down presses tells where the
  // caret is: start, link, text, level 2 heading, last paragraph. The link points to the heading's
  // id.
  writeFile(folder + "/index.html",
            "<html><body><p>Начало</p><p><a href=\"#goal\">Цель работы</a></p>"
            "<p>Текст</p><h2 id=\"goal\">Цель</h2><p>Измерить e/m.</p></body></html>");
  showHelpFile(nullptr, folder + "/index.html", HelpViewer::BuiltIn);
  QWidget* viewer = topLevel("HelpViewer");
  QVERIFY(viewer);
  auto* browser = viewer->findChild<QTextBrowser*>("HelpBrowser");
  QVERIFY(browser->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
  QLabel* said = nullptr;
  for (QLabel* label : viewer->findChildren<QLabel*>())
    if (QAccessible::queryAccessibleInterface(label)->role() == QAccessible::Notification)
      said = label;
  QVERIFY(said);
  viewer->activateWindow();
  browser->setFocus();
  // Activation is answered by the window system and may take a while; keys are sent only once the
  // browser really has the focus.
  QTRY_VERIFY(browser->hasFocus());

  // Down moves the caret, and a screen reader gets the line it is on, whole.
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(browser)->textInterface();
  QVERIFY(text);
  // From the first line to the second, the link's.
  QTest::keyClick(browser, Qt::Key_Down);
  int start = 0;
  int end = 0;
  // Asked at the caret, the lines at, after and before it must come out as whole lines without the
  // line break.
  QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
           QStringLiteral("Цель работы"));
  QCOMPARE(text->textAfterOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
           QStringLiteral("Текст"));
  QCOMPARE(text->textBeforeOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
           QStringLiteral("Начало"));
  // The text is one run without attributes, whatever character is asked about.
  text->attributes(text->cursorPosition(), &start, &end);
  // The run has to span the whole text, from 0 to the character count, even though the page holds
  // a link and a heading.
  QCOMPARE(start, 0);
  QCOMPARE(end, text->characterCount());

  // Down onto the heading: its level is told.
  QTest::keyClick(browser, Qt::Key_Down);
  // Two steps from the link's line: over the plain paragraph, then onto the heading.
  QTest::keyClick(browser, Qt::Key_Down);
  QTRY_COMPARE(said->text(), QStringLiteral("заголовок уровня 2"));

  // Tab from the top: the link is selected and told; Enter takes the caret to its heading.
  browser->moveCursor(QTextCursor::Start);
  // Emptied so that the words left from the heading cannot be taken for the answer to Tab.
  said->clear();
  QTest::keyClick(browser, Qt::Key_Tab);
  QTRY_COMPARE(said->text(), QStringLiteral("ссылка Цель работы"));
  QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("Цель работы"));
  QTest::keyClick(browser, Qt::Key_Return);
  // The whole block is compared, so the link's own line, which begins with the same word, does not
  // pass for the heading.
  QTRY_COMPARE(browser->textCursor().block().text(), QStringLiteral("Цель"));
  viewer->close();
}

void TestDialogs::helpFollowsLinksInsideItsFolder()
{
  QTemporaryDir root;
  QVERIFY(QDir(root.path()).mkdir("help"));
  const QString folder = root.filePath("help");
  writeFile(folder + "/index.html",
            "<html><body><p>Начало</p>"
            "<a href=\"page2.html\">дальше</a></body></html>");
  writeFile(folder + "/page2.html", "<html><body><p>Вторая страница</p></body></html>");
  // A real, readable file beside the folder: if it were not opened only because it was missing,
  // the test would prove nothing.
  writeFile(root.filePath("outside.html"), "<html><body><p>Чужая</p></body></html>");

  showHelpFile(nullptr, folder + "/index.html", HelpViewer::BuiltIn);
  QWidget* viewer = topLevel("HelpViewer");
  QVERIFY(viewer);
  auto* browser = viewer->findChild<QTextBrowser*>("HelpBrowser");
  QCOMPARE(browser->source(), QUrl::fromLocalFile(folder + "/index.html"));
  QVERIFY(browser->toPlainText().contains("Начало"));

  // The signal is emitted directly, which saves finding the link on the screen. The relative
  // address is resolved against the page shown.
  emit browser->anchorClicked(QUrl("page2.html"));
  QCOMPARE(browser->source(), QUrl::fromLocalFile(folder + "/page2.html"));
  QVERIFY(browser->toPlainText().contains("Вторая страница"));

  // Nothing outside the help folder is opened.
  emit browser->anchorClicked(QUrl("../outside.html"));
  // The same outside file again, this time by its full address, so neither way of naming it may
  // lead out.
  emit browser->anchorClicked(QUrl::fromLocalFile(root.filePath("outside.html")));
  // The page shown before is kept; a refused link neither changes nor empties it.
  QCOMPARE(browser->source(), QUrl::fromLocalFile(folder + "/page2.html"));
}

void TestDialogs::helpMissingShowsMessage()
{
  QTemporaryDir root;
  // Even when a desktop viewer is asked for, a missing file goes to the built-in window.
  showHelpFile(nullptr, root.filePath("help/index.html"), HelpViewer::Desktop);
  // The viewer being found shows that the request for a desktop viewer was overruled.
  QWidget* viewer = topLevel("HelpViewer");
  QVERIFY(viewer);
  QVERIFY(viewer->findChild<QTextBrowser*>("HelpBrowser")->toPlainText().contains("не найден"));
}

void TestDialogs::helpSpeaksTheInterfaceLanguage_data()
{
  // The language is carried as a number and cast back in the test.
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("heading");
  QTest::newRow("ru") << int(Language::Russian) << "index.html"
                      << "Справка"
                      << "1. Цель работы";
  QTest::newRow("en") << int(Language::English) << "index_en.html"
                      << "Help"
                      << "1. Aim of the work";
}

void TestDialogs::helpSpeaksTheInterfaceLanguage()
{
  QFETCH(int, language);
  QFETCH(QString, file);
  QFETCH(QString, title);
  QFETCH(QString, heading);
  // An empty list means nothing was reported as failed to load. The language is installed before
  // the help opens, because the page and title are chosen then.
  QCOMPARE(installTranslations(Language(language)), QStringList());
  showHelp(nullptr);
  QWidget* viewer = topLevel("HelpViewer");
  QVERIFY(viewer);
  QCOMPARE(viewer->windowTitle(), title);
  auto* browser = viewer->findChild<QTextBrowser*>("HelpBrowser");
  QCOMPARE(browser->source().fileName(), file);
  const QString shown = browser->toPlainText();
  QVERIFY2(shown.contains(heading), qPrintable(shown.left(200)));
  // Looks for any letter of the Unicode Cyrillic block, U+0400 to U+04FF. The Russian page must
  // have some and the English one none, so a single untranslated word in the English help fails
  // the test.
  const bool cyrillic = std::any_of(shown.begin(), shown.end(), [](QChar c) {
    return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF;
  });
  QCOMPARE(cyrillic, Language(language) == Language::Russian);
}

void TestDialogs::splashSpeaksTheInterfaceLanguage_data()
{
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("picture");
  // The other language's picture, which must not be the one shown.
  QTest::addColumn<QString>("other");
  QTest::newRow("ru") << int(Language::Russian) << "splash.jpg"
                      << "splash_en.jpg";
  QTest::newRow("en") << int(Language::English) << "splash_en.jpg"
                      << "splash.jpg";
}

// The splash's words are drawn in its picture: the one shown is the language's own.
void TestDialogs::splashSpeaksTheInterfaceLanguage()
{
  QFETCH(int, language);
  QFETCH(QString, picture);
  QFETCH(QString, other);
  QCOMPARE(installTranslations(Language(language)), QStringList());
  // With an hour on the timer the splash cannot close during the test. It frees itself when
  // closed, which must not happen to an object on the stack.
  TFmSplash splash(nullptr, 3600 * 1000);
  const QImage shown = splash.findChild<QLabel*>("C_IMAGE")->pixmap().toImage();
  const QColor fill(16, 40, 96);
  // The expected image is made by the same scaling to the same size, so the two can be compared
  // pixel by pixel.
  QCOMPARE(shown, fittedPicture(findAsset(picture), splash.size(), fill).toImage());
  // Also catches two unreadable pictures: both would give the same plain placeholder, and the line
  // above alone would pass.
  QVERIFY(shown != fittedPicture(findAsset(other), splash.size(), fill).toImage());
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
