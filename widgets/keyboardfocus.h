// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

class QAbstractItemView;
class QPainter;
class QPalette;
class QRect;

// Every control's focus frame, application-wide: two pixels in the text colour wherever the
// style asks for a focus rectangle. The styles' own frames are faint (Fusion's is a
// translucent highlight), far below 3:1 against a button or a tab. Safe to call more than once.
void useVisibleFocusFrames();

// The frame itself, for controls the style never frames.
void drawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette);

// Tab, Shift+Tab and Ctrl+Tab leave the view for the next or previous control; the arrow keys
// still move between its cells.
void letTabLeave(QAbstractItemView* view);

// A result a keyboard user reaches with Tab, selects with the arrow keys and copies; it shows
// the focus frame while it has the focus.
class FocusableText : public QLabel
{
public:
  explicit FocusableText(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};
