// SPDX-License-Identifier: MIT
// The window by keyboard one step off the main path: Escape where something else takes it, keys
// typed before a cell editor shows, Tab through the table, the menus' keys and the question
// about unsaved work.
#include "measure/cellgrid.h"
#include "scene/glpanelwindow.h"
#include "tests/common/modalanswers.h"
#include "tests/ui/windowfixture.h"
#include "ui/menuaccessibility.h"
#include "ui/tabcontrol.h"
#include "ui/worksession.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

namespace {

// Runs what is queued now, Escape's close among it, without waiting for anything else.
void settleQueued()
{
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

QWidget* focused()
{
  QWidget* focus = QApplication::focusWidget();
  if (!focus)
    qFatal("nothing has the keyboard");
  return focus;
}

CellGrid* showTable(TSDIAppForm& w)
{
  child<TabControl>(w, "C_TAB")->bar()->setCurrentIndex(1);
  auto* grid = child<CellGrid>(w, "C_GRID");
  if (!QTest::qWaitForWindowExposed(grid->window()))
    qFatal("table not shown");
  return grid;
}

QString cell(TSDIAppForm& w, int series, int measurement)
{
  return w.measurementTable().mainCells.text(MeasurementTable::bCell(series, measurement));
}

} // namespace

class KeyboardTest : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
  void escapeLeavingTheMenuKeepsWindow();
  void escapeClosesOnlyTheSecondaryWindow_data();
  void escapeClosesOnlyTheSecondaryWindow();
  void cancelledQuestionLeavesNoKeyHeld();
  void keysTypedAtOnceAfterAClickReachTheCell();
  void tabGoesFromCellToCellAndOut();
  void f10OpensTheMenuBar();
  void menuItemsTellShortcutAndState();
  void disabledMenuItemsCanBeReached();
  void saveQuestionNamesItsButtonsAndWhatIsUnsaved();
  void hidingThePanelLeavesFocusOnScreen();
};

void KeyboardTest::escapeLeavingTheMenuKeepsWindow()
{
  auto w = openWindow();
  QTest::keyClick(focused(), Qt::Key_F10);
  QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
  // The usual way out: Escape closes the menu, the next leaves the menu bar.
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  QTRY_VERIFY(!QApplication::activePopupWidget());
  QVERIFY2(qobject_cast<QMenuBar*>(focused()), focused()->metaObject()->className());
  QTest::keyClick(focused(), Qt::Key_Escape);
  settleQueued();
  QVERIFY(w->isVisible());
  QVERIFY(!qobject_cast<QMenuBar*>(focused()));
  // Out of the menus, Escape closes the program as always.
  QTest::keyClick(focused(), Qt::Key_Escape);
  QTRY_VERIFY(!w->isVisible());
}

void KeyboardTest::escapeClosesOnlyTheSecondaryWindow_data()
{
  QTest::addColumn<QString>("command");
  QTest::newRow("results") << QStringLiteral("I_FILE_RESULTS");
  QTest::newRow("cut-off") << QStringLiteral("I_OPTIONS_CUTOFF");
}

void KeyboardTest::escapeClosesOnlyTheSecondaryWindow()
{
  QFETCH(QString, command);
  auto w = openWindow();
  // Opened from the menu, the window takes the keyboard, as it does on a small screen that it
  // covers whole.
  child<QAction>(*w, qPrintable(command))->trigger();
  QPointer<QWidget> secondary;
  QTRY_VERIFY((secondary = QApplication::activeWindow()) && secondary != w.get());
  QTest::keyClick(focused(), Qt::Key_Escape);
  QTRY_VERIFY(!secondary || !secondary->isVisible());
  settleQueued();
  QVERIFY(w->isVisible());
}

