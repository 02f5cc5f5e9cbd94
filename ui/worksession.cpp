// SPDX-License-Identifier: MIT
#include "ui/worksession.h"

#include "measure/safewrite.h"
#include "measure/tablepanel.h"
#include "model/controlgrid.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMessageBox>
#include <QUndoStack>
#include <QWidget>

namespace {

// Carries a student's work between the controls, the measurement table, work files and an
// autosave. state() gathers it into one WorkState, which saveWork() and autosave() write;
// openWork() and offer() read one back and hand it to apply(). Whether the work is modified is
// found by comparing the live table, student and assignment with saved copies, so typing an old
// value back clears the mark. No autosave is written before offerRestore() has run or after
// finish().
constexpr char autosaveKey[] = "autosave";
// Ra bounds Rc: it is set first, so that a file's Rc is never clamped to the Ra on screen.
const QString anodeBar = QStringLiteral("C_BARRA");
const QString cathodeBar = QStringLiteral("C_BARRK");

QList<QAbstractSlider*> trackBars(QWidget* controls)
{
  QList<QAbstractSlider*> bars;
  for (QAbstractSlider* bar : controls->findChildren<QAbstractSlider*>())
    if (bar->objectName().startsWith(QLatin1String("C_BAR")))
      bars << bar;
  // Stable, so that only the anode bar jumps ahead: C_BARRK, C_BARRA becomes C_BARRA, C_BARRK, and
  // the other bars keep their order.
  std::stable_partition(bars.begin(), bars.end(), [](const QAbstractSlider* bar) {
    return bar->objectName() == anodeBar;
  });
  return bars;
}

// Set by leaveOutOfWork(). A widget without it gives an invalid QVariant, which reads as false, so
// an unmarked box belongs to the work.
constexpr char notWorkProperty[] = "magnetronNotWork";

// Unnamed boxes are skipped because a switch is stored under its object name.
QList<QCheckBox*> checkBoxes(QWidget* controls)
{
  QList<QCheckBox*> boxes;
  for (QCheckBox* box : controls->findChildren<QCheckBox*>())
    if (!box->objectName().isEmpty() && !box->property(notWorkProperty).toBool())
      boxes << box;
  return boxes;
}

// What an autosave says of itself besides the work.
struct AutosaveNote
{
  // Invalid when the note is missing or unreadable; offerRestore() then takes the file's
  // modification time.
  QDateTime time;
  // Whether the work matched its saved copy when this was written. If so, offerRestore() deletes
  // the autosave without asking.
  bool saved = false;
  QString workFile;
};

// Bytes that do not parse, or lack the key, give empty JSON objects at each step, so the result is
// an invalid time, false and an empty path rather than an error.
AutosaveNote autosaveNote(const QByteArray& bytes)
{
  const QJsonObject about = QJsonDocument::fromJson(bytes).object().value(autosaveKey).toObject();
  return { QDateTime::fromString(about.value("time").toString(), Qt::ISODate),
           about.value("saved").toBool(),
           about.value("workFile").toString() };
}

} // namespace

// The table's present cells become the first saved copy, so a session starts with unmodified
// cells. The bars and boxes must exist by now: state() would read later ones, but their changes
// would start no autosave. The panel and the table are held by reference and must outlive the
// session's use of them.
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
      // Positions set by apply() need no autosave of their own: openWork() and offerRestore()
      // write one after it succeeds.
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

// Call it before the session is built: a box marked later is left out of state(), yet its toggles
// still start autosaves. Only check boxes are tested for the mark, not track bars.
void WorkSession::leaveOutOfWork(QWidget* control)
{
  control->setProperty(notWorkProperty, true);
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
  state.student = m_student;
  state.assignment = m_assignment;
  return state;
}

