// SPDX-License-Identifier: MIT
// The interface in each of its languages: Russian as written, English as translated, and the
// toolkit's own texts in the same language. Numbers follow the locale either way.
#include "measure/csvexport.h"
#include "measure/resultswindow.h"
#include "measure/table.h"
#include "scene/glpanelwindow.h"
#include "tests/ui/windowfixture.h"
#include "ui/about.h"
#include "ui/cutoffdialog.h"
#include "ui/labreport.h"
#include "ui/language.h"
#include "ui/splash.h"
#include "ui/tabcontrol.h"
#include "widgets/hints.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAbstractSeries>
#include <QChartView>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

namespace {

// The main window with both of its pages made: the chart waits for its page to show.
std::unique_ptr<TSDIAppForm> openWindowWithBothPages()
{
  auto w = openWindow();
  auto* pages = w->findChild<TabControl*>(QStringLiteral("C_TAB"))->bar();
  // Page 1 has to come first: QTabBar signals only a real change, so choosing 0 while on 0 would
  // make nothing. Going back leaves page 0 showing, with the other page's widgets already there to
  // be read.
  pages->setCurrentIndex(1);
  pages->setCurrentIndex(0);
  return w;
}

// Every text a window shows or says: captions, tabs, menus, headers, charts, hints and
// accessible names.
QStringList shownTexts(QWidget& w)
{
  // The window itself adds only its title here; everything else comes from its descendants.
  QStringList texts{ w.windowTitle() };
  // findChildren goes down the whole tree and does not ask about visibility, so texts on a page
  // that is not showing are collected too.
  for (QWidget* widget : w.findChildren<QWidget*>()) {
    texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription()
          << hintFor(widget);
    // A widget takes the first branch its type matches, on top of the four texts read above. Rich
    // labels are reduced to plain text first, or tag and attribute names would count as English
    // words.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      texts << button->text();
    else if (auto* label = qobject_cast<QLabel*>(widget))
      texts << (Qt::mightBeRichText(label->text())
                  ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                  : label->text());
    else if (auto* tabs = qobject_cast<QTabBar*>(widget))
      for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
      texts << group->title();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
      for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
      texts << edit->placeholderText();
    else if (auto* header = qobject_cast<QHeaderView*>(widget))
      for (int i = 0; i < header->count(); ++i)
        texts << header->model()->headerData(i, header->orientation()).toString();
    else if (auto* view = qobject_cast<QChartView*>(widget)) {
      // Titles, axes and series of a chart are graphics objects, not widgets, so the search for
      // child widgets never meets them and they are asked for through the view.
      texts << view->chart()->title();
      for (QAbstractAxis* axis : view->chart()->axes())
        texts << axis->titleText();
      for (QAbstractSeries* series : view->chart()->series())
        texts << series->name();
    }
  }
  // Menu entries are drawn from actions and have no widget of their own. An action without the
  // "hint" property gives an invalid variant, which turns into an empty string.
  for (QAction* action : w.findChildren<QAction*>())
    texts << action->text() << action->property("hint").toString();
  for (QMenu* menu : w.findChildren<QMenu*>())
    texts << menu->title();
  // A null QString compares equal to an empty one, so this drops both kinds. The callers' checks
  // on size and emptiness then count real texts only; duplicates stay in.
  texts.removeAll(QString());
  return texts;
}

// One Cyrillic letter anywhere is enough, so a mixed text such as "Ua, В" with a Russian В counts
// as Russian.
bool hasCyrillic(const QString& text)
{
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF;
  });
}

// Latin words of three letters or more, but for the names of quantities, planes and formats.
QStringList englishWords(const QString& text)
{
  // Short symbols such as "Ua" are under three letters and pass. So does "Bcr2": the digit is a
  // word character too, so there is no word boundary after "Bcr".
  static const QRegularExpression word(QStringLiteral("\\b[A-Za-z]{3,}\\b"));
  static const QStringList allowed{ "XoY", "PNG", "CSV", "PDF", "Tahoma" };
  QStringList found;
  for (auto it = word.globalMatch(text); it.hasNext();) {
    // The comparison is by whole word and case: "PNG" is let through, "png" would be reported.
    const QString w = it.next().captured();
    if (!allowed.contains(w))
      found << w;
  }
  return found;
}

} // namespace

