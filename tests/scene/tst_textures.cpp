// SPDX-License-Identifier: MIT
// Texture bitmaps: where they are looked up, and the state a view gets with or without them.
#include "glview.h"

#include "scene/objects.h"

#include <QFile>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <vector>

class TestTextures : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void cleanup();

  void loadBitmapSearchOrder_data();
  void loadBitmapSearchOrder();
  void initGLWithAndWithoutBitmaps_data();
  void initGLWithAndWithoutBitmaps();
  void eachContextHasItsOwnPair();

private:
  QString m_startFolder;
};

namespace {

// Writes `name` into `folder`: a bitmap of one colour, or garbage when `colour` is invalid.
void place(const QString& folder, const QString& name, QColor colour)
{
  const QString path = QDir(folder).filePath(name);
  if (colour.isValid()) {
    writeBitmap(path, colour, colour);
  } else {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("BM this is no bitmap");
  }
}

// The texels of one mipmap level of a texture, GL's first row first; null past the last level.
QImage textureLevel(unsigned int name, int level)
{
  glBindTexture(GL_TEXTURE_2D, name);
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
  if (w <= 0 || h <= 0)
    return {};
  // RGB888 lines are padded to four bytes, as GL's default packing pads them.
  QImage texels(w, h, QImage::Format_RGB888);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glGetTexImage(GL_TEXTURE_2D, level, GL_RGB, GL_UNSIGNED_BYTE, texels.bits());
  return texels;
}

// The first texel of the bottom and of the top row of level 0 of a texture, as colours.
std::pair<QColor, QColor> textureEdges(unsigned int name, QSize* size)
{
  const QImage texels = textureLevel(name, 0);
  *size = texels.size();
  return { texels.pixelColor(0, 0), texels.pixelColor(0, texels.height() - 1) };
}

bool near(QColor a, QColor b)
{
  return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 &&
         qAbs(a.blue() - b.blue()) <= 3;
}

// Where a level of a texture made from a picture of `top` over `bottom` shows another colour:
// its lower half is to be `bottom`, its upper half `top`, in every level of two rows or more,
// the smallest ones too (the view's far and steep surfaces are drawn from those). Empty when
// every texel is right.
QString wrongTexel(unsigned int name, QColor top, QColor bottom)
{
  for (int level = 0;; ++level) {
    const QImage texels = textureLevel(name, level);
    if (texels.isNull())
      return {};
    if (texels.height() < 2 && top != bottom)
      continue; // one row averages the halves
    for (int y = 0; y < texels.height(); ++y)
      for (int x = 0; x < texels.width(); ++x) {
        const QColor expected = y < texels.height() / 2 ? bottom : top;
        const QColor found = texels.pixelColor(x, y);
        if (!near(found, expected))
          return QStringLiteral("level %1 (%2x%3), texel (%4, %5): %6, not %7")
            .arg(level)
            .arg(texels.width())
            .arg(texels.height())
            .arg(x)
            .arg(y)
            .arg(found.name(), expected.name());
      }
  }
}

bool powerOfTwo(int n)
{
  return n > 0 && (n & (n - 1)) == 0;
}

} // namespace

void TestTextures::initTestCase()
{
  m_startFolder = QDir::currentPath();
}

void TestTextures::cleanup()
{
  QDir::setCurrent(m_startFolder);
  setAssetSearchPath({});
}

void TestTextures::loadBitmapSearchOrder_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QColor>("inWorking"); // invalid: a file that is no picture
  QTest::addColumn<QColor>("inData");
  QTest::addColumn<bool>("placeWorking");
  QTest::addColumn<bool>("placeData");
  QTest::addColumn<QColor>("expected"); // invalid: none

  const QColor red(Qt::red), green(Qt::green), none;
  QTest::addRow("working folder only") << "0.bmp" << red << green << true << false << red;
  QTest::addRow("working folder first") << "0.bmp" << red << green << true << true << red;
  QTest::addRow("data folder") << "1.bmp" << red << green << false << true << green;
  QTest::addRow("unreadable in working") << "1.bmp" << none << green << true << true << green;
  QTest::addRow("nowhere") << "0.bmp" << red << green << false << false << none;
  QTest::addRow("unreadable only") << "0.bmp" << none << green << true << false << none;
  QTest::addRow("no name") << "" << red << green << true << true << none;
}

void TestTextures::loadBitmapSearchOrder()
{
  QFETCH(QString, name);
  QFETCH(QColor, inWorking);
  QFETCH(QColor, inData);
  QFETCH(bool, placeWorking);
  QFETCH(bool, placeData);
  QFETCH(QColor, expected);

  QTemporaryDir working, data;
  const QString file = name.isEmpty() ? QStringLiteral("0.bmp") : name;
  if (placeWorking)
    place(working.path(), file, inWorking);
  if (placeData)
    place(data.path(), file, inData);
  QVERIFY(QDir::setCurrent(working.path()));
  setAssetSearchPath({ QDir(data.path()).filePath("missing"), data.path() });

  const QImage image = loadBitmap(name);
  QCOMPARE(image.isNull(), !expected.isValid());
  if (!image.isNull()) {
    QCOMPARE(image.format(), QImage::Format_RGB888);
    QCOMPARE(image.pixelColor(0, 0), expected);
  }
}

