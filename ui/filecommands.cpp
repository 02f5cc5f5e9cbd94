// SPDX-License-Identifier: MIT
#include "ui/filecommands.h"

#include "measure/chartpicture.h"
#include "measure/csvexport.h"
#include "measure/resultswindow.h"
#include "measure/safewrite.h"
#include "measure/tablepanel.h"
#include "measure/workfile.h"
#include "ui/announcer.h"
#include "ui/assignmentdialog.h"
#include "ui/checkdesk.h"
#include "ui/labreport.h"
#include "ui/worksession.h"

#include <QBuffer>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QImage>
#include <QImageWriter>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>
#include <QTextDocument>
#include <QWidget>

namespace {

// Makes the whole sentence shown to the user. The full stop is added here, so the reason should
// come without one.
QString failureText(const QString& path, const QString& reason)
{
  return QObject::tr("Не удалось записать файл %1: %2.")
    .arg(quotedForMessage(QDir::toNativeSeparators(path)), reason);
}

// Encoded whole in memory first, then written through the safe writer: a failed save leaves the
// old picture as it was.
bool savePicture(const QImage& picture, const QString& path, QString* error)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // A null picture is refused before the writer runs. The error pointer is written without a
  // check, so callers must pass a real string; on success it is left untouched.
  if (picture.isNull() || !writer.write(picture)) {
    *error = failureText(path, writer.errorString());
    return false;
  }
  // The returned value holds a reason only when the write failed.
  if (const auto reason = writeFileSafely(path, bytes)) {
    *error = failureText(path, *reason);
    return false;
  }
  return true;
}

// The names under which answers are kept between runs. Changing one makes the program forget what
// was stored under the old name.
const char* lastFolderKey = "files/lastFolder";
const char* studentNameKey = "report/name";
const char* studentGroupKey = "report/group";
const char* courseKeyKey = "assignment/courseKey";

} // namespace

// The table and the panel are held by reference and must outlive this object. Both functions are
// called without a check, so neither may be empty.
FileCommands::FileCommands(QWidget* window,
                           MeasurementTable& table,
                           const MeasurementPanel& panel,
                           std::function<QImage()> grabView,
                           std::function<QString()> snapshotName)
  : QObject(window)
  , m_window(window)
  , m_table(table)
  , m_panel(panel)
  , m_grabView(std::move(grabView))
  , m_snapshotName(std::move(snapshotName))
{
}

// The results window is a child of the main window, not of this object, so it has to be deleted
// here explicitly, while the table it reads still exists.
FileCommands::~FileCommands()
{
  closeResults();
}

void FileCommands::closeResults()
{
  // Deleting a null pointer does nothing, and the reset below lets this be called twice, once by
  // the owner and once by the destructor. The next click then makes a new window.
  delete m_results;
  m_results = nullptr;
}

void FileCommands::I_FILE_RESULTSClick()
{
  // One window that follows the table: it reads the table afresh whenever it is opened.
  if (!m_results)
    m_results = new ResultsWindow(m_table, m_window);
  // Rebuilt at each click, also when the window is already open, so the numbers are those of the
  // table now.
  m_results->rebuild();
  m_results->show();
  // Showing a window that is already visible does not bring it forward, hence these two calls.
  m_results->raise();
  m_results->activateWindow();
}

bool FileCommands::saveTable(const QString& path, QString* error)
{
  // The failure text is passed on as it comes, unlike in the picture and report exports, which
  // wrap a bare reason with failureText.
  if (const auto failure = writeTableCsv(m_table, QLocale(), path)) {
    *error = *failure;
    return false;
  }
  return true;
}

bool FileCommands::saveChart(const QString& path, QString* error)
{
  return savePicture(chartPicture(m_panel.chartData()), path, error);
}

// The view is grabbed at this moment. Called from the menu, that is after the file dialog was
// answered, while the suggested name was made before it.
bool FileCommands::saveSnapshot(const QString& path, QString* error)
{
  return savePicture(m_grabView(), path, error);
}

