// SPDX-License-Identifier: MIT
#include "widgets/keyboardfocus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

class FocusFrameStyle : public QProxyStyle
{
public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element,
                     const QStyleOption* option,
                     QPainter* painter,
                     const QWidget* widget) const override
  {
    if (element == PE_FrameFocusRect && option && painter) {
      drawFocusFrame(*painter, option->rect, option->palette);
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  // Fusion marks a focused button, tab or tool button by a tinted outline or not at all; these
  // get the frame over whatever the style drew.
  void drawControl(ControlElement element,
                   const QStyleOption* option,
                   QPainter* painter,
                   const QWidget* widget) const override
  {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!option || !painter || !(option->state & State_HasFocus))
      return;
    switch (element) {
      case CE_PushButton:
        drawFocusFrame(*painter, option->rect, option->palette);
        break;
      case CE_TabBarTabLabel:
        drawFocusFrame(*painter, option->rect.adjusted(2, 2, -2, -2), option->palette);
        break;
      default:
        break;
    }
  }

  // A menu whose items are all disabled ("Правка" with nothing to undo) would open with nothing
  // to land on, silent to a screen reader: the arrows reach disabled items too, read as such.
  int styleHint(StyleHint hint,
                const QStyleOption* option,
                const QWidget* widget,
                QStyleHintReturn* returnData) const override
  {
    if (hint == SH_Menu_AllowActiveAndDisabled)
      return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }

  void drawComplexControl(ComplexControl control,
                          const QStyleOptionComplex* option,
                          QPainter* painter,
                          const QWidget* widget) const override
  {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (option && painter && (option->state & State_HasFocus) &&
        (control == CC_ToolButton || control == CC_Slider))
      drawFocusFrame(*painter, option->rect, option->palette);
  }
};

// Ctrl+Tab is what the toolkit leaves to the control; here it moves on like Tab.
class TabLeaves : public QObject
{
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* object, QEvent* event) override
  {
    if (event->type() != QEvent::KeyPress)
      return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!tab || !(key->modifiers() & Qt::ControlModifier))
      return false;
    QKeyEvent plain(
      QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ControlModifier, key->text());
    QCoreApplication::sendEvent(object, &plain);
    return true;
  }
};

} // namespace

void useVisibleFocusFrames()
{
  if (dynamic_cast<FocusFrameStyle*>(QApplication::style()))
    return;
  // The proxy takes over the style in use, whichever the platform chose.
  QApplication::setStyle(new FocusFrameStyle(QApplication::style()->name()));
}

void drawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  QPen pen(palette.color(QPalette::Active, QPalette::WindowText), 2);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  // A 2-pixel pen straddles its line: one pixel in, so the whole frame stays inside `rect`.
  painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
  painter.restore();
}

void letTabLeave(QAbstractItemView* view)
{
  view->setTabKeyNavigation(false);
  view->installEventFilter(new TabLeaves(view));
}

FocusableText::FocusableText(QWidget* parent)
  : QLabel(parent)
{
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setFocusPolicy(Qt::StrongFocus);
}

void FocusableText::paintEvent(QPaintEvent* event)
{
  QLabel::paintEvent(event);
  if (!hasFocus())
    return;
  QPainter painter(this);
  drawFocusFrame(painter, rect(), palette());
}
