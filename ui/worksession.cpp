// SPDX-License-Identifier: MIT
#include "ui/worksession.h"

#include "measure/safewrite.h"
#include "measure/tablepanel.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUndoStack>
#include <QWidget>

namespace {

constexpr char autosaveKey[] = "autosave";

QList<QAbstractSlider*> trackBars(QWidget* controls)
{
  QList<QAbstractSlider*> bars;
  for (QAbstractSlider* bar : controls->findChildren<QAbstractSlider*>())
    if (bar->objectName().startsWith(QLatin1String("C_BAR")))
      bars << bar;
  return bars;
}

QList<QCheckBox*> checkBoxes(QWidget* controls)
{
  QList<QCheckBox*> boxes;
  for (QCheckBox* box : controls->findChildren<QCheckBox*>())
    if (!box->objectName().isEmpty())
      boxes << box;
  return boxes;
}

} // namespace

WorkSession::WorkSession(QWidget* window,
                         MeasurementPanel& panel,
                         MeasurementTable& table,
                         QWidget* controls,
                         QString baseTitle)
  : QObject(window)
  , m_window(window)
  , m_panel(panel)
  , m_table(table)
  , m_controls(controls)
  , m_baseTitle(std::move(baseTitle))
  , m_saved(TableCells::of(table))
{
  // A drag of a track bar is many changes: one autosave once the events of the moment are done.
  m_autosaveSoon.setSingleShot(true);
  m_autosaveSoon.setInterval(0);
  connect(&m_autosaveSoon, &QTimer::timeout, this, &WorkSession::autosave);
  connect(&m_panel, &MeasurementPanel::tableChanged, this, &WorkSession::changed);
  for (QAbstractSlider* bar : trackBars(m_controls))
    connect(bar, &QAbstractSlider::valueChanged, this, [this] {
      if (!m_applying)
        m_autosaveSoon.start();
    });
  for (QCheckBox* box : checkBoxes(m_controls))
    connect(box, &QCheckBox::toggled, this, [this] {
      if (!m_applying)
        m_autosaveSoon.start();
    });
  showTitle();
}

WorkState WorkSession::state() const
{
  WorkState state;
  state.cells = TableCells::of(m_table);
  for (QAbstractSlider* bar : trackBars(m_controls))
    state.positions.insert(bar->objectName(), bar->value());
  for (QCheckBox* box : checkBoxes(m_controls))
    state.switches.insert(box->objectName(), box->isChecked());
  state.chartBuilt = m_panel.chartBuilt();
  return state;
}

void WorkSession::apply(const WorkState& state)
{
  m_applying = true;
  for (QAbstractSlider* bar : trackBars(m_controls))
    if (state.positions.contains(bar->objectName()))
      bar->setValue(state.positions.value(bar->objectName()));
  // Clicked as the user would, so that the handlers that listen to clicks hear it.
  for (QCheckBox* box : checkBoxes(m_controls))
    if (state.switches.contains(box->objectName()) &&
        box->isChecked() != state.switches.value(box->objectName()))
      box->click();
  // Only the value cells: the headers stay the program's own.
  for (int cell = 0; cell < 28; ++cell)
    if (cell % 7 != 0 && cell >= 7)
      m_table.mainCells.setText(cell, state.cells.mainCells.text(cell));
  for (int cell = 1; cell <= MeasurementTable::seriesCount; ++cell)
    m_table.rcCells.setText(cell, state.cells.rcCells.text(cell));
  m_table.raCells.setText(1, state.cells.raCells.text(1));
  m_panel.resetHistory();
  m_panel.repaintGrids();
  m_panel.showBuiltChart(state.chartBuilt);
  m_applying = false;
}

bool WorkSession::isModified() const
{
  return !(TableCells::of(m_table) == m_saved);
}

bool WorkSession::saveWork(const QString& path, QString* error)
{
  if (const auto reason = writeFileSafely(path, workFileBytes(state()))) {
    *error = tr("Не удалось сохранить работу в файл %1: %2.")
               .arg(quotedForMessage(QDir::toNativeSeparators(path)), *reason);
    return false;
  }
  m_path = path;
  m_saved = TableCells::of(m_table);
  m_panel.undoStack()->setClean();
  showTitle();
  autosave();
  emit modifiedChanged(false);
  return true;
}

