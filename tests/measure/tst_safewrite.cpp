// SPDX-License-Identifier: MIT
#include "measure/safewrite.h"
#include "tests/common/failingtarget.h"

#include <QTest>

// Checks that a file is either replaced completely or left as it was, and that text quoted in
// messages cannot break the line. writeFileSafely returns an empty optional on success and the
// failure text otherwise, so the tests read has_value as "failed".
class TestSafeWrite : public QObject
{
  Q_OBJECT

private slots:
  void replacesTheOldFileWhole();
  void failureLeavesTheOldFile_data() { addFailingTargetRows(); }
  void failureLeavesTheOldFile();
  void messagesQuoteOnOneLine_data();
  void messagesQuoteOnOneLine();
};

void TestSafeWrite::replacesTheOldFileWhole()
{
  QTemporaryDir dir;
  const QString path = dir.filePath("файл.txt");
  QVERIFY(!writeFileSafely(path, "first, longer content").has_value());
  // The second content is shorter than the first, so writing over the old bytes without cutting
  // the file would leave a tail and be noticed.
  QVERIFY(!writeFileSafely(path, "second").has_value());
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), QByteArray("second"));
  QCOMPARE(QDir(dir.path()).count(), 3); // ".", ".." and the file: no temporary left
}

void TestSafeWrite::failureLeavesTheOldFile()
{
  QFETCH(FailingKind, kind);
  QTemporaryDir dir;
  FailingTarget target(kind, dir, "файл.txt");
  SKIP_UNLESS_FAILS(target);
  const QByteArray bytes(64 * 1024, 'x');
  const std::optional<QString> failure = writeFileSafely(target.path, bytes);
  QVERIFY(failure.has_value());
  QVERIFY(!failure->isEmpty());
  QVERIFY(target.intact());
}

void TestSafeWrite::messagesQuoteOnOneLine_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("quoted");
  QTest::addRow("plain") << "2,5"
                         << "\"2,5\"";
  QTest::addRow("line break") << "a\nb"
                              << "\"a\\nb\"";
  // The hex escape in the literal ends at "[", which is not a hex digit, so the text starts with
  // the single character 0x1b.
  QTest::addRow("escape sequence") << "\x1b[2J"
                                   << "\"\\x1b[2J\"";
  QTest::addRow("quote") << "a\"b"
                         << "\"a\\\"b\"";
  QTest::addRow("Cyrillic kept") << "Bкр"
                                 << "\"Bкр\"";
  // U+2028 is not an ASCII control character but still breaks a line, so it is escaped too, with
  // four digits.
  QTest::addRow("line separator") << QString(QChar(0x2028)) << "\"\\x2028\"";
}

void TestSafeWrite::messagesQuoteOnOneLine()
{
  QFETCH(QString, text);
  QFETCH(QString, quoted);
  QCOMPARE(quotedForMessage(text), quoted);
}

QTEST_APPLESS_MAIN(TestSafeWrite)
#include "tst_safewrite.moc"
