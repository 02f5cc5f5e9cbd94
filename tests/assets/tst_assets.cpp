// SPDX-License-Identifier: MIT
// The shipped assets: the texture bitmaps must be plain 24-bit BMPs for the GL loader, the
// pictures must have the sizes the windows lay out, and the help must open offline.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

// Checks the files in the assets folder with data-driven Qt tests: a slot ending in _data fills a
// table of rows, and the slot of the same name without that ending runs once for each row. The
// bitmaps are examined twice, as raw header bytes and through QImage, while the pictures are
// decoded by QImageReader. The help pages are read as strict UTF-8 text and searched with regular
// expressions, not with an HTML parser, so the checks depend on how the markup is written, double
// quotes included. The tests share just the folder and write nothing, so they may run in any
// order.
class TestAssets : public QObject
{
  Q_OBJECT

private slots:
  void textureBitmaps_data();
  void textureBitmaps();
  void pictures_data();
  void pictures();
  void helpIsSelfContained_data();
  void helpIsSelfContained();
  void englishHelpFollowsTheRussian_data();
  void englishHelpFollowsTheRussian();

private:
  QDir m_assets{ QStringLiteral(MAGNETRON_ASSETS_DIR) };
};

namespace {

// Goes from the highest byte down and shifts, so the first byte ends up lowest: bytes 18 00 (hex)
// give 24. The cast to quint8 stops a byte above 7f from being sign-extended into the result. At
// most 4 bytes fit, and the caller must have checked that they lie inside the array.
quint32 littleEndian(const QByteArray& bytes, int offset, int size)
{
  quint32 value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | static_cast<quint8>(bytes.at(offset + i));
  return value;
}

} // namespace

void TestAssets::textureBitmaps_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QSize>("size");
  QTest::newRow("glass") << QStringLiteral("0.bmp") << QSize(256, 256);
  QTest::newRow("base") << QStringLiteral("1.bmp") << QSize(256, 256);
}

void TestAssets::textureBitmaps()
{
  QFETCH(QString, name);
  QFETCH(QSize, size);
  QFile file(m_assets.filePath(name));
  QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
  const QByteArray bytes = file.readAll();

  // File header (14 bytes) and a Windows information header of at least 40 bytes.
  QVERIFY(bytes.size() >= 54);
  // The size check above covers the header reads below: the furthest, 4 bytes at offset 30, ends
  // at byte 34 of at least 54.
  QCOMPARE(bytes.left(2), QByteArray("BM"));
  QVERIFY(littleEndian(bytes, 14, 4) >= 40);
  QCOMPARE(littleEndian(bytes, 28, 2), 24u); // bits per pixel
  QCOMPARE(littleEndian(bytes, 30, 4), 0u);  // uncompressed RGB
  // BMP rows are padded to a multiple of 4 bytes. A width of 256 gives 768 bytes, which needs no
  // padding; a width of 255 would give 765, rounded up to 768.
  const int rowBytes = (size.width() * 3 + 3) / 4 * 4;
  // Offset 10 holds where the pixels start. With pixels at 54 the file needs at least 54 + 768 *
  // 256 = 196662 bytes, so a truncated bitmap fails here.
  QVERIFY(bytes.size() >= int(littleEndian(bytes, 10, 4)) + rowBytes * size.height());

  // The raw checks never read the width and height fields, so the decoder has to confirm the size.
  const QImage image(file.fileName());
  QVERIFY(!image.isNull());
  QCOMPARE(image.size(), size);
  QVERIFY(!image.hasAlphaChannel());
}

void TestAssets::pictures_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("format");
  QTest::addColumn<QSize>("size");
  QTest::newRow("splash") << QStringLiteral("splash.jpg") << QByteArray("jpeg") << QSize(650, 350);
  QTest::newRow("English splash") << QStringLiteral("splash_en.jpg") << QByteArray("jpeg")
                                  << QSize(650, 350);
  QTest::newRow("about") << QStringLiteral("tube.jpg") << QByteArray("jpeg") << QSize(100, 190);
  const char* tools[] = { "tube", "disc", "panel", "statusbar", "help" };
  for (const char* tool : tools)
    QTest::newRow(tool) << QStringLiteral("icons/%1.png").arg(QLatin1String(tool))
                        << QByteArray("png") << QSize(16, 16);
  QTest::newRow("application icon")
    << QStringLiteral("icons/magnetron.png") << QByteArray("png") << QSize(128, 128);
  QTest::newRow("help figure") << QStringLiteral("help/orbits.png") << QByteArray("png")
                               << QSize(600, 234);
  QTest::newRow("English help figure")
    << QStringLiteral("help/orbits_en.png") << QByteArray("png") << QSize(600, 234);
}

void TestAssets::pictures()
{
  QFETCH(QString, name);
  QFETCH(QByteArray, format);
  QFETCH(QSize, size);
  QImageReader reader(m_assets.filePath(name));
  // Without this the file's extension could settle the format. With it a PNG renamed to .jpg
  // reports "png" and fails the comparison below.
  reader.setDecideFormatFromContent(true);
  QVERIFY2(reader.canRead(), qPrintable(reader.fileName()));
  QCOMPARE(reader.format(), format);
  const QImage image = reader.read();
  QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
  QCOMPARE(image.size(), size);
}

