// SPDX-License-Identifier: MIT
// The GL driver loaded ahead of the first window is the one that window then draws with.
#include "scene/gldriver.h"

#include "glview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <link.h>
#include <sys/stat.h>

class TestGLDriver : public QObject
{
  Q_OBJECT

private slots:
  void windowDrawsWithTheLoadedDriver();
  void driverFoldersFollowTheEnvironment();
};

namespace {

// The file behind each GL driver (Mesa's "*_dri.so") loaded in this process, once per name.
QList<QFileInfo> loadedDrivers()
{
  QList<QFileInfo> drivers;
  dl_iterate_phdr(
    [](dl_phdr_info* info, size_t, void* data) {
      const QString name = QFile::decodeName(info->dlpi_name);
      if (name.endsWith(QLatin1String("_dri.so")))
        static_cast<QList<QFileInfo>*>(data)->append(QFileInfo(name));
      return 0;
    },
    &drivers);
  return drivers;
}

bool sameFile(const QString& a, const QString& b)
{
  struct stat first = {};
  struct stat second = {};
  return stat(QFile::encodeName(a).constData(), &first) == 0 &&
         stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

} // namespace

void TestGLDriver::windowDrawsWithTheLoadedDriver()
{
  const QString driver = startLoadingGLDriver();
  QCOMPARE(startLoadingGLDriver(), driver); // started once
  QVERIFY2(!driver.isEmpty(), "the software driver these tests draw with was not found");
  QTRY_COMPARE_WITH_TIMEOUT(loadedDrivers().size(), 1, 10'000);

  // The window's context then draws with that very file, whatever name Mesa asks for it by,
  // and no second copy of it is loaded.
  SceneView view(SceneView::Kind::Model3D, nullptr);
  QVERIFY(openView(view, QSize(64, 48)));
  QVERIFY(rendererName().contains(QLatin1String("llvmpipe")));
  const QList<QFileInfo> loaded = loadedDrivers();
  QCOMPARE(loaded.size(), 1);
  QVERIFY2(sameFile(loaded.first().filePath(), driver), qPrintable(loaded.first().filePath()));
  view.release();
}

void TestGLDriver::driverFoldersFollowTheEnvironment()
{
  const QString beside = findGLDriver();
  if (beside.isEmpty())
    QSKIP("No Mesa software driver on this machine.");
  QCOMPARE(QFileInfo(beside).dir().dirName(), QStringLiteral("dri"));

  QTemporaryDir empty;
  QTemporaryDir own;
  QFile fake(QDir(own.path()).filePath(QStringLiteral("swrast_dri.so")));
  QVERIFY(fake.open(QIODevice::WriteOnly));
  fake.close();
  // The folders are searched in order; none of them found means none, not the default.
  qputenv("LIBGL_DRIVERS_PATH", QFile::encodeName(empty.path() + ':' + own.path()));
  QCOMPARE(findGLDriver(), fake.fileName());
  qputenv("LIBGL_DRIVERS_PATH", QFile::encodeName(empty.path()));
  QCOMPARE(findGLDriver(), QString());
  qunsetenv("LIBGL_DRIVERS_PATH");
  QCOMPARE(findGLDriver(), beside);

  // Another vendor's GL asked for: nothing to load ahead, whatever else is set.
  const QByteArray software = qgetenv("LIBGL_ALWAYS_SOFTWARE");
  qputenv("__GLX_VENDOR_LIBRARY_NAME", "nvidia");
  QCOMPARE(findGLDriver(), QString());
  qputenv("__GLX_VENDOR_LIBRARY_NAME", "mesa");
  QCOMPARE(findGLDriver(), beside);
  qunsetenv("__GLX_VENDOR_LIBRARY_NAME");
  qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
  QCOMPARE(findGLDriver(), beside);
  if (software.isNull())
    qunsetenv("LIBGL_ALWAYS_SOFTWARE");
  else
    qputenv("LIBGL_ALWAYS_SOFTWARE", software);
}

QTEST_MAIN(TestGLDriver)
#include "tst_gldriver.moc"
