// SPDX-License-Identifier: MIT
#pragma once

#include <QWindow>

class QExposeEvent;
class QMouseEvent;

// A native window with an OpenGL surface that a view panel embeds
// (QWidget::createWindowContainer). It draws nothing itself: its input and exposure are passed
// on as signals for the main window to handle.
class GLPanelWindow : public QWindow
{
  Q_OBJECT

public:
  explicit GLPanelWindow(QWindow* parent = nullptr);

signals:
  // The events live only during the emission: connect directly, never queued.
  void mousePressed(QMouseEvent* event);
  void mouseReleased(QMouseEvent* event);
  void mouseMoved(QMouseEvent* event);
  void exposed();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void exposeEvent(QExposeEvent* event) override;
};
