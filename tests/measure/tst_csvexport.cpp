// SPDX-License-Identifier: MIT
#include "measure/csvexport.h"
#include "tests/common/failingtarget.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <algorithm>

namespace {

using Rows = QList<QStringList>;

// RFC 4180 read independently of the writer: quoted fields may hold the separator, doubled
// quotes and line breaks; outside quotes a line break ends the record.
Rows parseCsv(const QString& text, QChar separator)
{
  // One pass keeps three pieces of state: the field being built, the row it joins and whether a
  // quote is open.
  Rows rows;
  QStringList row;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (quoted) {
      if (ch == QChar(u'"')) {
        // Two quotes in a row inside a quoted field stand for one, so both are consumed here. For
        // `"2"""` the first quote opens, `2` is kept, the next pair adds one quote and the last
        // closes, leaving `2"`.
        if (i + 1 < text.size() && text[i + 1] == QChar(u'"')) {
          field += ch;
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += ch;
      }
    } else if (ch == QChar(u'"') && field.isEmpty()) {
      // A quote opens quoting only while the field is still empty; one that comes later in an
      // unquoted field is kept as ordinary text.
      quoted = true;
    } else if (ch == separator) {
      row << field;
      field.clear();
    } else if (ch == QChar(u'\r') || ch == QChar(u'\n')) {
      // Any line break outside quotes ends a record, as spreadsheets read it.
      row << field;
      field.clear();
      rows << row;
      row.clear();
      // CRLF counts as one break. Without the skip, the `\n` would end a second record holding a
      // single empty field.
      if (ch == QChar(u'\r') && i + 1 < text.size() && text[i + 1] == QChar(u'\n'))
        ++i;
    } else {
      field += ch;
    }
  }
  // A last record without a line break is still pending here. After a closing line break both are
  // empty, so no extra row appears.
  if (!field.isEmpty() || !row.isEmpty())
    rows << (row << field);
  return rows;
}

// Stands in for the program's English catalogue: only the export's own texts, so that the test
// sees which texts go through the translation and which do not.
class EnglishExport : public QTranslator
{
public:
  // A null result makes Qt try the other translators and finally fall back to the source text. A
  // foreign context and a text absent from the table both end that way, so a header text missing
  // from the table stays Cyrillic and shows up in the checks.
  QString translate(const char* context,
                    const char* source,
                    const char* = nullptr,
                    int = -1) const override
  {
    static const QHash<QString, QString> english{
      { "Ряд", "Series" },     { "Rc, мм", "Rc, mm" },    { "Ra, мм", "Ra, mm" },
      { "Столбец", "Column" }, { "Bкр, мТл", "Bcr, mT" }, { "Ua, В", "Ua, V" },
    };
    if (QLatin1String(context) != QLatin1String("CsvExport"))
      return {};
    return english.value(QString::fromUtf8(source));
  }
  // The base class reports empty because no catalogue file is loaded, and `installTranslator`
  // returns false for an empty translator.
  bool isEmpty() const override { return false; }
};

} // namespace

// Qt Test calls each `_data` slot first and then runs the slot of the same name once per row, so
// column names and types must match the `QFETCH` lines exactly.
class TestCsvExport : public QObject
{
  Q_OBJECT

private slots:
  void writesTheTableAndReadsBack_data();
  void writesTheTableAndReadsBack();
  void failedWriteIsReported();
  // The rows come from the shared helper; the test reads their `kind` column as a `FailingKind`.
  void failingTargetKeepsTheOldFile_data() { addFailingTargetRows(); }
  void failingTargetKeepsTheOldFile();
  void formulasStayTexts_data();
  void formulasStayTexts();
  void headerSpeaksTheInterfaceLanguage_data();
  void headerSpeaksTheInterfaceLanguage();
};

void TestCsvExport::writesTheTableAndReadsBack_data()
{
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QChar>("separator");
  QTest::addRow("comma locale") << QLocale(QLocale::Russian) << QChar(u';');
  QTest::addRow("point locale") << QLocale::c() << QChar(u',');
}