namespace {

// Gives an empty string for a missing file, an empty one and invalid UTF-8 alike, so callers need
// to test just for emptiness.
QString readUtf8(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QStringDecoder utf8(QStringDecoder::Utf8);
  // The decoding takes place on conversion to QString, so the text must be stored as a QString
  // before hasError() is asked.
  const QString text = utf8.decode(file.readAll());
  return utf8.hasError() ? QString() : text;
}

// Returns the first group of each match in document order and keeps duplicates, so comparing two
// lists compares order and number too. The pattern must contain a group.
QStringList captured(const QString& html, const QString& pattern)
{
  QStringList found;
  for (const QRegularExpressionMatch& m : QRegularExpression(pattern).globalMatch(html))
    found << m.captured(1);
  return found;
}

} // namespace

void TestAssets::helpIsSelfContained_data()
{
  QTest::addColumn<QString>("name");
  QTest::newRow("Russian") << QStringLiteral("index.html");
  QTest::newRow("English") << QStringLiteral("index_en.html");
  QTest::newRow("teacher's") << QStringLiteral("teacher.html");
  QTest::newRow("teacher's English") << QStringLiteral("teacher_en.html");
}

void TestAssets::helpIsSelfContained()
{
  QFETCH(QString, name);
  const QDir help(m_assets.filePath(QStringLiteral("help")));
  const QString html = readUtf8(help.filePath(name));
  QVERIFY2(!html.isEmpty(), "the help is missing or not valid UTF-8");
  QVERIFY(html.contains(QLatin1String("<meta charset=\"utf-8\""), Qt::CaseInsensitive));
  QVERIFY(!html.contains(QLatin1String("<script"), Qt::CaseInsensitive));

  // The leading \s keeps attributes that merely end in the same letters, such as data-id, out of
  // the list.
  const QStringList idList = captured(html, QStringLiteral("\\sid=\"([^\"]+)\""));
  const QSet<QString> ids(idList.begin(), idList.end());

  // Every link and picture stays inside the document or its folder, so the help opens offline
  // in any browser and in a plain text browser alike.
  const QStringList targets = captured(html, QStringLiteral("\\s(?:href|src)=\"([^\"]*)\""));
  // A colon rules out absolute addresses with a scheme. "#top" needs an element with the id "top";
  // anything else must name an existing file as a whole, so "page.html#part" would fail, as would
  // an empty target.
  for (const QString& target : targets) {
    QVERIFY2(!target.contains(QLatin1Char(':')), qPrintable(target));
    if (target.startsWith(QLatin1Char('#')))
      QVERIFY2(ids.contains(target.mid(1)), qPrintable(target));
    else
      QVERIFY2(help.exists(target) && !target.contains(QLatin1String("..")), qPrintable(target));
  }
  // Without a match the loop above would check nothing and still pass.
  QVERIFY(!targets.isEmpty());
}

void TestAssets::englishHelpFollowsTheRussian_data()
{
  // The rows hold base names, because the test appends ".html" and "_en.html" itself.
  QTest::addColumn<QString>("page");
  QTest::newRow("lab work") << QStringLiteral("index");
  QTest::newRow("teacher's") << QStringLiteral("teacher");
}

// The English help is the Russian one translated: the same sections in the same order, the same
// anchors and links (a link to another help page going to its English version), each picture or
// its English version, and no Russian left in it.
void TestAssets::englishHelpFollowsTheRussian()
{
  QFETCH(QString, page);
  const QDir help(m_assets.filePath(QStringLiteral("help")));
  const QString russian = readUtf8(help.filePath(page + QStringLiteral(".html")));
  const QString english = readUtf8(help.filePath(page + QStringLiteral("_en.html")));
  QVERIFY(!russian.isEmpty() && !english.isEmpty());
  QVERIFY(english.contains(QLatin1String("<html lang=\"en\">")));

  const QString ids = QStringLiteral("\\sid=\"([^\"]+)\"");
  QCOMPARE(captured(english, ids), captured(russian, ids));
  const QString links = QStringLiteral("\\shref=\"([^\"]*)\"");
  QStringList translatedLinks;
  for (const QString& link : captured(russian, links)) {
    // Inside this loop the name english is a file name and hides the page text of the outer scope.
    // "teacher.html" becomes "teacher_en.html" if that file exists; an anchor such as "#top" stays
    // as it is.
    const QString english = QFileInfo(link).completeBaseName() + QStringLiteral("_en.html");
    translatedLinks << (link.endsWith(QLatin1String(".html")) && help.exists(english) ? english
                                                                                      : link);
  }
  QCOMPARE(captured(english, links), translatedLinks);
  // Headings, paragraphs, list items and table rows one for one: nothing left out.
  const QString blocks = QStringLiteral("<(h[1-3]|p|li|tr|td|th)[\\s>]");
  // The character after the tag name must be a space or ">", so <pre> does not count as <p>, nor
  // <link> as <li>, nor <thead> as <th>.
  QCOMPARE(captured(english, blocks), captured(russian, blocks));

  const QStringList pictures = captured(russian, QStringLiteral("\\ssrc=\"([^\"]*)\""));
  QStringList expected;
  for (const QString& picture : pictures) {
    // "orbits.png" becomes "orbits_en.png". Once such a file lies in the folder, the English page
    // must use it.
    const QString translated =
      QFileInfo(picture).completeBaseName() + QStringLiteral("_en.") + QFileInfo(picture).suffix();
    expected << (help.exists(translated) ? translated : picture);
  }
  QCOMPARE(captured(english, QStringLiteral("\\ssrc=\"([^\"]*)\"")), expected);

  static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]+"));
  const QRegularExpressionMatch left = cyrillic.match(english);
  // Shows the surroundings of the first leftover: a match at 500 prints characters 460 to 559.
  // qMax keeps the start at 0 or above for a match near the beginning, and for the -1 that stands
  // for no match.
  QVERIFY2(!left.hasMatch(), qPrintable(english.mid(qMax(0, int(left.capturedStart()) - 40), 100)));
}

QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