// Only reads the controls, so apply() can refuse before it has changed anything. Names in the file
// that match no bar are ignored.
std::optional<QString> WorkSession::refusedPositions(const QMap<QString, int>& positions) const
{
  const auto outOfRange = [](const QString& name, int position) {
    return tr("файл повреждён (положение «%1» %2 вне диапазона)").arg(name).arg(position);
  };
  const QList<QAbstractSlider*> bars = trackBars(m_controls);
  for (const QAbstractSlider* bar : bars) {
    const QString name = bar->objectName();
    if (!positions.contains(name))
      continue;
    const int position = positions.value(name);
    // Rc's maximum on screen follows the Ra on screen; the file's Ra is checked against it below.
    const int maximum = name == cathodeBar ? grid::cathodeRadius.max : bar->maximum();
    if (position < bar->minimum() || position > maximum)
      return outOfRange(name, position);
  }
  // The value a bar would end up with: the file's position if it gives one, otherwise the one on
  // screen, and nothing if there is no such bar.
  const auto current = [&bars, &positions](const QString& name) -> std::optional<int> {
    if (positions.contains(name))
      return positions.value(name);
    for (const QAbstractSlider* bar : bars)
      if (bar->objectName() == name)
        return bar->value();
    return std::nullopt;
  };
  const auto ra = current(anodeBar);
  const auto rc = current(cathodeBar);
  // Rc is judged only when the file gives it, against the file's Ra or, without one, the Ra on
  // screen. A file that gives Ra alone is not refused for the Rc on screen.
  if (ra && rc && positions.contains(cathodeBar) && *rc > grid::largestCathodeBelow(*ra))
    return outOfRange(cathodeBar, *rc);
  return std::nullopt;
}

bool WorkSession::apply(const WorkState& state, QString* error)
{
  // Checked before the first setValue(), since nothing below is rolled back. A refusal writes
  // through `error`, which must not be null.
  if (const auto refused = refusedPositions(state.positions)) {
    *error = *refused;
    return false;
  }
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
  // Of the 28 main cells the loop above writes 18: 8–13, 15–20 and 22–27. Cell 0 is left alone
  // here too, as the series count from 1.
  for (int cell = 1; cell <= MeasurementTable::seriesCount; ++cell)
    m_table.rcCells.setText(cell, state.cells.rcCells.text(cell));
  m_table.raCells.setText(1, state.cells.raCells.text(1));
  m_student = state.student;
  m_assignment = state.assignment;
  markAssignedCells();
  // Reset after the cells are written: the old undo steps belong to the work just replaced.
  m_panel.resetHistory();
  m_panel.repaintGrids();
  m_panel.showBuiltChart(state.chartBuilt);
  m_applying = false;
  return true;
}

// Positions, switches and the built chart are not compared, so moving a bar does not by itself
// mark the work as modified, although the autosave records it.
bool WorkSession::isModified() const
{
  return !(TableCells::of(m_table) == m_saved) || !(m_student == m_savedStudent) ||
         m_assignment != m_savedAssignment;
}

// Makes the same three comparisons as isModified(), so the list is empty exactly when that is
// false. A part added to one must be added to the other.
QStringList WorkSession::unsavedParts() const
{
  QStringList parts;
  if (!(TableCells::of(m_table) == m_saved))
    parts << tr("измерения");
  if (!(m_student == m_savedStudent))
    parts << tr("фамилия и группа");
  if (m_assignment != m_savedAssignment)
    parts << tr("задание");
  return parts;
}

void WorkSession::setAssignment(const Assignment& assignment)
{
  // Both must match: if the student was edited since, setting the same assignment again still puts
  // its student back.
  if (assignment == m_assignment && assignment.student == m_student)
    return;
  m_assignment = assignment;
  m_student = assignment.student;
  // Ra first: it bounds Rc.
  for (QAbstractSlider* bar : trackBars(m_controls)) {
    if (bar->objectName() == anodeBar)
      bar->setValue(assignment.variant.ra);
    else if (bar->objectName() == cathodeBar)
      bar->setValue(assignment.variant.rc[0]);
  }
  markAssignedCells();
  changed();
}

// Must follow each change of m_assignment, as in apply() and setAssignment(). Without an
// assignment it passes blank cells.
void WorkSession::markAssignedCells()
{
  m_panel.setAssignedCells(m_assignment ? assignedCells(m_assignment->variant) : TableCells{});
}

