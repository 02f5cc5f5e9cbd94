// SPDX-License-Identifier: MIT
// Draws every picture the program ships: make-assets <output-assets-folder>

#include "helpfigures.h"
#include "icons.h"
#include "splash.h"
#include "textures.h"
#include "tubepicture.h"

#include <QBuffer>
#include <QDir>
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
  if (args.size() != 2 || args.at(1).startsWith(QLatin1Char('-'))) {
    std::fputs("usage: make-assets <output-assets-folder>\n", stderr);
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
