// SPDX-License-Identifier: MIT
#include "measure/spokentext.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

// Checks the conversion of typeset physics text, with its superscripts, signs and units, into
// words that can be read aloud in Russian or English. The tables of speaks pin the wording,
// plainTextIsKept makes sure that ordinary text passes through unchanged, and
// wordsFollowTheInterface covers the call without a locale, where an installed translator selects
// the language.
class TestSpokenText : public QObject
{
  Q_OBJECT
private slots:
  void speaks_data();
  void speaks();
  void plainTextIsKept_data();
  void plainTextIsKept();
  void wordsFollowTheInterface();
};

void TestSpokenText::speaks_data()
{
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("typeset");
  QTest::addColumn<QString>("spoken");

  // After a closing bracket a comma comes before "умножить", so that the factor is heard as
  // applying to the whole bracket. The number keeps its decimal comma as written.
  QTest::newRow("ru value with error and power")
    << "ru"
    << "(1,754 ± 0,019)·10¹¹ Кл/кг"
    << "1,754 плюс-минус 0,019, умножить на 10 в степени 11, кулон на килограмм";
  QTest::newRow("en value with error and power")
    << "en"
    << "(1.754 ± 0.019)·10¹¹ C/kg"
    << "1.754 plus or minus 0.019, times 10 to the power 11, coulombs per kilogram";
  // Without brackets there is no comma before the multiplication, but one still separates the
  // power from the unit.
  QTest::newRow("ru power alone, in a sentence")
    << "ru"
    << "Табличное значение 1,75882·10¹¹ Кл/кг лежит в интервале"
    << "Табличное значение 1,75882 умножить на 10 в степени 11, кулон на килограмм лежит в "
       "интервале";
  QTest::newRow("ru part ends the text") << "ru"
                                         << "uA = 0,0013·10¹¹"
                                         << "uA = 0,0013 умножить на 10 в степени 11";
  // A power with no number before it is followed by its unit without a comma. The raised minus is
  // read as part of the exponent.
  QTest::newRow("en negative power") << "en"
                                     << "10⁻¹¹ T²·m²"
                                     << "10 to the power minus 11 tesla squared metres squared";
  QTest::newRow("ru negative power") << "ru"
                                     << "10⁻¹¹ Тл²·м²"
                                     << "10 в степени минус 11 тесла в квадрате на метр в квадрате";
  QTest::newRow("ru square and fourth power")
    << "ru"
    << "k = Σ(Bкр²·Ua) / Σ(Bкр⁴)"
    << "k = сумма (Bкр в квадрате умножить на Ua) делить на сумма (Bкр в четвёртой степени)";
  QTest::newRow("en square and fourth power")
    << "en"
    << "k = Σ(Bcr²·Ua) / Σ(Bcr⁴)"
    << "k = sum of (Bcr squared times Ua) divided by sum of (Bcr to the fourth power)";
  // The slash without blanks is read as a division here, whereas in "e/m" and in units it gets the
  // short form. A root over a bracket keeps the bracket, so its extent can be heard.
  QTest::newRow("ru root")
    << "ru"
    << "u = шаг/√12, uc = √(uA² + uB²)"
    << "u = шаг делить на корень из 12, uc = корень из (uA в квадрате + uB в квадрате)";
  QTest::newRow("en root") << "en"
                           << "u = step/√12"
                           << "u = step divided by square root of 12";
  // The last square belongs to the bracket and is spoken after it. The typographic minus becomes a
  // word, unlike the hyphen in plainTextIsKept.
  QTest::newRow("ru formula")
    << "ru"
    << "e/m = 8·Ra²·k / (Ra² − Rc²)²"
    << "e на m = 8 умножить на Ra в квадрате умножить на k делить на (Ra в квадрате минус Rc в "
       "квадрате) в квадрате";
  QTest::newRow("ru column") << "ru"
                             << "e/m ± uc, Кл/кг"
                             << "e на m плюс-минус uc, кулон на килограмм";
  QTest::newRow("en column") << "en"
                             << "Slope k, V/mT²"
                             << "Slope k, volts per millitesla squared";
  QTest::newRow("ru chart title") << "ru"
                                  << "График Ua от Bкр²"
                                  << "График Ua от Bкр в квадрате";
  QTest::newRow("ru about") << "ru"
                            << "плато до B ≈ 1,2 мТл"
                            << "плато до B примерно 1,2 миллитесла";
  // Squares, cubes and fourth powers have words of their own; the fifth takes the general form "to
  // the power".
  QTest::newRow("en cube and other powers") << "en"
                                            << "x³ + y⁵"
                                            << "x cubed + y to the power 5";
  QTest::newRow("ru unit scale") << "ru"
                                 << "e/m, 10¹¹ Кл/кг"
                                 << "e на m, 10 в степени 11 кулон на килограмм";
}

void TestSpokenText::speaks()
{
  QFETCH(QString, language);
  QFETCH(QString, typeset);
  QFETCH(QString, spoken);
  // Any language other than "ru" in a row is taken as English.
  const QLocale locale(language == QLatin1String("ru") ? QLocale::Russian : QLocale::English);
  QCOMPARE(spokenText(typeset, locale), spoken);
}

// These rows hold characters that mean something in a formula, such as the slash, comma and
// hyphen, in places where they must not be turned into words.
void TestSpokenText::plainTextIsKept_data()
{
  QTest::addColumn<QString>("text");
  QTest::newRow("words") << "Замечаний нет.";
  QTest::newRow("decimal comma") << "Ряд 1, Rc = 3,5 мм";
  QTest::newRow("a path") << "/home/student/lab.magnetron";
  QTest::newRow("a slash in words") << "Ra и/или Rc";
  QTest::newRow("a hyphen") << "-0,5 В";
}

void TestSpokenText::plainTextIsKept()
{
  QFETCH(QString, text);
  QCOMPARE(spokenText(text, QLocale(QLocale::Russian)), text);
  QCOMPARE(spokenText(text, QLocale(QLocale::English)), text);
}

namespace {

// An English interface as the program's translation makes it, for the one code it asks.
class EnglishInterface : public QTranslator
{
public:
  // A translator without a loaded file counts as empty, and installTranslator refuses an empty
  // one, so this has to say otherwise.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override
  {
    // Only the language code is answered. For other texts the null string lets Qt fall back to the
    // source text.
    return QByteArray(context) == "SpokenText" && QByteArray(source) == "ru" ? "en" : QString();
  }
};

} // namespace

// The words are the interface's, whatever locale the numbers are written in.
void TestSpokenText::wordsFollowTheInterface()
{
  // No translator is installed yet, so the untranslated code "ru" selects the Russian words.
  QCOMPARE(spokenText("Bкр² = 1,5·10⁻³"), "Bкр в квадрате = 1,5 умножить на 10 в степени минус 3");
  EnglishInterface english;
  QVERIFY(QCoreApplication::installTranslator(&english));
  // The words are now English while the decimal comma stays, so the number is not rewritten to
  // suit the language.
  QCOMPARE(spokenText("Bcr² = 1,5·10⁻³"), "Bcr squared = 1,5 times 10 to the power minus 3");
  QCoreApplication::removeTranslator(&english);
}

QTEST_MAIN(TestSpokenText)
#include "tst_spokentext.moc"