void TestCsvExport::writesTheTableAndReadsBack()
{
  QFETCH(QLocale, locale);
  QFETCH(QChar, separator);
  // Checked first, because the parsing further down splits the text with this same separator.
  QCOMPARE(csvSeparator(locale), separator);

  // Cell texts are built with the locale's own decimal point, so the same number is "9,9" in the
  // Russian row and "9.9" in the C row.
  const QString point = locale.decimalPoint();
  MeasurementTable table;
  table.startUp();
  table.raCells.setText(1, "9" + point + "9");
  table.rcCells.setText(1, "0" + point + "5");
  // Series 2 gets no radius, and twelve of the eighteen B and Ua cells are not filled either, so
  // the comparison below also covers cells the test left alone.
  table.rcCells.setText(3, "2");
  table.mainCells.setText(MeasurementTable::bCell(1, 1), "1" + point + "37");
  table.mainCells.setText(MeasurementTable::uaCell(1, 1), "4");
  table.mainCells.setText(MeasurementTable::bCell(1, 3), "-2" + point + "05");
  // Pasted texts: both separators, a quote, a line break, Cyrillic.
  table.mainCells.setText(MeasurementTable::uaCell(1, 3), "1,2;3");
  table.mainCells.setText(MeasurementTable::bCell(3, 2), "2\"");
  table.mainCells.setText(MeasurementTable::uaCell(3, 2), "6\nВ");

  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString path = dir.filePath("таблица.csv");
  const std::optional<QString> error = writeTableCsv(table, locale, path);
  QVERIFY2(!error, qPrintable(error.value_or(QString())));

  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  // The three-byte mark must be there, but has to go before the round trip: `fromUtf8` drops a
  // leading mark, so `toUtf8` would not give it back and the comparison would fail.
  QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
  bytes.remove(0, 3);
  const QString text = QString::fromUtf8(bytes);
  // An invalid byte would decode to U+FFFD and encode back to different bytes.
  QCOMPARE(text.toUtf8(), bytes); // valid UTF-8 throughout
  QVERIFY(text.endsWith("\r\n"));

  const Rows rows = parseCsv(text, separator);
  // One header plus three series of three measurements.
  QCOMPARE(rows.size(), 10);
  QCOMPARE(rows[0], (QStringList{ "Ряд", "Rc, мм", "Ra, мм", "Столбец", "Bкр, мТл", "Ua, В" }));
  // Every row gives its cells back exactly as the table holds them.
  int r = 1;
  // `r` runs along with the pair, r = 3(n - 1) + k. Series 3, measurement 2, the one with the
  // quote and the line break, is therefore row 8.
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k, ++r) {
      const QStringList& row = rows[r];
      QCOMPARE(row.size(), 6);
      QCOMPARE(row[0], QString::number(n));
      // Rc repeats on each of the three rows of its series, while the single Ra cell repeats on
      // all nine.
      QCOMPARE(row[1], table.rcCells.text(n));
      QCOMPARE(row[2], table.raCells.text(1));
      QCOMPARE(row[3], QString::number(k));
      QCOMPARE(row[4], table.mainCells.text(MeasurementTable::bCell(n, k)));
      QCOMPARE(row[5], table.mainCells.text(MeasurementTable::uaCell(n, k)));
    }
  // Numbers in the locale's notation go out unquoted: the separator is not the decimal point.
  const QString firstRow =
    QStringList{ "1", "0" + point + "5", "9" + point + "9", "1", "1" + point + "37", "4" }.join(
      separator);
  // This looks at the raw text, since the parser removes quotes and would hide needless ones. The
  // leading line break ties the match to the start of a row; in the Russian case it is
  // `1;0,5;9,9;1;1,37;4`.
  QVERIFY(text.contains("\r\n" + firstRow + "\r\n"));
}

void TestCsvExport::failedWriteIsReported()
{
  MeasurementTable table;
  table.startUp();
  table.raCells.setText(1, "6");
  QTemporaryDir dir;
  QVERIFY(dir.isValid());

  // The subfolder is not created, so the file cannot be opened for writing. The message has to
  // name the full path, and nothing may be left behind.
  const QString missing = dir.filePath("нет/table.csv");
  const std::optional<QString> error = writeTableCsv(table, QLocale::c(), missing);
  QVERIFY(error.has_value());
  QVERIFY2(error->contains(missing), qPrintable(*error));
  QVERIFY(!QFile::exists(missing));

  // A folder in the file's place: reported, the folder left alone.
  const std::optional<QString> onFolder = writeTableCsv(table, QLocale::c(), dir.path());
  QVERIFY(onFolder.has_value());
  QVERIFY(QFileInfo(dir.path()).isDir());
}

void TestCsvExport::failingTargetKeepsTheOldFile()
{
  QFETCH(FailingKind, kind);
  MeasurementTable table;
  table.startUp();
  table.raCells.setText(1, "6");
  // `target` is built on this folder and declared after it, so it is destroyed first, while the
  // folder still exists.
  QTemporaryDir dir;
  FailingTarget target(kind, dir, "таблица.csv");
  SKIP_UNLESS_FAILS(target);
  const std::optional<QString> error = writeTableCsv(table, QLocale::c(), target.path);
  QVERIFY(error.has_value());
  // The reason must fit on one line, whatever way the target fails.
  QVERIFY2(!error->contains('\n'), qPrintable(*error));
  QVERIFY(target.intact());
}

