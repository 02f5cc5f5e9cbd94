// SPDX-License-Identifier: MIT
// What the screen reader is told wherever the focus is: the run's outcome, once it has settled,
// through a notification, and the parameter bars read by the values their fields show. Orca's
// own hearing of these is the orca.lab tests'; here the rules, fast and without a display.
#include "measure/tablepanel.h"
#include "model/criticalfield.h"
#include "model/electron.h"
#include "model/experiment.h"
#include "ui/accessibility.h"
#include "ui/announcer.h"
#include "ui/assignmentdialog.h"
#include "ui/outcomeannouncer.h"
#include "ui/secretechoes.h"
#include "ui/tabcontrol.h"
#include "ui/viewdescription.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTableView>
#include <QTest>

namespace {

void flyUntilDecided(Experiment& experiment)
{
  for (int i = 0; i < 200000 && !experiment.electron->beyondAnode() &&
                  experiment.electron->cathodeReturns == 0;
       ++i)
    experiment.electron->step();
}

} // namespace

class AnnouncementsTest : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase() { installAccessibility(); }
  void outcomeToldOnceSettled();
  void notificationIsWhatIsSaid();
  void barReadAsItsField();
  void selectedTabIsSaidSo();
  void cellEditorAndEditAreNamed();
  void assignmentToldAndKeyHidden();
  void secretLettersNotToldAloud();
};

void AnnouncementsTest::outcomeToldOnceSettled()
{
  Experiment experiment;
  const double critical = formulaCriticalInduction({ experiment.Ua, experiment.Ra, experiment.Rc },
                                                   modelChargeOverMass());
  QWidget window;
  QWidget view(&window);
  ViewDescription description(experiment, &view, QStringLiteral("3D"));
  Announcer announcer(&window);
  OutcomeAnnouncer outcomes(announcer, description, &window);
  QStringList told;
  const auto listen = [&] {
    if (!announcer.lastSaid().isEmpty() && (told.isEmpty() || told.last() != announcer.lastSaid()))
      told << announcer.lastSaid();
  };

  // B flickers across the critical value, run after run: told once, when it has settled.
  for (const double factor : { 0.95, 1.05, 0.95 }) {
    experiment.stop();
    experiment.B = factor * critical;
    experiment.start(1);
    flyUntilDecided(experiment);
    description.refresh();
  }
  QTest::qWait(OutcomeAnnouncer::settleMs / 3);
  listen();
  QVERIFY2(told.isEmpty(), qPrintable(told.join(" | ")));
  QTRY_VERIFY(!announcer.lastSaid().isEmpty());
  listen();
  QCOMPARE(told, QStringList{ QStringLiteral("электроны достигают анода") });

  // Stop tells it once more.
  experiment.stop();
  outcomes.runStopped();
  listen();
  QCOMPARE(told.last(), QStringLiteral("Остановлено: электроны достигают анода"));

  // Stopped, B changed: the old outcome is not kept; the next run's is told, even if the same.
  experiment.B = 0.9 * critical;
  experiment.electron->clearTrajectory();
  description.refresh();
  QCOMPARE(description.outcome(), ViewDescription::Outcome::None);
  experiment.start(1);
  flyUntilDecided(experiment);
  description.refresh();
  QTRY_COMPARE(announcer.lastSaid(), QStringLiteral("электроны достигают анода"));
}

void AnnouncementsTest::notificationIsWhatIsSaid()
{
  QWidget window;
  Announcer announcer(&window);
  window.show();
  announcer.say(QStringLiteral("ряд 1, измерение 2: Bкр 2,32, Ua 4"));
  auto* label = window.findChild<QLabel*>(QStringLiteral("C_ANNOUNCEMENT"));
  QVERIFY(label && label->isVisible());
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
  QCOMPARE(iface->role(), QAccessible::Notification);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("ряд 1, измерение 2: Bкр 2,32, Ua 4"));
  // Drawn invisibly: it is for the ear.
  QCOMPARE(label->palette().color(QPalette::WindowText).alpha(), 0);
}

void AnnouncementsTest::barReadAsItsField()
{
  QWidget frame;
  QLineEdit field(&frame);
  auto* bar = new QSlider(Qt::Horizontal);
  speakAsShownValue(bar, &field, 0.01);
  bar->setParent(&frame);
  bar->setRange(-1000, 1000);
  bar->setAccessibleName(QStringLiteral("Магнитная индукция B, миллитесла"));
  QObject::connect(bar, &QSlider::valueChanged, &field, [&field](int position) {
    field.setText(QLocale(QLocale::Russian).toString(position / 100.0));
  });
  bar->setValue(272);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Магнитная индукция B, миллитесла"));
  QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("2,72"));
  QAccessibleTextInterface* text = iface->textInterface();
  QVERIFY(text);
  QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("2,72"));
  QAccessibleValueInterface* value = iface->valueInterface();
  QVERIFY(value);
  QCOMPARE(value->currentValue().toDouble(), 2.72);
  QCOMPARE(value->minimumStepSize().toDouble(), 0.01);
  QCOMPARE(value->maximumValue().toDouble(), 10.0);
  // An assistive tool that sets the value moves the bar to it.
  value->setCurrentValue(-1.5);
  QCOMPARE(bar->value(), -150);
  QCOMPARE(field.text(), QStringLiteral("-1,5"));
}

void AnnouncementsTest::selectedTabIsSaidSo()
{
  TabControl tabs;
  tabs.bar()->addTab(QStringLiteral("3D Модель"));
  tabs.bar()->addTab(QStringLiteral("Графики и  Таблица"));
  tabs.show();
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs.bar());
  QVERIFY(bar);
  const auto selected = [bar](int index) {
    QAccessibleInterface* tab = bar->child(index);
    return tab && tab->role() == QAccessible::PageTab && tab->state().selected;
  };
  QVERIFY(selected(0) && !selected(1));
  tabs.bar()->setCurrentIndex(1);
  QVERIFY(!selected(0) && selected(1));
}