bool WorkSession::openWork(const QString& path, QString* error)
{
  const auto failure = [&](const QString& reason) {
    *error = tr("Не удалось открыть работу %1: %2.")
               .arg(quotedForMessage(QDir::toNativeSeparators(path)), reason);
    return false;
  };
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return failure(file.errorString());
  QString reason;
  const auto state = readWorkFile(file.readAll(), &reason);
  if (!state)
    return failure(reason);
  apply(*state);
  m_path = path;
  m_saved = TableCells::of(m_table);
  showTitle();
  autosave();
  emit modifiedChanged(false);
  return true;
}

void WorkSession::changed()
{
  showTitle();
  autosave();
  emit modifiedChanged(isModified());
}

void WorkSession::showTitle()
{
  const bool modified = isModified();
  if (m_path.isEmpty())
    m_window->setWindowTitle(modified ? m_baseTitle + QStringLiteral("[*]") : m_baseTitle);
  else
    m_window->setWindowTitle(
      QStringLiteral("%1[*] — %2").arg(QFileInfo(m_path).fileName(), m_baseTitle));
  m_window->setWindowModified(modified);
}

QString WorkSession::autosavePath()
{
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return QDir(folder).filePath(QStringLiteral("autosave.") + workFileSuffix);
}

void WorkSession::autosave()
{
  m_autosaveSoon.stop();
  if (!m_autosaving)
    return;
  const QString path = autosavePath();
  QDir().mkpath(QFileInfo(path).path());
  QJsonObject root = QJsonDocument::fromJson(workFileBytes(state())).object();
  QJsonObject about;
  about.insert("time", QDateTime::currentDateTime().toString(Qt::ISODate));
  about.insert("saved", !isModified());
  about.insert("workFile", m_path);
  root.insert(autosaveKey, about);
  const auto failure = writeFileSafely(path, QJsonDocument(root).toJson(QJsonDocument::Compact));
  // The previous autosave stays whole; the student is told once a run that the safety net is
  // gone, without a box at every keystroke.
  if (failure && !m_autosaveFailureShown) {
    m_autosaveFailureShown = true;
    auto* box = new QMessageBox(QMessageBox::Warning,
                                m_baseTitle,
                                tr("Резервная копия измерений не сохраняется в %1: %2. Сохраните "
                                   "работу командой «Сохранить работу...».")
                                  .arg(quotedForMessage(path), *failure),
                                QMessageBox::Ok,
                                m_window);
    box->setObjectName(QStringLiteral("autosaveFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
  }
}

QString WorkSession::restoreQuestion(const QDateTime& when)
{
  return tr("Восстановить измерения от %1?").arg(QLocale().toString(when, QLocale::ShortFormat));
}

bool WorkSession::offerRestore()
{
  // From here on this run's changes are the autosave: a run that never offered (the benchmark, a
  // test's window) leaves the last session's autosave alone.
  m_autosaving = true;
  QFile file(autosavePath());
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray bytes = file.readAll();
  file.close();
  QString reason;
  const auto state = readWorkFile(bytes, &reason);
  const QJsonObject about = QJsonDocument::fromJson(bytes).object().value(autosaveKey).toObject();
  if (!state || !hasValues(state->cells) || about.value("saved").toBool())
    return false;
  const QDateTime when = QDateTime::fromString(about.value("time").toString(), Qt::ISODate);
  const auto answer = QMessageBox::question(
    m_window, m_baseTitle, restoreQuestion(when), QMessageBox::Yes | QMessageBox::No);
  if (answer == QMessageBox::Yes) {
    apply(*state);
    m_path = about.value("workFile").toString();
    // Restored, not saved: the work still needs saving.
    m_saved = TableCells{};
    showTitle();
  } else {
    QFile::remove(autosavePath());
  }
  autosave();
  return true;
}
