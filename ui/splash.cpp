// SPDX-License-Identifier: MIT
#include "ui/splash.h"

#include "ui/language.h"
#include "ui/picture.h"

#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {

const char* const title =
  QT_TRANSLATE_NOOP("TFmSplash", "Определение удельного заряда электрона методом магнетрона");

} // namespace

TFmSplash::TFmSplash(QWidget* parent, int timeoutMs)
  : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
  setObjectName("FmSplash");
  setWindowTitle(tr(title));
  setAccessibleName(tr(title));
  setFixedSize(640, 345);
  // Closing the title window must never end the program.
  setAttribute(Qt::WA_QuitOnClose, false);

  C_IMAGE = new QLabel(this);
  C_IMAGE->setObjectName("C_IMAGE");
  C_IMAGE->setGeometry(rect());
  C_IMAGE->setAlignment(Qt::AlignCenter);
  C_IMAGE->setPixmap(fittedPicture(localizedAsset("splash.jpg"), size(), QColor(16, 40, 96)));
  C_IMAGE->setAccessibleName(tr(title));
  C_IMAGE->installEventFilter(this);

  C_SPLASH_TIMER = new QTimer(this);
  C_SPLASH_TIMER->setObjectName("C_SPLASH_TIMER");
  C_SPLASH_TIMER->setSingleShot(true);
  C_SPLASH_TIMER->setInterval(timeoutMs);
  connect(C_SPLASH_TIMER, &QTimer::timeout, this, &TFmSplash::C_SPLASH_TIMERTimer);
  // Counted from creation, not from showing.
  C_SPLASH_TIMER->start();
}

bool TFmSplash::event(QEvent* event)
{
  // Every key closes, before the dialog gets to use Tab, Enter or Escape itself.
  if (event->type() == QEvent::KeyPress) {
    FormKeyDown();
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    FormMouseUp();
    return true;
  }
  return QDialog::event(event);
}

bool TFmSplash::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == C_IMAGE && event->type() == QEvent::MouseButtonRelease) {
    C_IMAGEMouseUp();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFmSplash::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  if (QScreen* s = screen())
    move(s->geometry().center() - rect().center());
  // Shown once only: a window closed already leaves again as soon as its loop runs.
  if (m_closed)
    QTimer::singleShot(0, this, &QWidget::close);
}

void TFmSplash::FormKeyDown()
{
  close();
}

void TFmSplash::FormMouseUp()
{
  close();
}

void TFmSplash::C_IMAGEMouseUp()
{
  close();
}

void TFmSplash::C_SPLASH_TIMERTimer()
{
  close();
}

void TFmSplash::closeEvent(QCloseEvent* event)
{
  QDialog::closeEvent(event);
  if (event->isAccepted())
    FormClose();
}

void TFmSplash::FormClose()
{
  m_closed = true;
  C_SPLASH_TIMER->stop();
  // Freed once closed; the window is never shown again.
  setAttribute(Qt::WA_DeleteOnClose);
}