void TestTextures::initGLWithAndWithoutBitmaps_data()
{
  QTest::addColumn<bool>("glass");
  QTest::addColumn<bool>("base");
  QTest::addColumn<QSize>("glassSize");
  QTest::addColumn<QSize>("baseSize");

  // Odd sizes, so that GLU has to scale them; small powers of two, which it takes as they are
  // and halves into levels of lines shorter than four bytes (as it does the plain stand-in).
  const QSize odd1(6, 6), odd2(5, 3), even1(4, 4), even2(2, 4);
  QTest::addRow("both") << true << true << odd1 << odd2;
  QTest::addRow("both, powers of two") << true << true << even1 << even2;
  QTest::addRow("no glass") << false << true << odd1 << odd2;
  QTest::addRow("no base") << true << false << odd1 << odd2;
  QTest::addRow("no base, powers of two") << true << false << even1 << even2;
  QTest::addRow("neither") << false << false << odd1 << odd2;
}

void TestTextures::initGLWithAndWithoutBitmaps()
{
  QFETCH(bool, glass);
  QFETCH(bool, base);
  QFETCH(QSize, glassSize);
  QFETCH(QSize, baseSize);

  // Glass: red in the upper half of the picture, blue in the lower; base: green.
  QTemporaryDir folder;
  if (glass)
    writeBitmap(folder.filePath("0.bmp"), Qt::red, Qt::blue, glassSize);
  if (base)
    writeBitmap(folder.filePath("1.bmp"), Qt::green, Qt::green, baseSize);
  QVERIFY(QDir::setCurrent(folder.path()));

  // A fresh context for each case, so that no state is left over from another.
  SceneView view(SceneView::Kind::Model3D, nullptr);
  lightSettings.diffuse[0] = 0.25f;
  QVERIFY(openView(view, { 32, 32 }));
  QCOMPARE(view.texturesLoaded(), glass && base);
  resetSharedRecords();

  for (GLenum on : { GL_DEPTH_TEST,
                     GL_ALPHA_TEST,
                     GL_NORMALIZE,
                     GL_TEXTURE_2D,
                     GL_POINT_SMOOTH,
                     GL_LIGHT0,
                     GL_LIGHTING })
    QVERIFY(glIsEnabled(on));
  for (GLenum off : { GL_BLEND, GL_FOG, GL_CULL_FACE })
    QVERIFY(!glIsEnabled(off));
  GLfloat diffuse[4];
  glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  QCOMPARE(diffuse[0], 0.25f);

  QSize size;
  const auto [glassBottom, glassTop] = textureEdges(view.textures().name(0), &size);
  QVERIFY(powerOfTwo(size.width()) && powerOfTwo(size.height()));
  // The picture's lower half is the texture's first rows, as GL counts them.
  QVERIFY(near(glassBottom, glass ? QColor(Qt::blue) : QColor(Qt::white)));
  QVERIFY(near(glassTop, glass ? QColor(Qt::red) : QColor(Qt::white)));
  const auto [baseBottom, baseTop] = textureEdges(view.textures().name(1), &size);
  QVERIFY(powerOfTwo(size.width()) && powerOfTwo(size.height()));
  QVERIFY(near(baseBottom, base ? QColor(Qt::green) : QColor(Qt::white)));
  QVERIFY(near(baseTop, base ? QColor(Qt::green) : QColor(Qt::white)));
  QVERIFY(view.textures().name(0) != view.textures().name(1));

  const QString glassWrong = glass ? wrongTexel(view.textures().name(0), Qt::red, Qt::blue)
                                   : wrongTexel(view.textures().name(0), Qt::white, Qt::white);
  QVERIFY2(glassWrong.isEmpty(), qPrintable(glassWrong));
  const QColor baseColour = base ? QColor(Qt::green) : QColor(Qt::white);
  const QString baseWrong = wrongTexel(view.textures().name(1), baseColour, baseColour);
  QVERIFY2(baseWrong.isEmpty(), qPrintable(baseWrong));
}

void TestTextures::eachContextHasItsOwnPair()
{
  QTemporaryDir folder;
  writeBitmap(folder.filePath("0.bmp"), Qt::red, Qt::red);
  writeBitmap(folder.filePath("1.bmp"), Qt::green, Qt::green);
  QVERIFY(QDir::setCurrent(folder.path()));

  SceneView first(SceneView::Kind::Model3D, nullptr);
  QVERIFY(openView(first, { 32, 32 }));
  const unsigned int firstGlass = first.textures().name(0);
  QVERIFY(firstGlass != 0);
  {
    // The second view's bitmaps differ; loading them must not touch the first view's pair,
    // and its going must not take the first view's textures with it.
    writeBitmap(folder.filePath("0.bmp"), Qt::blue, Qt::blue);
    SceneView second(SceneView::Kind::ProjectionXoY, nullptr);
    QVERIFY(openView(second, { 32, 32 }));
    QVERIFY(second.textures().name(0) != 0);
    QSize size;
    QVERIFY(near(textureEdges(second.textures().name(0), &size).first, Qt::blue));
  }
  QVERIFY(first.makeCurrent());
  QCOMPARE(first.textures().name(0), firstGlass);
  QVERIFY(glIsTexture(firstGlass));
  QSize size;
  QVERIFY(near(textureEdges(first.textures().name(0), &size).first, Qt::red));
  QVERIFY(near(textureEdges(first.textures().name(1), &size).first, Qt::green));

  first.release();
  QCOMPARE(first.textures().name(0), 0u); // released with its context
}

QTEST_MAIN(TestTextures)
#include "tst_textures.moc"
