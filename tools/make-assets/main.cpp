// SPDX-License-Identifier: MIT
// Draws every picture the program ships: make-assets <output-assets-folder>; or the application
// icon at one size: make-assets --icon <size> <file.png>

#include "helpfigures.h"
#include "icons.h"
#include "splash.h"
#include "textures.h"
#include "tubepicture.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

namespace {

bool save(const QDir& folder,
          const QString& name,
          const QImage& image,
          const char* format,
          int quality = -1)
{
  const QString path = folder.filePath(name);
  // Encoded whole first, then written unbuffered through QSaveFile: a failed write leaves the
  // committed picture as it was.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QString reason;
  if (!image.save(&buffer, format, quality)) {
    reason = QStringLiteral("cannot encode the picture");
  } else {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
      reason = file.errorString();
    else if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) {
      reason = file.errorString();
      file.cancelWriting();
    } else if (!file.commit())
      reason = file.errorString();
  }
  if (!reason.isEmpty()) {
    QTextStream(stderr) << "make-assets: cannot write " << path << ": " << reason << '\n';
    return false;
  }
  QTextStream(stdout) << path << '\n';
  return true;
}

} // namespace

int main(int argc, char* argv[])
{
  // Nothing is shown: the offscreen platform lets it run without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  const QStringList args = QGuiApplication::arguments();
  // The icon theme wants the application icon in several sizes; each is drawn at its own size
  // rather than scaled from the committed one.
  if (args.size() == 4 && args.at(1) == QLatin1String("--icon")) {
    bool isNumber = false;
    const int size = args.at(2).toInt(&isNumber);
    if (!isNumber || size < 16 || size > 1024) {
      QTextStream(stderr) << "make-assets: icon size " << args.at(2)
                          << " is not a number from 16 to 1024\n";
      return 2;
    }
    const QFileInfo target(args.at(3));
    return save(target.dir(), target.fileName(), makeassets::applicationIcon(size), "PNG") ? 0 : 1;
  }
  if (args.size() != 2 || args.at(1).startsWith(QLatin1Char('-'))) {
    std::fputs("usage: make-assets <output-assets-folder>\n"
               "       make-assets --icon <size> <file.png>\n",
               stderr);
    return 2;
  }

  QDir out(args.at(1));
  if (!out.mkpath(QStringLiteral("icons")) || !out.mkpath(QStringLiteral("help"))) {
    QTextStream(stderr) << "make-assets: cannot create folders in " << out.path() << '\n';
    return 1;
  }

  // The GL loader wants plain 24-bit bitmaps; Qt writes RGB32 images as 24-bit BMP.
  constexpr int kTextureSize = 256;
  constexpr int kJpegQuality = 92;
  bool ok = true;
  ok &= save(out, QStringLiteral("0.bmp"), makeassets::glassTexture(kTextureSize), "BMP");
  ok &= save(out, QStringLiteral("1.bmp"), makeassets::bakeliteTexture(kTextureSize), "BMP");
  // The pictures with words come once per language, named as the translations are: a suffix
  // "_en" for English, none for Russian, the program's own language.
  ok &= save(out,
             QStringLiteral("splash.jpg"),
             makeassets::splashPicture(makeassets::russianSplashTexts()),
             "JPEG",
             kJpegQuality);
  ok &= save(out,
             QStringLiteral("splash_en.jpg"),
             makeassets::splashPicture(makeassets::englishSplashTexts()),
             "JPEG",
             kJpegQuality);
  ok &= save(out, QStringLiteral("tube.jpg"), makeassets::tubePicture(), "JPEG", kJpegQuality);
  for (const makeassets::NamedImage& icon : makeassets::toolImages())
    ok &= save(out, QStringLiteral("icons/") + icon.fileName, icon.image, "PNG");
  ok &= save(out, QStringLiteral("icons/magnetron.png"), makeassets::applicationIcon(128), "PNG");
  ok &= save(
    out, QStringLiteral("help/orbits.png"), makeassets::orbitsFigure(QStringLiteral("Bкр")), "PNG");
  ok &= save(out,
             QStringLiteral("help/orbits_en.png"),
             makeassets::orbitsFigure(QStringLiteral("Bcr")),
             "PNG");
  return ok ? 0 : 1;
}
