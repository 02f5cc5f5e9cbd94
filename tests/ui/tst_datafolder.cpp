// SPDX-License-Identifier: MIT
#include "ui/assets.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

// The program finds its data only under its own prefix, the build tree's as an installation's:
// never in the source tree of the machine that built it.
class TestDataFolder : public QObject
{
  Q_OBJECT

private slots:
  void foldersLieBesideTheProgram();
  void findsTheData_data();
  void findsTheData();
  void missingAssetIsEmpty();
};

void TestDataFolder::foldersLieBesideTheProgram()
{
  // The parent of the program's own folder; cleanPath folds the "..", so that it can be compared
  // as text.
  const QString prefix =
    QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("..")));
  const QStringList folders = assetFolders();
  // An empty list would pass the loop below without checking anything.
  QVERIFY(!folders.isEmpty());
  for (const QString& folder : folders) {
    // The slash keeps a neighbour whose name merely begins like the prefix from matching: /opt/lab
    // must not accept /opt/lab2/share.
    QVERIFY2(QDir::cleanPath(folder).startsWith(prefix + '/'), qPrintable(folder));
    QVERIFY2(!QDir::cleanPath(folder).startsWith(QStringLiteral(MAGNETRON_SOURCE_ASSETS)),
             qPrintable(folder));
  }
}

void TestDataFolder::findsTheData_data()
{
  QTest::addColumn<QString>("asset");
  // Pictures directly in the folder and files in its subfolders are both looked up.
  for (const char* asset :
       { "0.bmp", "1.bmp", "splash.jpg", "tube.jpg", "help/index.html", "icons/magnetron.png" })
    QTest::addRow("%s", asset) << QString::fromLatin1(asset);
}

void TestDataFolder::findsTheData()
{
  QFETCH(QString, asset);
  const QString path = findAsset(asset);
  QVERIFY2(!path.isEmpty(), qPrintable(asset));
  QVERIFY(QFileInfo(path).isFile());
  // Each asset has to come from the first folder of the list, not from a later one.
  QVERIFY2(path.startsWith(QDir(assetFolders().constFirst()).absolutePath() + '/'),
           qPrintable(path));
  QVERIFY(path.endsWith('/' + asset));
}

void TestDataFolder::missingAssetIsEmpty()
{
  QVERIFY(findAsset(QStringLiteral("no-such-picture.png")).isEmpty());
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