void WorkSession::keepAsSaved()
{
  m_saved = TableCells::of(m_table);
  m_savedStudent = m_student;
  m_savedAssignment = m_assignment;
}

void WorkSession::setStudent(const Student& student)
{
  if (student == m_student)
    return;
  m_student = student;
  changed();
}

bool WorkSession::saveWork(const QString& path, QString* error)
{
  if (const auto reason = writeFileSafely(path, workFileBytes(state()))) {
    *error = tr("Не удалось сохранить работу в файл %1: %2.")
               .arg(quotedForMessage(QDir::toNativeSeparators(path)), *reason);
    return false;
  }
  m_path = path;
  // Comes after the write, so a failed save leaves the work modified, and before showTitle() and
  // autosave(), which both ask isModified(): the title loses its mark and the autosave notes the
  // work as saved.
  keepAsSaved();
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
  QString reason;
  const auto bytes = readWorkFileBytes(path, &reason);
  if (!bytes)
    return failure(reason);
  const auto state = readWorkFile(*bytes, &reason);
  if (!state || !apply(*state, &reason))
    return failure(reason);
  m_path = path;
  // Copies the live table rather than the file's state, so the cells as they stand after apply()
  // count as saved.
  keepAsSaved();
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
  // The title must hold "[*]" by now: Qt puts its modified mark there when the flag is set and
  // warns if the placeholder is missing. That is why unnamed work gets one only while modified.
  m_window->setWindowModified(modified);
}

void WorkSession::autosave()
{
  // A pending delayed autosave is dropped, as the write below already holds its changes.
  m_autosaveSoon.stop();
  if (!m_autosaving)
    return;
  const QString path = m_autosaves.path();
  std::optional<QString> failure;
  if (path.isEmpty()) {
    failure = tr("папка недоступна для записи");
  } else {
    // The work file's own bytes with one key added, so that readWorkFile() can read an autosave
    // back.
    QJsonObject root = QJsonDocument::fromJson(workFileBytes(state())).object();
    QJsonObject about;
    about.insert("time", QDateTime::currentDateTime().toString(Qt::ISODate));
    about.insert("saved", !isModified());
    about.insert("workFile", m_path);
    root.insert(autosaveKey, about);
    failure = writeFileSafely(path, QJsonDocument(root).toJson(QJsonDocument::Compact));
  }
  // The previous autosave stays whole; the student is told once a run that the safety net is
  // gone, without a box at every keystroke.
  if (failure && !m_autosaveFailureShown) {
    // Stays set for the rest of the run; offerRestore() also reads it before deleting a restored
    // orphan.
    m_autosaveFailureShown = true;
    const QString where = path.isEmpty() ? Autosaves::folder() : path;
    auto* box = new QMessageBox(QMessageBox::Warning,
                                m_baseTitle,
                                tr("Резервная копия измерений не сохраняется в %1: %2. Сохраните "
                                   "работу командой «Сохранить работу».")
                                  .arg(quotedForMessage(QDir::toNativeSeparators(where)), *failure),
                                QMessageBox::Ok,
                                m_window);
    box->setObjectName(QStringLiteral("autosaveFailure"));
    // open() returns at once, so the box outlives this call and frees itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
  }
}

QString WorkSession::restoreQuestion(const QDateTime& when)
{
  return tr("Восстановить измерения от %1?").arg(QLocale().toString(when, QLocale::ShortFormat));
}

QString WorkSession::keptNote(const QString& keptAs)
{
  return tr("Они не были сохранены в файл работы. Если нет, они будут храниться в файле %1 ещё "
            "%2 дней.")
    .arg(quotedForMessage(QDir::toNativeSeparators(keptAs)))
    .arg(Autosaves::keptDays);
}