void KeyboardTest::cancelledQuestionLeavesNoKeyHeld()
{
  auto w = openWindow();
  child<QPushButton>(*w, "C_11")->click(); // a measurement never saved
  int asked = 0;
  // The question takes Escape's release, as it does when it opens while the key is down.
  answerInTurn({ [&asked](QWidget* window) {
    auto* question = qobject_cast<QMessageBox*>(window);
    if (!question)
      return false;
    ++asked;
    QTest::keyRelease(question, Qt::Key_Escape);
    QMetaObject::invokeMethod(
      question->findChild<QAbstractButton*>("cancel"), "click", Qt::QueuedConnection);
    return true;
  } });
  QTest::keyPress(child(*w, "C_START"), Qt::Key_Escape);
  QTRY_COMPARE(asked, 1);
  QTRY_VERIFY(!QApplication::activeModalWidget());
  // Any key now is just that key: nothing is held that would ask again.
  QTimer* more = answerInTurn({ box(QMessageBox::Cancel) });
  for (Qt::Key key : { Qt::Key_Tab, Qt::Key_Control, Qt::Key_A }) {
    // Without a window manager nobody gives the window the keyboard back: keys come to it.
    QWidget* receiver = QApplication::focusWidget();
    QTest::keyClick(receiver ? receiver : w.get(), key);
    settleQueued();
  }
  QVERIFY(!QApplication::activeModalWidget());
  QVERIFY(w->isVisible());
  delete more;
  QCOMPARE(asked, 1);
}

void KeyboardTest::keysTypedAtOnceAfterAClickReachTheCell()
{
  auto w = openWindow();
  CellGrid* grid = showTable(*w);
  // The cell the grid starts on, clicked and typed into at once, each key to whatever has the
  // keyboard when it comes, as the window system delivers it.
  const QModelIndex start = grid->currentIndex();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(start).center());
  for (QChar ch : QStringLiteral("3,31"))
    QTest::keyClick(focused(), ch.toLatin1());
  QTest::keyClick(focused(), Qt::Key_Return);
  QTRY_COMPARE(cell(*w, 1, 1), QStringLiteral("3,31"));
}

void KeyboardTest::tabGoesFromCellToCellAndOut()
{
  auto w = openWindow();
  CellGrid* grid = showTable(*w);
  // Last chosen in the Rc grid; entering the main grid by Tab chooses its current cell, where
  // the keys will go and of which the table speaks.
  auto* rcGrid = child<CellGrid>(*w, "C_GRID1");
  rcGrid->setFocus(Qt::TabFocusReason);
  rcGrid->setCurrentIndex(rcGrid->model()->index(3, 0));
  QVERIFY(w->measurementTable().selectedCell == (GridCell{ 0, 3 }));
  grid->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(grid->hasFocus());
  QVERIFY(w->measurementTable().selectedCell == (GridCell{ 1, 1 }));
  const QModelIndex first = grid->currentIndex();
  QCOMPARE(first, grid->model()->index(1, 1));
  QTest::keyClick(grid, Qt::Key_Tab);
  QCOMPARE(grid->currentIndex(), grid->model()->index(1, 2));
  QTest::keyClick(grid, Qt::Key_Backtab);
  QCOMPARE(grid->currentIndex(), first);
  // From an open editor Tab keeps the value and goes on to the next cell.
  QTest::keyClicks(grid, "2");
  QTRY_VERIFY(grid->isEditing());
  QTest::keyClick(focused(), Qt::Key_Tab);
  QTRY_VERIFY(!grid->isEditing());
  QCOMPARE(cell(*w, 1, 1), QStringLiteral("2"));
  QCOMPARE(grid->currentIndex(), grid->model()->index(1, 2));
  QVERIFY(grid->hasFocus());
  // Past the last cell Tab leaves the grid; Ctrl+Tab leaves it from anywhere.
  grid->setCurrentIndex(grid->model()->index(6, 3));
  QTest::keyClick(grid, Qt::Key_Tab);
  QVERIFY(!grid->hasFocus());
  grid->setFocus(Qt::TabFocusReason);
  grid->setCurrentIndex(first);
  QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
  QVERIFY(!grid->hasFocus());
}

void KeyboardTest::f10OpensTheMenuBar()
{
  auto w = openWindow();
  QTest::keyClick(focused(), Qt::Key_F10);
  QTRY_COMPARE(QApplication::activePopupWidget(), child<QMenu>(*w, "FILE"));
  // On the first item, as Alt+Ф opens it, so the item is said at once.
  QCOMPARE(child<QMenu>(*w, "FILE")->activeAction(), child<QAction>(*w, "I_FILE_OPEN_WORK"));
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  QTRY_VERIFY(!QApplication::activePopupWidget());
}

