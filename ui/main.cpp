// SPDX-License-Identifier: MIT
#include "scene/engine.h"
#include "scene/objects.h"
#include "ui/quit.h"
#include "ui/sdimain.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QMessageBox>

namespace {

// The window's design font is Tahoma; Wine's metric-compatible copy keeps the captions inside
// the places the layout gives them. Without it the toolkit falls back to a system font.
void
loadDesignFonts()
{
  for (const char* file : { "tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf" }) {
    const QString path = QStringLiteral("/usr/share/wine/fonts/") + file;
    if (QFile::exists(path))
      QFontDatabase::addApplicationFont(path);
  }
}

void
reportGLError(const QString& message)
{
  QMessageBox::critical(nullptr, QStringLiteral("Error"), message);
  // A view that cannot draw is a failure, not a normal end.
  requestQuit(1);
}

} // namespace

int
main(int argc, char* argv[])
{
  resetSharedRecords();
  createQuadric();
  requestViewSurfaceFormat(); // before any window exists

  QApplication app(argc, argv);
  QApplication::setApplicationName("magnetron");
  QApplication::setApplicationDisplayName(
    QStringLiteral("Определение удельного заряда электрона методом магнетрона"));
  setGLErrorReporter(reportGLError);
  loadDesignFonts();

  TSDIAppForm form;
  if (quitRequested())
    return requestedExitCode();
  form.show();
  const int code = app.exec();
  return quitRequested() ? requestedExitCode() : code;
}
