// SPDX-License-Identifier: MIT
#include "ui/filecommands.h"

#include "measure/csvexport.h"
#include "measure/resultswindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>

namespace {

// Through a save file, so that a failed write leaves the old picture intact.
bool savePicture(const QImage& picture, const QString& path, QString* error)
{
  QSaveFile file(path);
  if (!picture.isNull() && file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") &&
      file.flush() && file.commit())
    return true;
  *error = QObject::tr("Не удалось записать файл «%1».").arg(QDir::toNativeSeparators(path));
  return false;
}

} // namespace

FileCommands::FileCommands(QWidget* window,
                           MeasurementTable& table,
                           QWidget* chart,
                           std::function<QImage()> grabView,
                           std::function<QString()> snapshotName)
  : QObject(window)
  , m_window(window)
  , m_table(table)
  , m_chart(chart)
  , m_grabView(std::move(grabView))
  , m_snapshotName(std::move(snapshotName))
{
}

FileCommands::~FileCommands()
{
  closeResults();
}

void FileCommands::closeResults()
{
  delete m_results;
  m_results = nullptr;
}

void FileCommands::I_FILE_RESULTSClick()
{
  // One window that follows the table: it reads the table afresh whenever it is opened.
  if (!m_results)
    m_results = new ResultsWindow(m_table, m_window);
  m_results->rebuild();
  m_results->show();
  m_results->raise();
  m_results->activateWindow();
}

bool FileCommands::saveTable(const QString& path, QString* error)
{
  if (const auto failure = writeTableCsv(m_table, QLocale(), path)) {
    *error = *failure;
    return false;
  }
  return true;
}

bool FileCommands::saveChart(const QString& path, QString* error)
{
  return savePicture(m_chart->grab().toImage(), path, error);
}

bool FileCommands::saveSnapshot(const QString& path, QString* error)
{
  return savePicture(m_grabView(), path, error);
}

QString FileCommands::askSavePath(const QString& title,
                                  const QString& suggested,
                                  const QString& filter)
{
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString path =
    QFileDialog::getSaveFileName(m_window, title, QDir(folder).filePath(suggested), filter);
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
    path += '.' + QFileInfo(suggested).suffix();
  return path;
}

void FileCommands::reportSaveFailure(const QString& reason)
{
  QMessageBox::critical(m_window, tr("Ошибка записи"), reason);
}

void FileCommands::I_FILE_SAVE_TABLEClick()
{
  const QString path = askSavePath(
    tr("Сохранить таблицу"), QStringLiteral("измерения.csv"), tr("Таблица CSV (*.csv)"));
  QString error;
  if (!path.isEmpty() && !saveTable(path, &error))
    reportSaveFailure(error);
}

void FileCommands::I_FILE_SAVE_CHARTClick()
{
  const QString path =
    askSavePath(tr("Сохранить график"), QStringLiteral("график.png"), tr("Рисунок PNG (*.png)"));
  QString error;
  if (!path.isEmpty() && !saveChart(path, &error))
    reportSaveFailure(error);
}

void FileCommands::I_FILE_SAVE_SNAPSHOTClick()
{
  const QString path =
    askSavePath(tr("Сохранить снимок"), m_snapshotName(), tr("Рисунок PNG (*.png)"));
  QString error;
  if (!path.isEmpty() && !saveSnapshot(path, &error))
    reportSaveFailure(error);
}