void KeyboardTest::menuItemsTellShortcutAndState()
{
  auto w = openWindow();
  const auto itemOf = [](QAction* action) {
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(action);
    if (!item || !item->actionInterface())
      qFatal("menu item without an action interface");
    return item;
  };
  QAccessibleInterface* open = itemOf(child<QAction>(*w, "I_FILE_OPEN_WORK"));
  QCOMPARE(open->role(), QAccessible::MenuItem);
  QCOMPARE(open->text(QAccessible::Name), QStringLiteral("Открыть работу..."));
  const QString binding = open->actionInterface()->keyBindingsForAction(
    open->actionInterface()->actionNames().value(0)).join(';');
  QCOMPARE(binding, QStringLiteral(";;Ctrl+O"));
  QCOMPARE(menuItemKeyBinding(*child<QAction>(*w, "I_FILE_EXIT")), QStringLiteral("в;;"));
  // The menu item that shows the control panel can be checked; it is heard checked or not.
  auto* panel = child<QAction>(*w, "I_OPTIONS_PANEL");
  QAccessibleInterface* panelItem = itemOf(panel);
  QVERIFY(panelItem->state().checkable);
  QVERIFY(panel->isChecked());
  QVERIFY(panelItem->state().checked);
  QCOMPARE(panelItem->text(QAccessible::Name), QStringLiteral("Панель управления"));
  panel->trigger();
  QVERIFY(!panelItem->state().checked);
  QCOMPARE(panelItem->text(QAccessible::Name), QStringLiteral("Панель управления, не отмечено"));
  panel->trigger();
  // Its parent is the menu that shows it.
  QCOMPARE(open->parent()->object(), child<QMenu>(*w, "FILE"));
}

void KeyboardTest::disabledMenuItemsCanBeReached()
{
  auto w = openWindow();
  auto* edit = child<QMenu>(*w, "EDIT");
  QVERIFY(!child<QAction>(*w, "I_EDIT_UNDO")->isEnabled()); // nothing to undo yet
  w->menuBar()->setActiveAction(edit->menuAction());
  QTRY_COMPARE(QApplication::activePopupWidget(), edit);
  QTest::keyClick(edit, Qt::Key_Down);
  QTRY_VERIFY(edit->activeAction());
  QCOMPARE(edit->activeAction()->objectName(), QStringLiteral("I_EDIT_UNDO"));
  QTest::keyClick(edit, Qt::Key_Escape);
  QTRY_VERIFY(!QApplication::activePopupWidget());
}

void KeyboardTest::saveQuestionNamesItsButtonsAndWhatIsUnsaved()
{
  auto w = openWindow();
  QStringList buttons;
  QString question;
  const auto cancelAndRead = [&](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    if (!box)
      return false;
    question = box->informativeText();
    buttons.clear();
    for (QAbstractButton* button : box->buttons())
      buttons << button->text();
    QMetaObject::invokeMethod(box->findChild<QAbstractButton*>("cancel"), "click",
                              Qt::QueuedConnection);
    return true;
  };
  // Only the student's name: the question does not speak of measurements.
  Student student;
  student.name = QStringLiteral("Иванов Иван");
  w->findChild<WorkSession*>()->setStudent(student);
  answerInTurn({ cancelAndRead });
  w->close();
  QTRY_VERIFY(!question.isEmpty());
  QCOMPARE(question, QStringLiteral("Не сохранено в файл работы: фамилия и группа."));
  buttons.sort();
  QCOMPARE(buttons, (QStringList{ "Не сохранять", "Отмена", "Сохранить" }));
  question.clear();
  child<QPushButton>(*w, "C_11")->click();
  answerInTurn({ cancelAndRead });
  w->close();
  QTRY_VERIFY(!question.isEmpty());
  QCOMPARE(question, QStringLiteral("Не сохранено в файл работы: измерения, фамилия и группа."));
  QVERIFY(w->isVisible());
}

void KeyboardTest::hidingThePanelLeavesFocusOnScreen()
{
  auto w = openWindow();
  child<TabControl>(*w, "C_TAB")->bar()->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(focused()->isVisible());
  child<QAction>(*w, "I_OPTIONS_PANEL")->trigger();
  QVERIFY(!child(*w, "C_TAB")->isVisible());
  QVERIFY2(focused()->isVisible(), focused()->metaObject()->className());
  // Tab goes on from there to a control on screen.
  QTest::keyClick(focused(), Qt::Key_Tab);
  QVERIFY2(focused()->isVisible(), focused()->metaObject()->className());
}

int main(int argc, char* argv[])
{
  return runWindowTest<KeyboardTest>(argc, argv);
}

#include "tst_keyboard.moc"