// `cell` is the text as entered, `field` what a reader gets after unquoting. A leading `=`, `+`,
// `-` or `@` gains an apostrophe unless the whole text is a number: `-x` becomes `'-x`, but `-2.5`
// stays as it is.
void TestCsvExport::formulasStayTexts_data()
{
  QTest::addColumn<QString>("cell");
  QTest::addColumn<QString>("field");
  QTest::addRow("formula") << "=1+2"
                           << "'=1+2";
  QTest::addRow("plus text") << "+cmd"
                             << "'+cmd";
  QTest::addRow("at") << "@SUM(A1)"
                      << "'@SUM(A1)";
  QTest::addRow("minus text") << "-x"
                              << "'-x";
  QTest::addRow("negative number") << "-2.5"
                                   << "-2.5";
  QTest::addRow("signed number") << "+4"
                                 << "+4";
  QTest::addRow("plain number") << "7"
                                << "7";
}

void TestCsvExport::formulasStayTexts()
{
  QFETCH(QString, cell);
  QFETCH(QString, field);
  MeasurementTable table;
  table.startUp();
  table.mainCells.setText(MeasurementTable::bCell(2, 1), cell);
  // The text is parsed straight from memory; the C locale means a comma separator.
  const Rows rows = parseCsv(tableToCsv(table, QLocale::c()), QChar(u','));
  // Header, then series 1's three rows; series 2, measurement 1 is the fifth row.
  QCOMPARE(rows.at(4).at(4), field);
}

// Language and locale vary separately. With a comma as separator, the header texts that contain a
// comma must be quoted, as the last row shows.
void TestCsvExport::headerSpeaksTheInterfaceLanguage_data()
{
  QTest::addColumn<bool>("english");
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QByteArray>("firstLine");
  const QLocale ru(QLocale::Russian, QLocale::Russia);
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  QTest::addRow("Russian, comma locale")
    << false << ru << QByteArray("Ряд;Rc, мм;Ra, мм;Столбец;Bкр, мТл;Ua, В\r\n");
  // Numbers follow the locale whatever the language: a comma locale keeps ";".
  QTest::addRow("English, comma locale")
    << true << ru << QByteArray("Series;Rc, mm;Ra, mm;Column;Bcr, mT;Ua, V\r\n");
  QTest::addRow("English, point locale")
    << true << us << QByteArray("Series,\"Rc, mm\",\"Ra, mm\",Column,\"Bcr, mT\",\"Ua, V\"\r\n");
}

void TestCsvExport::headerSpeaksTheInterfaceLanguage()
{
  QFETCH(bool, english);
  QFETCH(QLocale, locale);
  QFETCH(QByteArray, firstLine);
  EnglishExport translator;
  if (english)
    QVERIFY(QCoreApplication::installTranslator(&translator));

  MeasurementTable table;
  table.startUp();
  table.raCells.setText(1, "6");
  table.rcCells.setText(1, "3");
  table.mainCells.setText(MeasurementTable::bCell(1, 1), "1" + locale.decimalPoint() + "6");
  table.mainCells.setText(MeasurementTable::uaCell(1, 1), "1" + locale.decimalPoint() + "13");
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString path = dir.filePath("table.csv");
  const std::optional<QString> error = writeTableCsv(table, locale, path);
  // Removed as soon as the export is done, ahead of the checks below, which return from the
  // function when they fail. If it was not installed, the call just returns false.
  QCoreApplication::removeTranslator(&translator);
  QVERIFY2(!error, qPrintable(error.value_or(QString())));

  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QVERIFY(bytes.startsWith("\xEF\xBB\xBF" + firstLine));
  // The rows below the header carry only the student's cells, untranslated.
  const QChar separator = csvSeparator(locale);
  // Ra and Rc are whole numbers here, so only B and Ua depend on the locale: `1;3;6;1;1,6;1,13` or
  // `1,3,6,1,1.6,1.13`.
  const QByteArray firstRow =
    QStringList{
      "1", "3", "6", "1", "1" + locale.decimalPoint() + "6", "1" + locale.decimalPoint() + "13"
    }
      .join(separator)
      .toUtf8();
  // The 3 skips the byte order mark, and the 2 makes room for the closing CRLF.
  QCOMPARE(bytes.mid(3 + firstLine.size(), firstRow.size() + 2), firstRow + "\r\n");
  // The mark itself lies above 0x7F, so the scan starts after it. The cast matters: where `char`
  // is signed, a byte such as 0xD0 is negative and would pass the test.
  if (english)
    QVERIFY2(std::all_of(bytes.begin() + 3, bytes.end(), [](char c) { return uchar(c) < 0x80; }),
             "an English file of numbers holds only ASCII");
}

// Creates a `QCoreApplication` without a GUI, which the translator calls rely on. The moc file is
// included below because the `Q_OBJECT` class lives in this source file.
QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