// The default locale and the installed translations belong to the whole process, not to a window.
// Every test therefore depends on init() and cleanup() around it, and installs the language it
// needs before making anything that shows text.
class LanguageTest : public QObject
{
  Q_OBJECT

private slots:
  // Qt Test calls this before each data row as well as each plain test, which undoes the locale
  // that reportDateSpeaksTheLanguage() sets.
  void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
  // Runs after a failed row too, since a failing check only returns from the test function, so
  // English does not leak into the next test.
  void cleanup() { installTranslations(Language::Russian); }

  void choice_data();
  void choice();
  void englishShowsNoRussian();
  void russianShowsNoEnglish();
  void secondaryWindows_data();
  void secondaryWindows();
  void toolkitSpeaksTheLanguage_data();
  void toolkitSpeaksTheLanguage();
  void csvHeaderSpeaksTheLanguage_data();
  void csvHeaderSpeaksTheLanguage();
  void reportDateSpeaksTheLanguage_data();
  void reportDateSpeaksTheLanguage();
  void languageOptionSaysOneThing();
};

void LanguageTest::choice_data()
{
  // An empty option stands for a command line without a language. The language travels as int,
  // which needs no metatype registration for the enum, and is cast back where it is used.
  QTest::addColumn<QString>("option");
  QTest::addColumn<QLocale>("system");
  QTest::addColumn<int>("expected");
  const QLocale ru(QLocale::Russian, QLocale::Russia);
  const QLocale en(QLocale::English, QLocale::UnitedStates);
  const QLocale de(QLocale::German, QLocale::Germany);
  QTest::newRow("Russian system") << QString() << ru << int(Language::Russian);
  QTest::newRow("English system") << QString() << en << int(Language::English);
  // Only an English system brings up English by itself; a locale in neither language falls back to
  // Russian. The last two rows show an explicit option winning over the system.
  QTest::newRow("other system: Russian") << QString() << de << int(Language::Russian);
  QTest::newRow("--lang en on Russian") << "en" << ru << int(Language::English);
  QTest::newRow("--lang ru on English") << "ru" << en << int(Language::Russian);
}

void LanguageTest::choice()
{
  QFETCH(QString, option);
  QFETCH(QLocale, system);
  QFETCH(int, expected);
  // An empty string must become "nothing requested" here rather than go through languageNamed(),
  // which is for names actually given.
  const std::optional<Language> requested = option.isEmpty() ? std::nullopt : languageNamed(option);
  QCOMPARE(int(chooseLanguage(requested, system)), expected);
  QVERIFY(!languageNamed(QStringLiteral("de")));
  // Names are not tidied up before matching: capitals with a trailing space are refused, not read
  // as "en".
  QVERIFY(!languageNamed(QStringLiteral("EN ")));
}

void LanguageTest::englishShowsNoRussian()
{
  // An empty list is what a complete installation returns. It comes before the window so that
  // texts fetched during construction are already translated.
  QCOMPARE(installTranslations(Language::English), QStringList());
  auto w = openWindowWithBothPages();
  const QStringList texts = shownTexts(*w);
  QVERIFY(texts.contains(QStringLiteral("Chart Ua(Bcr2)"))); // the chart's title is among them
  // Guards against an empty success: if the walk over the window found next to nothing, there
  // would be no Russian text to complain of either.
  QVERIFY(texts.size() > 50);
  // Offending texts are gathered first and checked once, so one failure lists them all.
  QStringList russian;
  for (const QString& t : texts)
    if (hasCyrillic(t))
      russian << t;
  QVERIFY2(russian.isEmpty(), qPrintable(russian.join(QStringLiteral(" | "))));
  // Numbers still follow the locale, not the language.
  QCOMPARE(child<QLineEdit>(*w, "C_EDITUA")->text(), QStringLiteral("1,13"));
}

void LanguageTest::russianShowsNoEnglish()
{
  QCOMPARE(installTranslations(Language::Russian), QStringList());
  auto w = openWindowWithBothPages();
  QStringList english;
  // Each text contributes only its offending words, so the failure message names the words and not
  // the sentences around them.
  for (const QString& t : shownTexts(*w))
    english << englishWords(t);
  QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral(" | "))));
}

// The windows the main window opens, each as the user first sees it. The results window has one
// complete series and one with a cell missing, so that it shows a mean and a remark.
std::unique_ptr<QWidget> openSecondary(const QString& name, const MeasurementTable& table)
{
  if (name == QLatin1String("results"))
    return std::make_unique<ResultsWindow>(table);
  if (name == QLatin1String("cut-off"))
    return std::make_unique<CutoffDialog>(2.0, 0.006, 0.001);
  if (name == QLatin1String("about"))
    return std::make_unique<TAboutBox>();
  // Any name not matched above ends here, so a new row in secondaryWindows_data() needs its own
  // branch or it will silently test the splash.
  return std::make_unique<TFmSplash>(nullptr, 60000);
}