// An empty result always means "write nothing, say nothing more": either the user cancelled or the
// refusal has already been shown here.
QString FileCommands::askSavePath(QWidget* parent,
                                  const QString& title,
                                  const QString& suggested,
                                  const QString& filter)
{
  QFileDialog dialog(parent, title, QDir(dialogFolder()).filePath(suggested), filter);
  dialog.setObjectName(QStringLiteral("saveDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Known to the dialog, the suffix is added before it asks whether to replace a file: the
  // question is then about the file that will really be written.
  dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  const QString path = dialog.selectedFiles().constFirst();
  // Remembered only after the dialog was accepted, so a cancelled one does not move the starting
  // folder. It is kept even if the target is refused below.
  QSettings().setValue(lastFolderKey, QFileInfo(path).absolutePath());
  // A device or a pipe cannot be replaced, and writing into one may never end.
  const QFileInfo target(path);
  // A name that does not exist yet passes. An existing directory or device is refused before
  // anything opens it for writing.
  if (target.exists() && !target.isFile()) {
    QMessageBox::critical(
      parent, tr("Ошибка записи"), failureText(path, tr("это не обычный файл")));
    return {};
  }
  return path;
}

// Each candidate is checked to be a directory now: the remembered folder may have been removed
// since the last run, and the system may name a documents folder that was never created.
QString FileCommands::dialogFolder()
{
  const QString last = QSettings().value(lastFolderKey).toString();
  if (!last.isEmpty() && QFileInfo(last).isDir())
    return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir())
    return documents;
  return QDir::homePath();
}

// Expects a complete sentence, as the save methods leave it in their error string.
void FileCommands::reportSaveFailure(const QString& reason)
{
  QMessageBox::critical(m_window, tr("Ошибка записи"), reason);
}

// The three simple exports share this shape: ask for a path, stop quietly if it is empty, and show
// a message only when the write itself fails.
void FileCommands::I_FILE_SAVE_TABLEClick()
{
  const QString path =
    askSavePath(m_window, tr("Сохранить таблицу"), tr("измерения.csv"), tr("Таблица CSV (*.csv)"));
  QString error;
  if (!path.isEmpty() && !saveTable(path, &error))
    reportSaveFailure(error);
}

void FileCommands::I_FILE_SAVE_CHARTClick()
{
  const QString path =
    askSavePath(m_window, tr("Сохранить график"), tr("график.png"), tr("Рисунок PNG (*.png)"));
  QString error;
  if (!path.isEmpty() && !saveChart(path, &error))
    reportSaveFailure(error);
}

void FileCommands::I_FILE_SAVE_SNAPSHOTClick()
{
  const QString path =
    askSavePath(m_window, tr("Сохранить снимок"), m_snapshotName(), tr("Рисунок PNG (*.png)"));
  QString error;
  if (!path.isEmpty() && !saveSnapshot(path, &error))
    reportSaveFailure(error);
}

bool FileCommands::saveReport(const QString& path, const Student& student, QString* error)
{
  // The assignment goes into the report only when a work session is set; without one the report is
  // made from the table and the student alone.
  const auto report =
    labReport(m_table, student, QDate::currentDate(), m_work ? m_work->assignment() : std::nullopt);
  // The PDF is complete in memory before the file is touched, as with the pictures.
  if (const auto reason = writeFileSafely(path, reportPdf(*report))) {
    *error = failureText(path, *reason);
    return false;
  }
  return true;
}

// Both fields are empty strings when nothing has been stored yet.
Student FileCommands::rememberedStudent()
{
  const QSettings settings;
  return { settings.value(studentNameKey).toString(), settings.value(studentGroupKey).toString() };
}

// Writes to the student only on OK. An accepted answer goes both to the open work and to the
// settings, so the next dialog starts from it.
bool FileCommands::askStudent(Student* student)
{
  QDialog dialog(m_window);
  dialog.setObjectName("REPORT_DIALOG");
  dialog.setWindowTitle(tr("Отчёт"));
  auto* form = new QFormLayout(&dialog);
  // The open work's own student wins over the remembered one. A work whose student equals a blank
  // Student counts as having none, so the remembered name is offered instead.
  const Student remembered =
    m_work && !(m_work->student() == Student{}) ? m_work->student() : rememberedStudent();
  auto* name = new QLineEdit(remembered.name, &dialog);
  name->setObjectName("REPORT_NAME");
  auto* group = new QLineEdit(remembered.group, &dialog);
  group->setObjectName("REPORT_GROUP");
  form->addRow(tr("&Студент:"), name);
  form->addRow(tr("&Группа:"), group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  *student = { name->text().trimmed(), group->text().trimmed() };
  if (m_work)
    m_work->setStudent(*student);
  QSettings settings;
  settings.setValue(studentNameKey, student->name);
  settings.setValue(studentGroupKey, student->group);
  return true;
}

void FileCommands::I_FILE_SAVE_REPORTClick()
{
  // The student is asked before the path, so the name is already stored even if the file dialog is
  // then cancelled.
  Student student;
  if (!askStudent(&student))
    return;
  const QString path =
    askSavePath(m_window, tr("Сохранить отчёт"), tr("отчёт.pdf"), tr("Документ PDF (*.pdf)"));
  QString error;
  if (!path.isEmpty() && !saveReport(path, student, &error))
    reportSaveFailure(error);
}

// Prints the same report that saveReport writes, built from the table after the print dialog is
// accepted. Cancelling either dialog prints nothing.
void FileCommands::I_FILE_PRINTClick()
{
  Student student;
  if (!askStudent(&student))
    return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, m_window);
  if (dialog.exec() != QDialog::Accepted)
    return;
  const auto report =
    labReport(m_table, student, QDate::currentDate(), m_work ? m_work->assignment() : std::nullopt);
  printReport(*report, printer);
}

QString FileCommands::rememberedCourseKey()
{
  return QSettings().value(courseKeyKey).toString();
}

void FileCommands::I_FILE_ASSIGNMENTClick()
{
  // An assignment belongs to a work session, so without one there is nothing to set and no dialog
  // opens.
  if (!m_work)
    return;
  const Student start = !(m_work->student() == Student{}) ? m_work->student() : rememberedStudent();
  AssignmentDialog dialog(start, rememberedCourseKey(), m_window);
  if (dialog.exec() != QDialog::Accepted)
    return;
  // The course key is taken from the dialog separately and goes to the settings, while the
  // assignment goes to the session. The student's name and group are stored under the same keys as
  // in the report dialog, so each dialog fills in the other.
  const Assignment assignment = dialog.assignment();
  QSettings settings;
  settings.setValue(courseKeyKey, dialog.courseKey());
  settings.setValue(studentNameKey, assignment.student.name);
  settings.setValue(studentGroupKey, assignment.student.group);
  m_work->setAssignment(assignment);
  // The variant went with the dialog: it is said once more, in the main window.
  if (!m_announcer)
    m_announcer = new Announcer(m_window);
  // The dialog is closed but still exists until this function returns, so its text can be read
  // here.
  m_announcer->say(tr("Задание принято. %1").arg(dialog.spokenVariant()));
}

void FileCommands::I_FILE_CHECK_DESKClick()
{
  // The guarded pointer turns null by itself when closing the desk deletes it. The next click then
  // builds a fresh desk, while one still open is only brought forward.
  if (!m_desk) {
    m_desk = new CheckDesk(m_window);
    m_desk->setAttribute(Qt::WA_DeleteOnClose);
  }
  m_desk->show();
  m_desk->raise();
  m_desk->activateWindow();
}

void FileCommands::I_FILE_SAVE_WORKClick()
{
  // The result can be dropped: a failed save has already been shown.
  saveWork();
}

void FileCommands::I_FILE_SAVE_WORK_ASClick()
{
  saveWorkAs();
}

// False covers no session, a cancelled file dialog and a failed write alike. maySetWorkAside
// relies on this to stop a command that would drop unsaved work.
bool FileCommands::saveWork()
{
  if (!m_work)
    return false;
  if (m_work->workPath().isEmpty())
    return saveWorkAs();
  QString error;
  if (!m_work->saveWork(m_work->workPath(), &error)) {
    reportSaveFailure(error);
    return false;
  }
  return true;
}

bool FileCommands::saveWorkAs()
{
  if (!m_work)
    return false;
  // Only the file name is taken from the current work; the folder offered is the one last used,
  // from dialogFolder.
  const QString suggested = m_work->workPath().isEmpty() ? tr("работа.") + workFileSuffix
                                                         : QFileInfo(m_work->workPath()).fileName();
  const QString path = askSavePath(
    m_window, tr("Сохранить работу"), suggested, tr("Работа (*.%1)").arg(workFileSuffix));
  if (path.isEmpty())
    return false;
  QString error;
  if (!m_work->saveWork(path, &error)) {
    reportSaveFailure(error);
    return false;
  }
  return true;
}

// Every command that replaces the work should call this first and go no further on false. Without
// a session or without changes it answers true and asks nothing.
bool FileCommands::maySetWorkAside()
{
  if (!m_work || !m_work->isModified())
    return true;
  // "[*]" is Qt's place for the modified mark in a window title and would be noise here. The title
  // is returned as a copy, so the main window's own title keeps it.
  QMessageBox box(QMessageBox::Question,
                  m_window->windowTitle().remove(QStringLiteral("[*]")),
                  tr("Сохранить изменения?"),
                  QMessageBox::NoButton,
                  m_window);
  box.setObjectName(QStringLiteral("saveChanges"));
  box.setInformativeText(
    tr("Не сохранено в файл работы: %1.").arg(m_work->unsavedParts().join(QStringLiteral(", "))));
  // The buttons say what they do: the toolkit's "Discard" reads as cancelling the close.
  QPushButton* save = box.addButton(tr("Сохранить"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(tr("Не сохранять"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(tr("Отмена"), QMessageBox::RejectRole);
  save->setObjectName(QStringLiteral("save"));
  discard->setObjectName(QStringLiteral("discard"));
  cancel->setObjectName(QStringLiteral("cancel"));
  box.setDefaultButton(save);
  // Escape and closing the box count as cancelling, so neither can lose the work.
  box.setEscapeButton(cancel);
  box.exec();
  // Choosing to save is not enough, the save must succeed: if it fails or its file dialog is
  // cancelled, the answer is false and the work stays on screen.
  if (box.clickedButton() == save)
    return saveWork();
  return box.clickedButton() == discard;
}

void FileCommands::I_FILE_OPEN_WORKClick()
{
  // The question about unsaved changes comes before the file dialog. Cancelling that dialog
  // afterwards still keeps the work, since nothing is replaced until openWork.
  if (!m_work || !maySetWorkAside())
    return;
  const QString path = QFileDialog::getOpenFileName(
    m_window, tr("Открыть работу"), dialogFolder(), tr("Работа (*.%1)").arg(workFileSuffix));
  if (path.isEmpty())
    return;
  // Shared with the save dialogs, which will start in this folder too, even if the file turns out
  // unreadable.
  QSettings().setValue(lastFolderKey, QFileInfo(path).absolutePath());
  openWork(path);
}

bool FileCommands::openWorkFile(const QString& path)
{
  // The same guard as in the menu command, but the folder of a file named from outside is not
  // remembered.
  if (!m_work || !maySetWorkAside())
    return false;
  return openWork(path);
}

// Uses the session without a check, so callers must have made sure there is one. It shows the
// failure itself, and they only pass the result on.
bool FileCommands::openWork(const QString& path)
{
  QString error;
  if (m_work->openWork(path, &error))
    return true;
  QMessageBox::critical(m_window, tr("Ошибка чтения"), error);
  return false;
}
