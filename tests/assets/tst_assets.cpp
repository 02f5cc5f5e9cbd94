// SPDX-License-Identifier: MIT
// The shipped assets: the texture bitmaps must be plain 24-bit BMPs for the GL loader, the
// pictures must have the sizes the windows lay out, and the help must open offline.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

class TestAssets : public QObject
{
  Q_OBJECT

private slots:
  void textureBitmaps_data();
  void textureBitmaps();
  void pictures_data();
  void pictures();
  void helpIsSelfContained();

private:
  QDir m_assets{ QStringLiteral(MAGNETRON_ASSETS_DIR) };
};

namespace {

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
  QCOMPARE(bytes.left(2), QByteArray("BM"));
  QVERIFY(littleEndian(bytes, 14, 4) >= 40);
  QCOMPARE(littleEndian(bytes, 28, 2), 24u); // bits per pixel
  QCOMPARE(littleEndian(bytes, 30, 4), 0u);  // uncompressed RGB
  const int rowBytes = (size.width() * 3 + 3) / 4 * 4;
  QVERIFY(bytes.size() >= int(littleEndian(bytes, 10, 4)) + rowBytes * size.height());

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
  QTest::newRow("about") << QStringLiteral("tube.jpg") << QByteArray("jpeg") << QSize(100, 190);
  const char* tools[] = { "tube", "disc", "panel", "statusbar", "help" };
  for (const char* tool : tools)
    QTest::newRow(tool) << QStringLiteral("icons/%1.png").arg(QLatin1String(tool))
                        << QByteArray("png") << QSize(16, 16);
  QTest::newRow("application icon")
    << QStringLiteral("icons/magnetron.png") << QByteArray("png") << QSize(128, 128);
  QTest::newRow("help figure") << QStringLiteral("help/orbits.png") << QByteArray("png")
                               << QSize(600, 234);
}

void TestAssets::pictures()
{
  QFETCH(QString, name);
  QFETCH(QByteArray, format);
  QFETCH(QSize, size);
  QImageReader reader(m_assets.filePath(name));
  reader.setDecideFormatFromContent(true);
  QVERIFY2(reader.canRead(), qPrintable(reader.fileName()));
  QCOMPARE(reader.format(), format);
  const QImage image = reader.read();
  QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
  QCOMPARE(image.size(), size);
}

void TestAssets::helpIsSelfContained()
{
  const QDir help(m_assets.filePath(QStringLiteral("help")));
  QFile file(help.filePath(QStringLiteral("index.html")));
  QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString html = utf8.decode(file.readAll());
  QVERIFY2(!utf8.hasError(), "the help is not valid UTF-8");
  QVERIFY(html.contains(QLatin1String("<meta charset=\"utf-8\""), Qt::CaseInsensitive));
  QVERIFY(!html.contains(QLatin1String("<script"), Qt::CaseInsensitive));

  QSet<QString> ids;
  static const QRegularExpression idPattern(QStringLiteral("\\sid=\"([^\"]+)\""));
  for (const QRegularExpressionMatch& m : idPattern.globalMatch(html))
    ids.insert(m.captured(1));

  // Every link and picture stays inside the document or its folder, so the help opens offline
  // in any browser and in a plain text browser alike.
  static const QRegularExpression linkPattern(QStringLiteral("\\s(?:href|src)=\"([^\"]*)\""));
  int links = 0;
  for (const QRegularExpressionMatch& m : linkPattern.globalMatch(html)) {
    const QString target = m.captured(1);
    ++links;
    QVERIFY2(!target.contains(QLatin1Char(':')), qPrintable(target));
    if (target.startsWith(QLatin1Char('#')))
      QVERIFY2(ids.contains(target.mid(1)), qPrintable(target));
    else
      QVERIFY2(help.exists(target) && !target.contains(QLatin1String("..")), qPrintable(target));
  }
  QVERIFY(links > 0);
}

QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
