// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

// Answers to the modal windows a command brings up, given before the command runs, as a user
// would answer them.

// One answer to a modal window: true when it took `window` (a window of another kind waits).
using Answer = std::function<bool(QWidget* window)>;

// Answers the modal windows that come up, one answer each, in order, until the answers run out
// or the returned timer is deleted. The application deletes a timer whose test ended first.
inline QTimer* answerInTurn(QList<Answer> answers)
{
  auto* timer = new QTimer(qApp);
  auto answered = std::make_shared<QPointer<QWidget>>();
  QObject::connect(timer, &QTimer::timeout, [timer, answers, answered]() mutable {
    QWidget* window = QApplication::activeModalWidget();
    if (answers.isEmpty()) {
      timer->deleteLater();
      return;
    }
    if (!window || window == answered->data())
      return;
    if (answers.front()(window)) {
      *answered = window;
      answers.pop_front();
    }
  });
  timer->start(10);
  return timer;
}

inline Answer box(QMessageBox::StandardButton button, QString* text = nullptr)
{
  return [button, text](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    if (!box)
      return false;
    if (text)
      *text = box->text() + '\n' + box->informativeText();
    QAbstractButton* target = box->button(button);
    // A box that names its own buttons (the save question) calls them by what they do.
    if (!target) {
      const char* name = button == QMessageBox::Save      ? "save"
                         : button == QMessageBox::Discard ? "discard"
                         : button == QMessageBox::Cancel  ? "cancel"
                                                          : "";
      target = box->findChild<QAbstractButton*>(QString::fromLatin1(name));
    }
    QMetaObject::invokeMethod(target, "click", Qt::QueuedConnection);
    return true;
  };
}

// Types `file` into a file dialog and accepts it.
inline Answer fileDialog(const QString& file)
{
  return [file](QWidget* window) {
    auto* dialog = qobject_cast<QFileDialog*>(window);
    if (!dialog)
      return false;
    // As typed into the name field of the folder it shows.
    dialog->setDirectory(QFileInfo(file).path());
    dialog->selectFile(QFileInfo(file).fileName());
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(file).fileName());
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    return true;
  };
}

inline Answer cancelFileDialog()
{
  return [](QWidget* window) {
    auto* dialog = qobject_cast<QFileDialog*>(window);
    if (!dialog)
      return false;
    QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    return true;
  };
}

inline Answer acceptDialog(const char* name)
{
  return [name](QWidget* window) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog || dialog->objectName() != QLatin1String(name))
      return false;
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    return true;
  };
}
