// SPDX-License-Identifier: MIT
// The program on the desktop: its entry and its work files' type, registered as a package
// installs them, and a work file opened the way a file manager opens it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString assets = QStringLiteral(MAGNETRON_ASSETS_DIR);

// Runs a desktop tool; false when it is missing or fails, with why in `error`.
bool run(const QString& program,
         const QStringList& arguments,
         const QProcessEnvironment& environment,
         QString* error)
{
  if (QStandardPaths::findExecutable(program).isEmpty()) {
    *error = program + " is not installed";
    return false;
  }
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    *error = program + ": " + QString::fromLocal8Bit(process.readAllStandardError());
    return false;
  }
  return true;
}

} // namespace

class TestDesktop : public QObject
{
  Q_OBJECT

private slots:
  void entryIsValid();
  void workFileOpensWithTheProgram();
};

void TestDesktop::entryIsValid()
{
  QString error;
  QVERIFY2(run("desktop-file-validate",
               { assets + "/magnetron.desktop" },
               QProcessEnvironment::systemEnvironment(),
               &error),
           qPrintable(error));
}

void TestDesktop::workFileOpensWithTheProgram()
{
  // A data folder laid out as an installation leaves it, with the package's triggers run.
  QTemporaryDir data;
  QVERIFY(QDir().mkpath(data.filePath("mime/packages")));
  QVERIFY(QDir().mkpath(data.filePath("applications")));
  QVERIFY(QDir().mkpath(data.filePath("bin")));
  QVERIFY(
    QFile::copy(assets + "/mime/magnetron.xml", data.filePath("mime/packages/magnetron.xml")));
  QVERIFY(
    QFile::copy(assets + "/magnetron.desktop", data.filePath("applications/magnetron.desktop")));
  // In the program's place, one that notes what it was asked to open.
  const QString opened = data.filePath("opened");
  QFile stand(data.filePath("bin/magnetron"));
  QVERIFY(stand.open(QIODevice::WriteOnly));
  stand.write("#!/bin/sh\nprintf '%s' \"$*\" > '" + opened.toLocal8Bit() + "'\n");
  stand.close();
  QVERIFY(stand.setPermissions(stand.permissions() | QFileDevice::ExeOwner));

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_DATA_HOME", data.path());
  environment.insert("XDG_DATA_DIRS", data.path() + ":/usr/share");
  environment.insert("PATH", data.filePath("bin") + ":" + environment.value("PATH"));
  QString error;
  QVERIFY2(run("update-mime-database", { data.filePath("mime") }, environment, &error),
           qPrintable(error));
  QVERIFY2(run("update-desktop-database", { data.filePath("applications") }, environment, &error),
           qPrintable(error));

  const QString work = data.filePath("лабораторная работа.magnetron");
  QFile file(work);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(R"({"format":"magnetron-work","version":2})");
  file.close();
  QVERIFY2(run("gio", { "open", work }, environment, &error), qPrintable(error));
  QTRY_VERIFY(QFile::exists(opened));
  QFile said(opened);
  QVERIFY(said.open(QIODevice::ReadOnly));
  QCOMPARE(QString::fromLocal8Bit(said.readAll()), work);
}

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
