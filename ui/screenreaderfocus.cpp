// SPDX-License-Identifier: MIT
#include "ui/screenreaderfocus.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// Two event filters change what happens when focus arrives: one swaps a line edit's Tab focus
// event for one with a neutral reason, the other sets a view's current cell anew. Each filter is a
// child of the widget it watches, so it is destroyed with it.
bool byKeyboard(const QEvent* event)
{
  if (event->type() != QEvent::FocusIn)
    return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

class SpokenOnTab : public QObject
{
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (!byKeyboard(event))
      return false;
    // byKeyboard() rejects this reason, so the resent event passes the filter without recursion;
    // returning true drops the original.
    QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(watched, &plain);
    return true;
  }
};

class CurrentCellOnFocus : public QObject
{
public:
  explicit CurrentCellOnFocus(QAbstractItemView* view)
    : QObject(view)
    , m_view(view)
  {
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() != QEvent::FocusIn)
      return false;
    // Once the focus has arrived, so that the change is one in a focused table.
    QTimer::singleShot(0, this, [view = QPointer(m_view)] {
      // By the time the timer fires, the view may be gone, without a model or out of focus.
      if (!view || !view->hasFocus() || !view->model() || !view->selectionModel())
        return;
      QModelIndex current = view->currentIndex();
      if (!current.isValid())
        current = view->model()->index(0, 0, view->rootIndex());
      if (!current.isValid())
        return;
      // Setting an index that is already current signals no change, so it is cleared first.
      view->selectionModel()->clearCurrentIndex();
      view->setCurrentIndex(current);
    });
    return false;
  }

private:
  QAbstractItemView* m_view;
};

} // namespace

void speakOnTab(QLineEdit* edit)
{
  edit->installEventFilter(new SpokenOnTab(edit));
}

void speakCurrentCellOnFocus(QAbstractItemView* view)
{
  view->installEventFilter(new CurrentCellOnFocus(view));
}