void LanguageTest::secondaryWindows_data()
{
  QTest::addColumn<QString>("window");
  QTest::addColumn<int>("language");
  // Four windows in two languages make eight rows, named like "results, en".
  for (const char* window : { "results", "cut-off", "about", "splash" }) {
    QTest::addRow("%s, en", window) << QString(window) << int(Language::English);
    QTest::addRow("%s, ru", window) << QString(window) << int(Language::Russian);
  }
}

void LanguageTest::secondaryWindows()
{
  QFETCH(QString, window);
  QFETCH(int, language);
  QCOMPARE(installTranslations(Language(language)), QStringList());
  // Declared before the window made from it, so it is destroyed after that window.
  MeasurementTable table;
  table.raCells.setText(1, "6");
  table.rcCells.setText(1, "3");
  table.rcCells.setText(2, "2");
  // Series 1 gets B = 2, 4, 6 and Ua = 1, 4, 9 for k = 1 to 3, so Ua = B²/4 exactly and the points
  // lie on a line through the origin. Whole numbers avoid any question of decimal comma or point.
  for (int k = 1; k <= MeasurementTable::measurementCount; ++k) {
    table.mainCells.setText(MeasurementTable::bCell(1, k), QString::number(k * 2));
    table.mainCells.setText(MeasurementTable::uaCell(1, k), QString::number(k * k));
  }
  // Series 2 has its Rc and one B but no Ua, which makes it the incomplete one.
  table.mainCells.setText(MeasurementTable::bCell(2, 1), "3");
  const std::unique_ptr<QWidget> shown = openSecondary(window, table);
  shown->show();
  QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
  const QStringList texts = shownTexts(*shown);
  QVERIFY(!texts.isEmpty());
  QStringList wrong;
  // The test is turned round by language: English rows reject any Cyrillic letter, Russian rows
  // reject any English word outside the allowed list.
  for (const QString& t : texts)
    if (Language(language) == Language::English ? hasCyrillic(t) : !englishWords(t).isEmpty())
      wrong << t;
  QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(" | "))));
}

void LanguageTest::toolkitSpeaksTheLanguage_data()
{
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("cancel");
  QTest::newRow("ru") << int(Language::Russian) << QStringLiteral("Отмена");
  QTest::newRow("en") << int(Language::English) << QStringLiteral("Cancel");
}

void LanguageTest::toolkitSpeaksTheLanguage()
{
  QFETCH(int, language);
  QFETCH(QString, cancel);
  QCOMPARE(installTranslations(Language(language)), QStringList());
  // The button's caption comes from Qt and not from the program, so this fails if only the
  // program's own texts were translated.
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  // The ampersand marks the keyboard mnemonic and may be present or not, so "&Cancel" and "Cancel"
  // both pass.
  QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove('&'), cancel);
}

void LanguageTest::csvHeaderSpeaksTheLanguage_data()
{
  QTest::addColumn<int>("language");
  QTest::addRow("en") << int(Language::English);
  QTest::addRow("ru") << int(Language::Russian);
}

// The file as a spreadsheet gets it, from the catalogue the program installs.
void LanguageTest::csvHeaderSpeaksTheLanguage()
{
  QFETCH(int, language);
  QCOMPARE(installTranslations(Language(language)), QStringList());
  MeasurementTable table;
  table.startUp();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("table.csv"));
  // The returned optional holds the error text; no value means the file was written.
  const std::optional<QString> error = writeTableCsv(table, QLocale(), path);
  QVERIFY2(!error, qPrintable(error.value_or(QString())));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // Only the first line matters. A byte order mark left in front would defeat the startsWith()
  // check below, and trimming takes off the line ending.
  const QString header = QString::fromUtf8(file.readLine()).remove(QChar(0xFEFF)).trimmed();
  // Five separators mean six columns. Both rows run on the Russian locale from init(), so the
  // count is the same in either language.
  QCOMPARE(header.count(QLatin1Char(';')), 5);
  QCOMPARE(hasCyrillic(header), Language(language) == Language::Russian);
  QVERIFY2(Language(language) == Language::Russian || header.startsWith(QLatin1String("Series")),
           qPrintable(header));
}

