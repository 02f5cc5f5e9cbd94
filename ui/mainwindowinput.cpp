// SPDX-License-Identifier: MIT
// The main window's input routing: key preview, the mouse on the views and on the window's own
// area, and the status bar hint of the control under the pointer.
#include "ui/sdimain.h"

#include "scene/glpanelwindow.h"
#include "scene/sceneview.h"
#include "ui/tabcontrol.h"
#include "widgets/hints.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

bool TSDIAppForm::eventFilter(QObject* watched, QEvent* event)
{
  const QEvent::Type type = event->type();
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && !m_closed) {
    const bool isView = watched == m_views[0]->window() || watched == m_views[1]->window();
    QWidget* focus = QApplication::focusWidget();
    const bool firstReceiver = isView || (focus && watched == focus && focus->window() == this) ||
                               (!focus && watched == this);
    if (firstReceiver && QApplication::activeModalWidget() == nullptr) {
      auto* key = static_cast<QKeyEvent*>(event);
      handleKey(watched, key, isView);
      // With Alt these keys navigate the view only: a focused track bar must not move too.
      if (type == QEvent::KeyPress && !isView && !m_closed && altHeld(key) &&
          isNavigationKey(virtualKeyFor(key)))
        return true;
    }
  } else if (type == QEvent::MouseMove || type == QEvent::Enter || type == QEvent::HoverMove) {
    if (!m_closed && QApplication::activePopupWidget() == nullptr)
      followPointer(watched);
  } else if (type == QEvent::Leave && watched == this && !m_closed) {
    // The pointer has left the window: no control's hint applies any more.
    APP_EVENTSHint(QString());
  }
  if (type == QEvent::Resize && !m_closed && watched == m_viewPanels[currentPage()])
    fitCurrentView();
  return QMainWindow::eventFilter(watched, event);
}

void TSDIAppForm::FormKeyDown(QKeyEvent* event, bool escapeMayBeTaken)
{
  const int vk = virtualKeyFor(event);
  if (!m_navigation.FormKeyDown(vk, altHeld(event)))
    return;
  // Escape itself goes its way first: a menu bar in keyboard mode, a list or a cell editor that
  // takes it closes only itself. The window closes when the key comes back to it unused.
  if (escapeMayBeTaken && vk == VirtualKey::Escape)
    return;
  requestClose();
}

void TSDIAppForm::keyPressEvent(QKeyEvent* event)
{
  // An Escape no control took. A held Escape repeating after a question was cancelled must not
  // ask again.
  if (event->key() == Qt::Key_Escape && !event->isAutoRepeat() && !m_closed)
    requestClose();
  QMainWindow::keyPressEvent(event);
}

void TSDIAppForm::requestClose()
{
  // An open cell editor takes Escape to cancel the edit; closing would lose the table. The
  // close comes once the key has gone its way: asked in the middle of it, the question about
  // unsaved work would take the focus, and the rest of the key's way would close again.
  if ((m_escapeGuard && m_escapeGuard()) || m_closePending)
    return;
  m_closePending = true;
  QMetaObject::invokeMethod(
    this,
    [this] {
      m_closePending = false;
      close();
    },
    Qt::QueuedConnection);
}

void TSDIAppForm::FormKeyUp(QKeyEvent* event)
{
  m_navigation.FormKeyUp(virtualKeyFor(event));
}

void TSDIAppForm::FormMouseDown(const QPointF& position)
{
  const QPoint p = position.toPoint();
  m_navigation.FormMouseDown(p.x(), p.y());
}

void TSDIAppForm::FormMouseMove(Qt::MouseButtons buttons, const QPointF& position)
{
  const QPoint p = position.toPoint();
  m_navigation.FormMouseMove(C_TAB->tabIndex() != 0, buttons, p.x(), p.y());
}

// Only the window's own area counts: a move that a control ignored (a drag that began on a
// track bar's groove, say) comes up to the window too, and must not turn the view.
void TSDIAppForm::mousePressEvent(QMouseEvent* event)
{
  if (!childAt(event->position().toPoint()))
    FormMouseDown(event->position());
  QMainWindow::mousePressEvent(event);
}

void TSDIAppForm::mouseMoveEvent(QMouseEvent* event)
{
  if (!childAt(event->position().toPoint()))
    FormMouseMove(event->buttons(), event->position());
  QMainWindow::mouseMoveEvent(event);
}

void TSDIAppForm::handleKey(QObject* receiver, QKeyEvent* event, bool fromView)
{
  // The window previews every key once, at its first receiver; the parameter edits and track
  // bars carry the same handlers, so a key that reaches them runs the handlers a second time.
  const bool press = event->type() == QEvent::KeyPress;
  // X11 reports a held key as release-press pairs; only the presses are repeats of the key-down,
  // so a held Alt + arrow keeps speeding the spin up instead of stopping it at every repeat.
  if (!press && event->isAutoRepeat())
    return;
  press ? FormKeyDown(event, !fromView) : FormKeyUp(event);
  if (m_closed)
    return;
  static const char* const doubled[] = { "C_EDITRK", "C_EDITRA", "C_EDITUA", "C_EDITB", "C_EDITE",
                                         "C_BARRK",  "C_BARRA",  "C_BARUA",  "C_BARB",  "C_BARE" };
  const QString name = receiver->objectName();
  for (const char* d : doubled) {
    if (name == QLatin1String(d)) {
      press ? FormKeyDown(event, true) : FormKeyUp(event);
      break;
    }
  }
}

void TSDIAppForm::followPointer(QObject* receiver)
{
  // Over a view, the hint of the panel around it.
  const QWidget* under = nullptr;
  for (int page = 0; page < 2; ++page)
    if (receiver == m_views[page]->window())
      under = m_viewPanels[page];
  if (!under)
    under = QApplication::widgetAt(QCursor::pos());
  if (under && under->window() == this)
    APP_EVENTSHint(hintFor(under));
}
