// SPDX-License-Identifier: MIT
#include "scene/gldriver.h"

#include <QDir>
#include <QFileInfo>

#include <climits>
#include <dlfcn.h>
#include <thread>

namespace {

// The folder of the GL library this process already uses.
QString glLibraryFolder()
{
  for (const char* name : { "libGLX.so.0", "libGL.so.1", "libOpenGL.so.0" }) {
    void* library = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
      continue;
    char origin[PATH_MAX] = {};
    const bool found = dlinfo(library, RTLD_DI_ORIGIN, origin) == 0;
    dlclose(library);
    if (found)
      return QString::fromLocal8Bit(origin);
  }
  return {};
}

// Where Mesa looks: the folders in LIBGL_DRIVERS_PATH, else "dri" beside the GL library.
QStringList driverFolders()
{
  const QString configured = qEnvironmentVariable("LIBGL_DRIVERS_PATH");
  if (!configured.isEmpty())
    return configured.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  const QString folder = glLibraryFolder();
  if (folder.isEmpty())
    return {};
  return { QDir(folder).filePath(QStringLiteral("dri")) };
}

bool mesaLikelyDraws()
{
  const QString vendor = qEnvironmentVariable("__GLX_VENDOR_LIBRARY_NAME");
  if (!vendor.isEmpty())
    return vendor == QLatin1String("mesa");
  const QString software = qEnvironmentVariable("LIBGL_ALWAYS_SOFTWARE");
  if (!software.isEmpty() && software != QLatin1String("0"))
    return true;
  const QString folder = glLibraryFolder();
  return folder.isEmpty() || !QFileInfo::exists(QDir(folder).filePath("libGLX_nvidia.so.0"));
}

} // namespace

QString findGLDriver()
{
  if (!mesaLikelyDraws())
    return {};
  for (const QString& folder : driverFolders()) {
    const QFileInfo file(QDir(folder).filePath(QStringLiteral("swrast_dri.so")));
    if (file.isFile())
      return file.absoluteFilePath();
  }
  return {};
}

QString startLoadingGLDriver()
{
  static const QString driver = [] {
    QString path = findGLDriver();
    if (!path.isEmpty()) {
      // The flags Mesa loads it with, so that its own load later only counts one more user.
      std::thread([file = path.toLocal8Bit()] {
        dlopen(file.constData(), RTLD_NOW | RTLD_GLOBAL);
      }).detach();
    }
    return path;
  }();
  return driver;
}
