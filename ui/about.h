// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The program's names for the desktop, set once the application exists. No display name: the
// toolkit would append it to every window's title ("О программе — Определение удельного …");
// the main window carries the work's title itself.
void setApplicationNames();

// The About box: product, title of the work, version and a picture of the tube. Created once;
// closing only hides it, so every About command shows the same box.
class TAboutBox : public QDialog
{
  Q_OBJECT

public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QWidget* Panel1;
  QLabel* ProductName;
  QLabel* Label2;
  QLabel* Version;
  QPushButton* SpeedButton1;
  QLabel* ProgramIcon;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void SpeedButton1Click();
};