bool WorkSession::offer(const QString& path, const WorkState& state, const QDateTime& when)
{
  // Computed once, so that the question names the very file a declined autosave is moved to.
  const QString keptAs = Autosaves::keptPath(QStringLiteral("declined"), when);
  QMessageBox box(QMessageBox::Question,
                  m_baseTitle,
                  restoreQuestion(when),
                  QMessageBox::Yes | QMessageBox::No,
                  m_window);
  box.setObjectName(QStringLiteral("restoreQuestion"));
  box.setInformativeText(keptNote(keptAs));
  if (box.exec() != QMessageBox::Yes) {
    // Left where it was if it cannot be moved: the next start asks again.
    Autosaves::keep(path, keptAs);
    return false;
  }
  QString reason;
  // A state the controls refuse is treated as a damaged file. The message names the new place, so
  // it is shown only if the move succeeded.
  if (!apply(state, &reason)) {
    const QString damaged = Autosaves::keptPath(QStringLiteral("damaged"), when);
    if (Autosaves::keep(path, damaged))
      tellDamaged(damaged);
    return false;
  }
  // Restored, not saved: the work still needs saving.
  m_saved = TableCells{};
  m_savedStudent = Student{};
  m_savedAssignment.reset();
  showTitle();
  return true;
}

void WorkSession::tellDamaged(const QString& keptAs)
{
  QMessageBox::warning(m_window,
                       m_baseTitle,
                       tr("Резервная копия измерений повреждена и не может быть восстановлена. "
                          "Она сохранена как %1.")
                         .arg(quotedForMessage(QDir::toNativeSeparators(keptAs))));
}

bool WorkSession::offerRestore()
{
  // From here on this run's changes are the autosave: a run that never offered (the benchmark, a
  // test's window) leaves every autosave alone.
  m_autosaving = true;
  m_autosaves.claim();
  Autosaves::pruneKept();
  bool asked = false;
  bool taken = false;
  // A declined or damaged orphan does not end the loop: the next one is still looked at, until one
  // is taken.
  for (const Autosaves::Orphan& orphan : m_autosaves.takeOrphans()) {
    QString reason;
    const auto bytes = readWorkFileBytes(orphan.path, &reason);
    const auto state = bytes ? readWorkFile(*bytes, &reason) : std::nullopt;
    const AutosaveNote note = bytes ? autosaveNote(*bytes) : AutosaveNote{};
    if (!state) {
      // Dated by the file itself, since a note from a file that cannot be read as work may be
      // empty.
      const QString damaged =
        Autosaves::keptPath(QStringLiteral("damaged"), QFileInfo(orphan.path).lastModified());
      if (Autosaves::keep(orphan.path, damaged))
        tellDamaged(damaged);
      continue;
    }
    // Tested before `taken`, so blank or already saved orphans are removed even after one was
    // restored; only unsaved work waits for the next start.
    if (!holdsWork(*state) || note.saved) {
      QFile::remove(orphan.path);
      continue;
    }
    // One is taken a run; the others wait for the next start.
    if (taken)
      continue;
    asked = true;
    const QDateTime when = note.time.isValid() ? note.time : QFileInfo(orphan.path).lastModified();
    if (offer(orphan.path, *state, when)) {
      taken = true;
      // The work goes back under its old file name. offer() drew the title with the earlier path,
      // so it is drawn again.
      m_path = note.workFile;
      showTitle();
      // The cells now live in this run's autosave; the old copy goes only once that is written.
      autosave();
      // After any failed autosave in this run the orphan stays on disk, as it may be the only
      // copy.
      if (!m_autosaveFailureShown)
        QFile::remove(orphan.path);
    }
  }
  autosave();
  return asked;
}

void WorkSession::finish()
{
  // A second call, or one in a run that never offered, does nothing.
  if (!m_autosaving)
    return;
  // Modified alone is not enough: work that holds nothing is not kept aside.
  const bool unsaved = isModified() && holdsWork(state());
  if (unsaved)
    autosave();
  // Cleared only after the last write, because autosave() returns early once this is false.
  m_autosaving = false;
  m_autosaveSoon.stop();
  m_autosaves.finish(unsaved);
}
