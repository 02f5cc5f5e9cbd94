// SPDX-License-Identifier: MIT
#pragma once

#include "measure/variant.h"

#include <QDialog>
#include <QTimer>

class Announcer;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

// "Задание": the student's name and group and the teacher's course key, with the variant they
// give shown as they are typed.
class AssignmentDialog : public QDialog
{
  Q_OBJECT

public:
  AssignmentDialog(const Student& student, const QString& courseKey, QWidget* parent = nullptr);

  Student student() const;
  QString courseKey() const;
  Assignment assignment() const;

  // "Ra = 6 мм", "Rc = 0,5; 1; 2 мм (ряды 1–3)", "Ua = 4; 6; 9 В (измерения 1–3)" in the locale's
  // notation, joined by `separator`.
  static QString variantText(const Variant& variant, const QString& separator);

  // "Вариант: Ra = 6 мм; Rc = …": what a screen reader is told as the variant changes and once
  // the dialog is accepted.
  QString spokenVariant() const;

private:
  void showVariant();

  QLineEdit* m_name;
  QLineEdit* m_group;
  QLineEdit* m_key;
  QCheckBox* m_showKey;
  QLabel* m_variant;
  QDialogButtonBox* m_buttons;
  Announcer* m_announcer;
  QTimer m_sayVariant;
};