void LanguageTest::reportDateSpeaksTheLanguage_data()
{
  QTest::addColumn<int>("language");
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("date");
  const QLocale ru(QLocale::Russian, QLocale::Russia);
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
  // The locale's own date order is kept only when it speaks the interface's language: British
  // gives "12 March 2025" in English, while a Russian locale gets the American order. The month's
  // name follows the interface in all four rows.
  QTest::addRow("en on a Russian locale") << int(Language::English) << ru << "March 12, 2025";
  QTest::addRow("en on a British locale") << int(Language::English) << gb << "12 March 2025";
  QTest::addRow("ru on an American locale") << int(Language::Russian) << us << "12 марта 2025";
  QTest::addRow("ru on a Russian locale") << int(Language::Russian) << ru << "12 марта 2025";
}

void LanguageTest::reportDateSpeaksTheLanguage()
{
  QFETCH(int, language);
  QFETCH(QLocale, locale);
  QFETCH(QString, date);
  // Replaces the locale set by init(), and does so before the translations are installed and the
  // report is built.
  QLocale::setDefault(locale);
  QCOMPARE(installTranslations(Language(language)), QStringList());
  MeasurementTable table;
  table.startUp();
  const auto report = labReport(table, Student{}, QDate(2025, 3, 12));
  const QStringList lines = report->toPlainText().split(QChar(u'\n'));
  // With no line holding the year, value(0) gives an empty string, and the next check fails
  // instead of reading past the end.
  const QString dated = lines.filter(QStringLiteral("2025")).value(0);
  QVERIFY2(dated.contains(date), qPrintable(dated));
  // Looks at the whole line, so a caption left in the other language beside a correct date fails
  // too.
  QCOMPARE(hasCyrillic(dated), Language(language) == Language::Russian);
}

// `--help` and the line that rejects a bad value name the same choices; the program itself is
// asked where it has been built beside the test.
void LanguageTest::languageOptionSaysOneThing()
{
  QCommandLineParser parser;
  parser.addOption(languageOption());
  // Simplified: the parser wraps long descriptions.
  const QString help = parser.helpText().simplified();
  const QString error = unknownLanguageMessage(QStringLiteral("de"));
  // Matches two-letter codes joined by commas and a last "or": "ru or en" now, and "de, ru or en"
  // if a language were added.
  static const QRegularExpression choices(QStringLiteral("\\b(\\w\\w(?:, \\w\\w)* or \\w\\w)\\b"));
  const QString offered = choices.match(help).captured(1);
  // If the help holds no such phrase, the capture is empty and the test stops here.
  QCOMPARE(offered, QStringLiteral("ru or en"));
  QVERIFY2(error.contains(offered) && error.contains(QLatin1String("\"de\"")), qPrintable(error));
  // Splits "ru or en" into "ru" and "en"; every code offered to the user must also be accepted.
  for (const QString& code : offered.split(QRegularExpression(QStringLiteral(",? or |, "))))
    QVERIFY(languageNamed(code));

  // The checks above need only this process, so they have already run when a missing program skips
  // the rest.
  const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("magnetron");
  if (!QFile::exists(program))
    QSKIP("the program is not built beside the test");
  QProcess run;
  run.start(program, { QStringLiteral("--help") });
  // False if the program could not start or is still running after a minute, so a hang fails the
  // test instead of blocking it.
  QVERIFY(run.waitForFinished(60000));
  QCOMPARE(run.exitCode(), 0);
  const QString shownHelp = QString::fromLocal8Bit(run.readAllStandardOutput()).simplified();
  // Both sides are simplified because the line breaks put in by wrapping would otherwise spoil the
  // comparison.
  QVERIFY2(shownHelp.contains(languageOption().description().simplified()), qPrintable(shownHelp));
  // The same QProcess can be started again because the first run has finished; the exit code and
  // output read below belong to this second run.
  run.start(program,
            { QStringLiteral("--no-splash"), QStringLiteral("--lang"), QStringLiteral("de") });
  QVERIFY(run.waitForFinished(60000));
  QCOMPARE(run.exitCode(), 2);
  // The toolkit may warn on its own lines beside.
  const QStringList errorLines = QString::fromLocal8Bit(run.readAllStandardError()).split('\n');
  // contains() on a list compares whole lines, so the message must stand alone on its line, word
  // for word as unknownLanguageMessage() gives it.
  QVERIFY2(errorLines.contains(error), qPrintable(errorLines.join('\n')));
}

int main(int argc, char* argv[])
{
  return runWindowTest<LanguageTest>(argc, argv);
}

#include "tst_language.moc"
