// SPDX-License-Identifier: MIT
#include "ui/assignmentdialog.h"

#include "measure/numbertext.h"
#include "ui/announcer.h"
#include "widgets/hints.h"
#include "widgets/keyboardfocus.h"
#include "widgets/spokenform.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

AssignmentDialog::AssignmentDialog(const Student& student,
                                   const QString& courseKey,
                                   QWidget* parent)
  : QDialog(parent)
{
  setObjectName("ASSIGNMENT_DIALOG");
  setWindowTitle(tr("Задание"));
  auto* form = new QFormLayout(this);
  // The dialog takes the size of what it shows: the variant's three lines appear as they are typed.
  form->setSizeConstraint(QLayout::SetFixedSize);
  auto* about = new QLabel(tr("Вариант установки получается из ключа курса, который\n"
                              "выдаёт преподаватель, и из фамилии, имени и группы студента."),
                           this);
  form->addRow(about);
  m_name = new QLineEdit(student.name, this);
  m_name->setObjectName("ASSIGNMENT_NAME");
  m_group = new QLineEdit(student.group, this);
  m_group->setObjectName("ASSIGNMENT_GROUP");
  m_key = new QLineEdit(courseKey, this);
  m_key->setObjectName("ASSIGNMENT_KEY");
  // The key opens every student's variant: it is not left readable over a student's shoulder,
  // not even while it is typed. The teacher may show it to check it.
  m_key->setEchoMode(QLineEdit::Password);
  m_showKey = new QCheckBox(tr("&Показать ключ"), this);
  m_showKey->setObjectName("ASSIGNMENT_SHOW_KEY");
  setHint(m_showKey, tr("Показать ключ курса, чтобы проверить его"));
  connect(m_showKey, &QCheckBox::toggled, this, [this](bool shown) {
    m_key->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
  });
  form->addRow(tr("&Студент:"), m_name);
  form->addRow(tr("&Группа:"), m_group);
  form->addRow(tr("&Ключ курса:"), m_key);
  form->addRow(QString(), m_showKey);
  // A result the keyboard reaches with Tab; a screen reader also hears it as it changes.
  m_variant = new FocusableText(this);
  m_variant->setObjectName("ASSIGNMENT_VARIANT");
  m_variant->setMinimumHeight(3 * m_variant->fontMetrics().lineSpacing());
  m_variant->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  form->addRow(tr("Вариант:"), m_variant);
  m_announcer = new Announcer(this);
  // Said once typing pauses, not after every letter of a name.
  m_sayVariant.setSingleShot(true);
  m_sayVariant.setInterval(700);
  connect(&m_sayVariant, &QTimer::timeout, this, [this] { m_announcer->say(spokenVariant()); });
  m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  form->addRow(m_buttons);
  connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  for (QLineEdit* edit : { m_name, m_group, m_key })
    connect(edit, &QLineEdit::textChanged, this, &AssignmentDialog::showVariant);
  showVariant();
}

Student AssignmentDialog::student() const
{
  return { m_name->text().simplified(), m_group->text().simplified() };
}

QString AssignmentDialog::courseKey() const
{
  return m_key->text();
}

Assignment AssignmentDialog::assignment() const
{
  return assignmentFor(courseKey(), student());
}

QString AssignmentDialog::variantText(const Variant& variant, const QString& separator)
{
  QStringList radii;
  QStringList voltages;
  for (int i = 1; i <= 3; ++i) {
    radii << valueText(rcMillimetres(variant, i));
    voltages << valueText(uaVolts(variant, i));
  }
  return QStringList{ tr("Ra = %1 мм").arg(valueText(raMillimetres(variant))),
                      tr("Rc = %1 мм (ряды 1–3)").arg(radii.join(QStringLiteral("; "))),
                      tr("Ua = %1 В (измерения 1–3)").arg(voltages.join(QStringLiteral("; "))) }
    .join(separator);
}

void AssignmentDialog::showVariant()
{
  const bool complete = !student().name.isEmpty() && !student().group.isEmpty() &&
                        !normalisedCourseKey(courseKey()).isEmpty();
  m_buttons->button(QDialogButtonBox::Ok)->setEnabled(complete);
  const QString shown = complete ? variantText(assignment().variant, QStringLiteral("\n"))
                                 : tr("введите студента, группу и ключ курса");
  if (shown == m_variant->text())
    return;
  m_variant->setText(shown);
  // One line to hear, as the announcement has it; the row's label names it.
  setSpokenForm(m_variant,
                complete ? variantText(assignment().variant, QStringLiteral("; ")) : shown);
  if (complete && isVisible())
    m_sayVariant.start();
}

QString AssignmentDialog::spokenVariant() const
{
  return tr("Вариант: %1").arg(variantText(assignment().variant, QStringLiteral("; ")));
}