void AnnouncementsTest::cellEditorAndEditAreNamed()
{
  MeasurementTable table;
  MeasurementPanel panel(table, [] { return ParameterTexts{ "6", "3", "2,32", "4" }; });
  panel.startUp();
  panel.show();
  QApplication::setActiveWindow(&panel);
  QVERIFY(QTest::qWaitForWindowActive(&panel));
  QStringList told;
  connect(
    &panel, &MeasurementPanel::announced, this, [&told](const QString& text) { told << text; });
  panel.findChild<QPushButton*>(QStringLiteral("C_21"))->click();
  QCOMPARE(told.last(), QStringLiteral("ряд 1, измерение 2: Bкр 2,32, Ua 4"));

  auto* grid = panel.findChild<QTableView*>(QStringLiteral("C_GRID"));
  const QModelIndex ua = grid->model()->index(4, 1); // series 2's Ua, measurement 1
  grid->setCurrentIndex(ua);
  grid->edit(ua);
  auto* editor = grid->findChild<QLineEdit*>();
  QVERIFY(editor);
  QCOMPARE(editor->accessibleName(), QStringLiteral("ряд 2, измерение 1, Ua"));
  QTest::keyClicks(editor, QStringLiteral("5"));
  // Enter ends the edit once the events of the key are done.
  QTest::keyClick(editor, Qt::Key_Return);
  QTRY_COMPARE(told.last(), QStringLiteral("ряд 2, измерение 1, Ua: 5"));
}

// The variant is said as it changes, once typing pauses, by a notification of the dialog; the
// key stays dots however it is typed until the teacher asks to see it.
void AnnouncementsTest::assignmentToldAndKeyHidden()
{
  AssignmentDialog dialog(Student{}, QString());
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QLabel* notification = nullptr;
  for (QLabel* label : dialog.findChildren<QLabel*>())
    if (QAccessible::queryAccessibleInterface(label)->role() == QAccessible::Notification)
      notification = label;
  QVERIFY(notification);

  auto* key = dialog.findChild<QLineEdit*>("ASSIGNMENT_KEY");
  auto* show = dialog.findChild<QCheckBox*>("ASSIGNMENT_SHOW_KEY");
  QVERIFY(key && show);
  dialog.findChild<QLineEdit*>("ASSIGNMENT_NAME")->setText(QStringLiteral("Смирнова"));
  dialog.findChild<QLineEdit*>("ASSIGNMENT_GROUP")->setText(QStringLiteral("ФФ-102"));
  key->setFocus();
  QTest::keyClicks(key, QStringLiteral("autumn"));
  QCOMPARE(key->echoMode(), QLineEdit::Password);
  QCOMPARE(QAccessible::queryAccessibleInterface(key)->text(QAccessible::Value).contains("autumn"),
           false);
  QCOMPARE(
    key->displayText(),
    QString(6,
            QChar(key->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, key))));

  const QString variant = AssignmentDialog::variantText(dialog.assignment().variant, "; ");
  QTRY_VERIFY_WITH_TIMEOUT(notification->isVisible(), 5000);
  QCOMPARE(notification->text(), QStringLiteral("Вариант: ") + variant);
  QCOMPARE(dialog.spokenVariant(), QStringLiteral("Вариант: ") + variant);

  // Another key letter, another variant, said again.
  notification->hide();
  QTest::keyClicks(key, QStringLiteral(" 2026"));
  const QString changed = AssignmentDialog::variantText(dialog.assignment().variant, "; ");
  QVERIFY(changed != variant);
  QTRY_VERIFY_WITH_TIMEOUT(notification->isVisible(), 5000);
  QCOMPARE(notification->text(), QStringLiteral("Вариант: ") + changed);

  show->click();
  QCOMPARE(key->echoMode(), QLineEdit::Normal);
  QCOMPARE(key->displayText(), QStringLiteral("autumn 2026"));
  show->click();
  QCOMPARE(key->echoMode(), QLineEdit::Password);
}

// A screen reader echoes what it is told was typed: into a password field, the mask alone.
void AnnouncementsTest::secretLettersNotToldAloud()
{
  QLineEdit key;
  key.setEchoMode(QLineEdit::Password);
  const QChar mask(key.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &key));
  QAccessibleTextInsertEvent typed(&key, 3, QStringLiteral("mn"));
  const auto told = withSecretMasked(&typed);
  QVERIFY(told);
  QCOMPARE(told->type(), QAccessible::TextInserted);
  const auto* inserted = static_cast<const QAccessibleTextInsertEvent*>(told.get());
  QCOMPARE(inserted->textInserted(), QString(2, mask));
  QCOMPARE(inserted->changePosition(), 3);

  QAccessibleTextUpdateEvent replaced(&key, 0, QStringLiteral("old"), QStringLiteral("new!"));
  const auto* updated =
    static_cast<const QAccessibleTextUpdateEvent*>(withSecretMasked(&replaced).release());
  QCOMPARE(updated->textRemoved(), QString(3, mask));
  QCOMPARE(updated->textInserted(), QString(4, mask));
  delete updated;

  // Shown again, the key is told as it is typed; other fields always are.
  key.setEchoMode(QLineEdit::Normal);
  QVERIFY(!withSecretMasked(&typed));
  QLineEdit name;
  QAccessibleTextInsertEvent named(&name, 0, QStringLiteral("Ivanov"));
  QVERIFY(!withSecretMasked(&named));
}

QTEST_MAIN(AnnouncementsTest)
#include "tst_announcements.moc"
