// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The title window shown once at start, its picture's words in the interface language. It closes on
// any key, on a mouse button released over it, or when its timer, started at creation, runs out;
// then it deletes itself. Hold it in a QPointer: it may be gone before it is shown when the timer
// ran out first.
class TFmSplash : public QDialog
{
  Q_OBJECT

public:
  explicit TFmSplash(QWidget* parent = nullptr, int timeoutMs = 5000);

  QLabel* C_IMAGE;
  QTimer* C_SPLASH_TIMER;

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void FormKeyDown();
  void FormMouseUp();
  void C_IMAGEMouseUp();
  void C_SPLASH_TIMERTimer();
  void FormClose();

  bool m_closed = false;
};
