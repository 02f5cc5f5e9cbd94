// SPDX-License-Identifier: MIT
// The window as a screen reader or an automation tool sees it: through QAccessible only.
#include "measure/resultswindow.h"
#include "measure/spokentext.h"
#include "model/criticalfield.h"
#include "model/electron.h"
#include "model/experiment.h"
#include "scene/glpanelwindow.h"
#include "tests/ui/windowfixture.h"
#include "ui/cutoffdialog.h"
#include "ui/help.h"
#include "ui/tabcontrol.h"
#include "ui/viewdescription.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>

#include <cmath>
#include <memory>

using Probe = bool (*)(TSDIAppForm&);
// Qt Test keeps column values in QVariant, so a plain function pointer has to be made known as a
// metatype before addColumn and QFETCH can use it. The rows wrap their lambdas in Probe(...)
// because the streamed value must have exactly the column's type, and a bare lambda has a type of
// its own.
Q_DECLARE_METATYPE(Probe)
Q_DECLARE_METATYPE(QAccessible::Role)
using TableOf = QAbstractItemView* (*)(TSDIAppForm&);
// A function of this type opens one window and hands back the table in it, or null when that
// window did not come up. tabLeavesEveryTable checks for null before it goes on.
Q_DECLARE_METATYPE(TableOf)

namespace {

// Stops the whole program when there is no interface, so callers use the result unchecked. The
// interface belongs to QAccessible's own cache and is not for the caller to delete.
QAccessibleInterface* accessible(QObject* object)
{
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  if (!iface)
    qFatal("no accessible interface for %s", qPrintable(object->objectName()));
  return iface;
}

// Looks the control up by object name and not by its accessible name, so a wrong spoken name shows
// up as a failed comparison and not as a control that cannot be found.
QAccessibleInterface* accessible(TSDIAppForm& w, const char* name)
{
  return accessible(child<QObject>(w, name));
}

// Presses or toggles as a screen reader does, through the action interface.
void doAction(QAccessibleInterface* iface, const QString& action)
{
  // QVERIFY returns from the function it stands in. A control without the action marks the test as
  // failed, but the calling test runs on after this helper.
  QAccessibleActionInterface* actions = iface->actionInterface();
  QVERIFY(actions);
  QVERIFY2(actions->actionNames().contains(action), qPrintable(actions->actionNames().join(',')));
  actions->doAction(action);
}

// The tabs a screen reader lists: visible children in the tab role.
QStringList tabNames(QAccessibleInterface* iface)
{
  QStringList names;
  // A tab bar's children include its scroll buttons as well as its tabs, hence the role test. A
  // tab may also stay in the child list while marked invisible, and such a tab is not counted as
  // listed.
  for (int i = 0; i < iface->childCount(); ++i)
    if (QAccessibleInterface* c = iface->child(i);
        c && c->role() == QAccessible::PageTab && !c->state().invisible)
      names << c->text(QAccessible::Name);
  return names;
}

// Tab until `target` has the focus, as a keyboard user must be able to.
bool tabTo(QWidget* target)
{
  // Each key goes to whatever has the focus at that moment, so a control that swallows Tab holds
  // the loop up and the function returns false after 120 presses. No key is sent when the target
  // already has the focus.
  for (int i = 0; i < 120 && QApplication::focusWidget() != target; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  return QApplication::focusWidget() == target;
}

// Steps the model's electron until its flight is decided, as frames of a run would.
void flyUntilDecided(Experiment& experiment)
{
  // Ends at the first of two events, the electron passing the anode or its first return to the
  // cathode. The step limit keeps a flight that does neither from hanging the test. Reaching it is
  // not reported here, so callers check the outcome afterwards. It is the experiment's `electron`
  // that is stepped, whatever number of electrons was started.
  for (int i = 0; i < 200000 && !experiment.electron->beyondAnode() &&
                  experiment.electron->cathodeReturns == 0;
       ++i)
    experiment.electron->step();
}

// A window of the program other than the main one, shown and active.
QWidget* shownWindow(const char* name)
{
  // Gives null both when no visible window has the name and when the window found cannot be kept
  // active. The tests send their keys to the focus widget of the active window, so a window that
  // is merely visible would not do.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == QLatin1String(name) && top->isVisible()) {
      // The main window's own activation may still be on its way from the X server: asked
      // until this one stays active.
      for (int i = 0; i < 50 && QApplication::activeWindow() != top; ++i) {
        top->activateWindow();
        // The 20 ms of event handling after a success let a late activation of another window
        // arrive. The loop condition then looks again, and this window asks once more if it has
        // lost its place.
        if (QTest::qWaitForWindowActive(top))
          QTest::qWait(20);
      }
      if (QApplication::activeWindow() != top)
        return nullptr;
      // A window shown without a focused control takes its first one, as Tab gives it.
      if (!top->isAncestorOf(QApplication::focusWidget()))
        QTest::keyClick(top, Qt::Key_Tab);
      return top;
    }
  return nullptr;
}

// The results window over a table with one complete series.
QWidget* openResults(TSDIAppForm& w)
{
  // The first digit is the measurement and the second the series, so these three buttons fill
  // measurements 1, 2 and 3 of series 1.
  for (const char* fill : { "C_11", "C_21", "C_31" })
    child<QPushButton>(w, fill)->click();
  w.fileCommands().I_FILE_RESULTSClick();
  return shownWindow("RESULTS_WINDOW");
}

// The cut-off window after one short sweep, so that its table has a row.
QWidget* openCutoff(TSDIAppForm& w)
{
  w.I_OPTIONS_CUTOFFClick();
  // The cast of a null pointer is null too, so the one check below covers a window that did not
  // open and a window of another class.
  auto* dialog = qobject_cast<CutoffDialog*>(shownWindow("CutoffDialog"));
  if (!dialog)
    return nullptr;
  // These settings keep the sweep short, as it serves only to put a row into the table. They stay
  // in the dialog afterwards: runKeepsTheFocus raises the number again for longer sweeps, and
  // windowsFitTheScreen turns the group back on.
  child<QGroupBox>(*dialog, "C_CUTOFF_REAL")->setChecked(false);
  child<QSpinBox>(*dialog, "C_CUTOFF_N")->setValue(10);
  child<QSpinBox>(*dialog, "C_CUTOFF_STEPS")->setValue(11);
  // The spy is connected before the sweep starts and then waits in an event loop for up to a
  // minute. A sweep that does not end by then gives null, as a missing window does.
  QSignalSpy ended(dialog, &CutoffDialog::sweepEnded);
  dialog->startSweep();
  if (!ended.wait(60000))
    return nullptr;
  return dialog;
}

// WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrast(QColor a, QColor b)
{
  // Relative luminance: each channel is turned from its stored sRGB value into linear light, then
  // weighted by how bright the eye finds it. The weights add up to 1, so white gives 1 and black
  // 0.
  const auto luminance = [](QColor c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  // Taking the larger one first makes the order of the arguments unimportant. The 0.05 keeps the
  // divisor above zero: white on black is 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pixels that the focus changed by at least 3:1 against what was there before.
int framePixels(const QImage& before, const QImage& after)
{
  // Pixels are compared place by place over the area both pictures share, so a change of size
  // between them does not read outside either. Against white, the 3:1 limit asks for a luminance
  // of 0.30 or less (1.05 / 3 - 0.05), about the grey 148 of 255; a paler frame counts for
  // nothing.
  int count = 0;
  for (int y = 0; y < std::min(before.height(), after.height()); ++y)
    for (int x = 0; x < std::min(before.width(), after.width()); ++x)
      if (contrast(before.pixelColor(x, y), after.pixelColor(x, y)) >= 3.0)
        ++count;
  return count;
}

// Where a focused control can be seen: some of it inside every enclosing widget (a scrolled
// one too) and all of that inside the screen.
bool inSight(QWidget* widget)
{
  // The rectangle is kept in global coordinates and cut down by every parent up to the window. A
  // control 20 pixels high whose top is 5 pixels above the lower edge of its scroll area leaves 5
  // rows, which still counts as in sight. Scrolled out altogether it leaves an empty rectangle.
  QRect seen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  for (QWidget* outer = widget; !outer->isWindow();) {
    outer = outer->parentWidget();
    seen &= QRect(outer->mapToGlobal(QPoint(0, 0)), outer->size());
  }
  return !seen.isEmpty() && widget->screen()->availableGeometry().contains(seen);
}

} // namespace

// Qt Test runs the private slots and calls a slot ending in _data first to get the rows for its
// namesake. Tests that need the main window open one of their own, but display flags, the
// clipboard, the application font and the list of top-level windows are shared by the process. A
// test that changes the font or opens a further window therefore has to think of the tests after
// it.
class AccessibilityTest : public QObject
{
  Q_OBJECT

private slots:
  // Runs before every test and every data row. The expected texts are Russian and have decimal
  // commas ("1,6"), and code that makes a default QLocale gets this one whatever the desktop's
  // language is.
  void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

  void everyControlHasRoleAndName_data();
  void everyControlHasRoleAndName();
  void fillButtonsNamedBySeries();
  void toggleActsLikeClick_data();
  void toggleActsLikeClick();
  void readOnlyFieldsRefuseWrite_data();
  void readOnlyFieldsRefuseWrite();
  void readOnlyFieldTakesClickFocusOnly();
  void hiddenTabsNotExposed();
  void tableCellsSayWhereAndWhat();
  void unitsStatusAndFrames();
  void resultsTextsReadable();
  void helpIsADocument();
  void viewSaysReachedThenCameBack();
  void viewRadiusFollowsThePath();
  void viewsAreNamedAndDescribed();
  void wholeLabByKeyboard();

  // Keyboard, large text and focus frames.
  void tabLeavesEveryTable_data();
  void tabLeavesEveryTable();
  void everyResultReachableByTab();
  void runKeepsTheFocus();
  void focusFrameStandsOut_data();
  void focusFrameStandsOut();
  void designFontFollowsTheDesktop_data();
  void designFontFollowsTheDesktop();
  void windowsFitTheScreen();
  void namesSaidOnce();
};

void AccessibilityTest::everyControlHasRoleAndName_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QAccessible::Role>("role");
  const auto add = [](const char* name, QAccessible::Role role) {
    QTest::newRow(name) << QString::fromLatin1(name) << role;
  };
  // Not all nine fill buttons are here, one from each measurement is enough for the role. The
  // names of all nine are compared in fillButtonsNamedBySeries.
  for (const char* b : { "C_START", "C_EXIT", "C_GRAPH", "C_CLEAR", "C_11", "C_22", "C_33" })
    add(b, QAccessible::Button);
  add("C_STOP", QAccessible::Button); // disabled, still named
  // The parameter and lighting bars are read as the value their field shows, the way a spin
  // button is.
  for (const char* s : { "C_BARRK",
                         "C_BARRA",
                         "C_BARUA",
                         "C_BARB",
                         "C_BARE",
                         "C_BAR_AMB_0",
                         "C_BAR_DIF_1",
                         "C_BAR_SPE_2",
                         "C_BAR_POS_0",
                         "C_BAR_CLE_2" })
    add(s, QAccessible::SpinBox);
  // The role stays that of a text field although the fields cannot be written to. That they are
  // read-only is told by their state, which readOnlyFieldsRefuseWrite checks.
  for (const char* e :
       { "C_EDITRK", "C_EDITRA", "C_EDITUA", "C_EDITB", "C_EDITE", "C_EDIT_AMB_0", "C_EDIT_POS_2" })
    add(e, QAccessible::EditableText);
  for (const char* c : { "C_FOG", "C_ARROWS", "C_ARROWB", "C_TRACK", "C_FLOOR" })
    add(c, QAccessible::CheckBox);
  // These are buttons that stay on or off, so they have to be announced with a role that has a
  // checked state. A plain button role would not tell the user which way they stand.
  for (const char* t : { "T_PANEL", "T_STATUSBAR", "T_3DMODEL", "T_GRAPH" })
    add(t, QAccessible::CheckBox);
  add("ToolButton3", QAccessible::Button);
  for (const char* g : { "C_GRID", "C_GRID1", "C_GRID2" })
    add(g, QAccessible::Table);
  // The container itself is not the list of tabs. Its tab bar has an interface of its own, and
  // hiddenTabsNotExposed asks that one.
  add("C_PAGE", QAccessible::Client);
  add("C_TOOLBAR", QAccessible::ToolBar);
  add("C_STATUSBAR", QAccessible::StatusBar);
  add("C_MENU", QAccessible::MenuBar);
}

void AccessibilityTest::everyControlHasRoleAndName()
{
  QFETCH(QString, name);
  QFETCH(QAccessible::Role, role);
  auto w = openWindow();
  QAccessibleInterface* iface = accessible(*w, qPrintable(name));
  QCOMPARE(iface->role(), role);
  // The name is trimmed first, because a name made of spaces would pass a bare check for emptiness
  // and still be read as silence.
  QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(name));
}

void AccessibilityTest::fillButtonsNamedBySeries()
{
  auto w = openWindow();
  QSet<QString> names;
  for (int series = 1; series <= 3; ++series)
    for (int measurement = 1; measurement <= 3; ++measurement) {
      // The object name puts the measurement before the series: for series 1 and measurement 2 it
      // is C_21. The loops run the other way round, so swapping the two arguments would test the
      // wrong button's name.
      const QByteArray objectName =
        QStringLiteral("C_%1%2").arg(measurement).arg(series).toLatin1();
      const QString name = accessible(*w, objectName.constData())->text(QAccessible::Name);
      QVERIFY2(name.contains(QString::number(series)), qPrintable(name));
      names.insert(name);
    }
  // The set drops duplicates. If the names gave the series alone, the nine buttons would leave
  // three entries here.
  QCOMPARE(names.size(), 9);
}

void AccessibilityTest::toggleActsLikeClick_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<Probe>("effect");
  QTest::newRow("axes") << "C_ARROWS" << Probe([](TSDIAppForm&) { return displayFlags.showAxes; });
  QTest::newRow("induction") << "C_ARROWB"
                             << Probe([](TSDIAppForm&) { return displayFlags.showArrowB; });
  QTest::newRow("track") << "C_TRACK" << Probe([](TSDIAppForm&) { return displayFlags.showTrack; });
  QTest::newRow("floor") << "C_FLOOR" << Probe([](TSDIAppForm&) { return displayFlags.showFloor; });
  // isHidden tells whether this very widget was hidden, whatever its parents do. isVisible would
  // also turn false because an enclosing widget is not on show, and the probe would then report
  // more than the button's effect.
  QTest::newRow("panel") << "T_PANEL" << Probe([](TSDIAppForm& w) {
    return !child(w, "C_LEFT_PANEL")->isHidden();
  });
  QTest::newRow("status bar") << "T_STATUSBAR" << Probe([](TSDIAppForm& w) {
    return !child(w, "C_STATUSBAR")->isHidden();
  });
  QTest::newRow("graphs page") << "T_GRAPH" << Probe([](TSDIAppForm& w) {
    return !child(w, "C_MAIN_PANEL")->isHidden();
  });
}

void AccessibilityTest::toggleActsLikeClick()
{
  QFETCH(QString, name);
  QFETCH(Probe, effect);
  auto w = openWindow();
  auto* button = child<QAbstractButton>(*w, qPrintable(name));
  QAccessibleInterface* iface = accessible(button);
  const bool before = button->isChecked();
  // Button and effect must agree before anything is pressed. Otherwise the comparisons below could
  // succeed on a button that is the wrong way round from the start.
  QCOMPARE(effect(*w), before);

  // Goes through the accessible action alone, with no mouse event. Both the button's state and the
  // thing it controls have to follow, so an action that merely flips the button's look fails.
  doAction(iface, QAccessibleActionInterface::toggleAction());
  QCOMPARE(button->isChecked(), !before);
  QCOMPARE(effect(*w), !before);

  // The same through a real click, back again.
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(effect(*w), button->isChecked());
}

void AccessibilityTest::readOnlyFieldsRefuseWrite_data()
{
  QTest::addColumn<QString>("name");
  for (const char* e :
       { "C_EDITRK", "C_EDITRA", "C_EDITUA", "C_EDITB", "C_EDITE", "C_EDIT_AMB_0", "C_EDIT_POS_2" })
    QTest::newRow(e) << QString::fromLatin1(e);
}

void AccessibilityTest::readOnlyFieldsRefuseWrite()
{
  QFETCH(QString, name);
  auto w = openWindow();
  auto* edit = child<QLineEdit>(*w, qPrintable(name));
  // Taken before the attempts to write, so that the field is compared with what it showed itself
  // and no number has to be repeated here.
  const QString shown = edit->text();
  QAccessibleInterface* iface = accessible(edit);
  // Both flags are checked because a screen reader may go by either one when it decides whether to
  // offer typing.
  QVERIFY(iface->state().readOnly);
  QVERIFY(!iface->state().editable);

  iface->setText(QAccessible::Value, QStringLiteral("7,77"));
  if (QAccessibleEditableTextInterface* editable = iface->editableTextInterface()) {
    editable->insertText(0, QStringLiteral("7"));
    editable->replaceText(0, 1, QStringLiteral("7"));
    editable->deleteText(0, 1);
  }
  if (QAccessibleValueInterface* value = iface->valueInterface())
    value->setCurrentValue(7.77);
  QCOMPARE(edit->text(), shown);

  // Still readable, to the last character.
  QCOMPARE(iface->text(QAccessible::Value), shown);
  QAccessibleTextInterface* text = iface->textInterface();
  QVERIFY(text);
  // Asking for the range up to characterCount checks the count along with the text: a count that
  // is too small would cut the last characters off.
  QCOMPARE(text->text(0, text->characterCount()), shown);
}

void AccessibilityTest::readOnlyFieldTakesClickFocusOnly()
{
  auto w = openWindow();
  auto* edit = child<QLineEdit>(*w, "C_EDITB");
  // A fill after a refused write records what the model holds.
  accessible(edit)->setText(QAccessible::Value, QStringLiteral("7,77"));
  // C_11 records the model's present values, so a value that had slipped through to the model
  // would turn up in the table as 7,77 in place of 1,6.
  QTest::mouseClick(child<QPushButton>(*w, "C_11"), Qt::LeftButton);
  QCOMPARE(w->measurementTable().mainCells.text(8), QStringLiteral("1,6"));

  QTest::mouseClick(edit, Qt::LeftButton);
  QVERIFY(edit->hasFocus());
  // Read-only must not mean out of reach. With the focus given by a click, the usual keys for
  // selecting and copying still have to work.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1,6"));

  // Tab goes round the whole window without stopping at a value field.
  child<QWidget>(*w, "C_START")->setFocus();
  // The number of presses is a generous bound, not a count of controls. A line edit that can be
  // written to is allowed as a stop, which is why the check asks for isReadOnly as well as for the
  // class. The cast after || runs only when the first test has found a line edit.
  for (int i = 0; i < 80; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY2(!qobject_cast<QLineEdit*>(QApplication::focusWidget()) ||
               !static_cast<QLineEdit*>(QApplication::focusWidget())->isReadOnly(),
             qPrintable(QApplication::focusWidget()->objectName()));
  }
}

void AccessibilityTest::hiddenTabsNotExposed()
{
  auto w = openWindow();
  auto* pages = child<QTabWidget>(*w, "C_PAGE");
  QAccessibleInterface* tabs = accessible(pages->tabBar());
  QCOMPARE(tabNames(tabs),
           (QStringList{ QStringLiteral("Параметры"),
                         QStringLiteral("Освещение"),
                         QStringLiteral("Настройки") }));

  w->T_GRAPHClick();
  // The tab row changed: a screen reader reads it afresh.
  tabs = accessible(pages->tabBar());
  QCOMPARE(tabNames(tabs), QStringList{ QStringLiteral("Параметры") });
  QVERIFY(accessible(*w, "C_TAB_LIGHT")->state().invisible);
  QVERIFY(accessible(*w, "C_TAB_SETTINGS")->state().invisible);
  // Pressing whatever tabs there are opens none of the hidden pages.
  for (int i = 0; i < tabs->childCount(); ++i) {
    // Goes over the hidden tabs and the bar's other children as well, and presses whatever offers
    // a press. The page is checked after each one, so the first child that opens a wrong page is
    // the one that fails.
    QAccessibleInterface* tab = tabs->child(i);
    if (tab->actionInterface() &&
        tab->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
      tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(pages->currentWidget(), child(*w, "C_TAB_PARAMS"));
  }

  w->T_3DMODELClick();
  tabs = accessible(pages->tabBar());
  QCOMPARE(tabNames(tabs).size(), 3);
  // A page that is not in front may be reported as invisible even though its tab is back. The
  // lighting page therefore has to be visible only when the current page is not the first one.
  QVERIFY(!accessible(*w, "C_TAB_LIGHT")->state().invisible || !pages->currentIndex());
}

void AccessibilityTest::tableCellsSayWhereAndWhat()
{
  auto w = openWindow();
  // Rows come in pairs below the heading row: B and then Ua for each series, so series 2 has rows
  // 3 and 4. The column number is the number of the measurement.
  QAccessibleTableInterface* table = accessible(*w, "C_GRID")->tableInterface();
  QVERIFY(table);
  // Row 3 is series 2's B; column 2 its second measurement.
  QAccessibleInterface* cell = table->cellAt(3, 2);
  QVERIFY(cell);
  const QString empty = cell->text(QAccessible::Name);
  // An empty cell has to say where it is and also that it is empty. A name without the last part
  // would sound like a cell whose value had been left unread.
  QVERIFY2(empty.contains(QStringLiteral("Bкр")) && empty.contains(QStringLiteral("ряд 2")) &&
             empty.contains(QStringLiteral("измерение 2")) &&
             empty.contains(QStringLiteral("пусто")),
           qPrintable(empty));

  doAction(accessible(*w, "C_22"), QAccessibleActionInterface::pressAction());
  // The cell is asked for again on every try, so the test depends neither on when the fill arrives
  // nor on an interface fetched before it. The value comes last in the name, after the colon.
  QTRY_VERIFY(table->cellAt(3, 2)->text(QAccessible::Name).endsWith(QStringLiteral(": 1,6")));
  QVERIFY(table->cellAt(4, 2)->text(QAccessible::Name).startsWith(QStringLiteral("Ua, ряд 2")));

  QAccessibleTableInterface* rc = accessible(*w, "C_GRID1")->tableInterface();
  const QString rcName = rc->cellAt(2, 0)->text(QAccessible::Name);
  QVERIFY2(rcName.contains(QStringLiteral("Rc")) && rcName.endsWith(QStringLiteral(": 3")),
           qPrintable(rcName));
  QAccessibleTableInterface* ra = accessible(*w, "C_GRID2")->tableInterface();
  QCOMPARE(ra->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Ra: 6"));
  // No row is called by the toolkit's number.
  for (int row = 1; row < table->rowCount(); ++row)
    QVERIFY(!table->cellAt(row, 1)->text(QAccessible::Name).startsWith(QString::number(row)));
}

void AccessibilityTest::unitsStatusAndFrames()
{
  auto w = openWindow();
  QStringList units;
  for (QLabel* label : child(*w, "C_TAB_PARAMS")->findChildren<QLabel*>()) {
    const QString name = accessible(label)->text(QAccessible::Name);
    // Padding made of spaces and a lone "-3" mean something on the screen only through where they
    // stand. Read aloud they would be noise, so neither may be a label's name.
    QVERIFY2(!name.contains(QStringLiteral("   ")) && name != QStringLiteral("-3"),
             qPrintable(name));
    // Nothing cut off: every label has the room its text needs.
    QVERIFY2(label->width() >= label->sizeHint().width() &&
               label->height() >= label->sizeHint().height(),
             qPrintable(name));
    units << name;
  }
  // The count is of whole names. A label that merely mentions millimetres within a longer text
  // does not add to it.
  QCOMPARE(units.count(QStringLiteral("миллиметры")), 2);
  QCOMPARE(units.count(QStringLiteral("миллитесла")), 1);
  // The unit stands in a label of its own on the screen, which is not read when the field is
  // visited. The field's own name has to carry it too.
  QVERIFY(
    accessible(*w, "C_EDITB")->text(QAccessible::Name).contains(QStringLiteral("миллитесла")));

  for (const char* page : { "C_TAB_PARAMS", "C_TAB_LIGHT", "C_TAB_SETTINGS" })
    for (QFrame* frame : child(*w, page)->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
      QVERIFY2(!accessible(frame)->text(QAccessible::Name).isEmpty(), page);

  // The hint belongs in the description, so that the status bar keeps its name while the message
  // changes.
  w->APP_EVENTSHint(QStringLiteral("Изменение магнитной индукции"));
  QCOMPARE(accessible(*w, "C_STATUSBAR")->text(QAccessible::Description),
           QStringLiteral("Изменение магнитной индукции"));
}

void AccessibilityTest::resultsTextsReadable()
{
  auto w = openWindow();
  // One series measured right: Ra 9,9 mm, Rc 0,5 mm, Bкр at 4, 6 and 9 V.
  const std::array<const char*, 3> b{ "1,37", "1,67", "2,05" };
  const std::array<const char*, 3> ua{ "4", "6", "9" };
  // The four texts are Ra, Rc, B and Ua, in the form a user would type them. By the Hull cut-off
  // relation, e/m = 8U / (B²Ra²(1 - Rc²/Ra²)²), the three measurements give between 1,74 and 1,77
  // times 10 to the power 11 C/kg, hence the power 11 expected in the texts below.
  for (int k = 1; k <= 3; ++k)
    w->measurementTable().fill(1, k, { "9,9", "0,5", b[k - 1], ua[k - 1] });
  w->fileCommands().I_FILE_RESULTSClick();
  QWidget* results = nullptr;
  // The double parentheses let an assignment stand inside the macro. The cast of nullptr is needed
  // because both returns of the lambda must have the same type. Being visible is enough here, as
  // no keys are sent to this window.
  QTRY_VERIFY((results = [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QLatin1String("RESULTS_WINDOW") && top->isVisible())
        return top;
    return static_cast<QWidget*>(nullptr);
  }()));
  // The screen shows the typeset numbers; a screen reader gets them with their powers in words,
  // by name, value and text alike.
  for (const char* name : { "C_RESULTS_FORMULA", "C_RESULTS_MEAN", "C_RESULTS_UNCERTAINTY" }) {
    auto* label = child<QLabel>(*results, name);
    QVERIFY2(label->text().contains(QStringLiteral("²")), name);
    QAccessibleInterface* iface = accessible(label);
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    // Lines run on as sentences.
    const QString spoken = spokenText(QString(label->text()).replace('\n', ' '), QLocale());
    // The name may have a heading before the number, so only its end is compared. Value and text
    // must be the spoken form and nothing else.
    QVERIFY2(iface->text(QAccessible::Name).endsWith(spoken), name);
    QCOMPARE(iface->text(QAccessible::Value), spoken);
    QCOMPARE(text->text(0, text->characterCount()), spoken);
    // Checks the conversion itself: if spokenText left a sign alone, the comparisons above would
    // still agree with each other.
    QVERIFY2(!spoken.contains(QRegularExpression(QStringLiteral("[²¹⁴√±·]"))), qPrintable(spoken));
  }
  const QString mean =
    accessible(child<QLabel>(*results, "C_RESULTS_MEAN"))->text(QAccessible::Value);
  QVERIFY2(mean.contains(QStringLiteral("плюс-минус")) &&
             mean.contains(QStringLiteral("умножить на 10 в степени 11, кулон на килограмм")),
           qPrintable(mean));
  QVERIFY(
    child<QLabel>(*results, "C_RESULTS_MEAN")->text().contains(QStringLiteral("·10¹¹ Кл/кг")));
  // Each cell of the results table too, and the column it stands in.
  auto* table = child<QTableWidget>(*results, "C_RESULTS_TABLE");
  QAccessibleTableInterface* cells = accessible(table)->tableInterface();
  QVERIFY(cells);
  QAccessibleInterface* cell = cells->cellAt(0, ResultsWindow::ChargeOverMassColumn);
  QVERIFY(cell);
  // The item must keep its typeset text while the accessible name differs from it. Putting the
  // words into the item itself would satisfy the reader and spoil the table on the screen.
  QVERIFY(
    table->item(0, ResultsWindow::ChargeOverMassColumn)->text().contains(QStringLiteral("·10¹¹")));
  QVERIFY2(cell->text(QAccessible::Name).contains(QStringLiteral("умножить на 10 в степени 11")),
           qPrintable(cell->text(QAccessible::Name)));
  QVERIFY(cell->tableCellInterface());
  const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
  QCOMPARE(headers.size(), 1);
  QCOMPARE(headers.front()->text(QAccessible::Name),
           QStringLiteral("e на m плюс-минус uc, кулон на килограмм"));
  // The remarks are sentences, one each.
  const QString notes =
    accessible(child<QLabel>(*results, "C_RESULTS_NOTES"))->text(QAccessible::Value);
  QVERIFY2(notes.endsWith(QLatin1Char('.')), qPrintable(notes));
  w->fileCommands().closeResults();
}

void AccessibilityTest::helpIsADocument()
{
  auto w = openWindow();
  // BuiltIn asks for the program's own viewer, which is what the search through the top-level
  // windows can find.
  showHelp(w.get(), HelpViewer::BuiltIn);
  QTextBrowser* browser = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* b = top->findChild<QTextBrowser*>(); b && top->isVisible())
      browser = b;
  QVERIFY(browser);
  QAccessibleInterface* iface = accessible(browser);
  QCOMPARE(iface->role(), QAccessible::Document);
  QVERIFY(!iface->text(QAccessible::Name).isEmpty());
  QAccessibleTextInterface* text = iface->textInterface();
  QVERIFY(text);
  const QString all = text->text(0, text->characterCount());
  QVERIFY(all.size() > 100);
  // U+FDD0 and U+FDD1 are the marks Qt's text document puts in its character stream where a frame
  // or table begins and ends. They are not text, and a screen reader should not be handed them.
  QVERIFY(!all.contains(QChar(0xFDD0)) && !all.contains(QChar(0xFDD1)));
  QVERIFY(!iface->text(QAccessible::Value).contains(QChar(0xFDD0)));
  browser->window()->close();
}

void AccessibilityTest::viewSaysReachedThenCameBack()
{
  Experiment experiment;
  // Worked out from the experiment's own voltage and radii and the model's own charge over mass.
  // That puts 0.95 of it surely below the limit, where the electron reaches the anode, and 1.05 of
  // it above, where it turns back, even if the default settings change.
  const double critical = formulaCriticalInduction({ experiment.Ua, experiment.Ra, experiment.Rc },
                                                   modelChargeOverMass());
  QWidget view;
  ViewDescription description(experiment, &view, QStringLiteral("3D"));
  QSignalSpy changed(&description, &ViewDescription::outcomeChanged);
  QCOMPARE(view.accessibleName(), QStringLiteral("3D"));
  QVERIFY(view.accessibleDescription().contains(QStringLiteral("остановлен")));

  experiment.B = 0.95 * critical;
  experiment.start(3);
  description.refresh();
  QVERIFY(view.accessibleDescription().contains(QStringLiteral("идёт")));
  QVERIFY(view.accessibleDescription().contains(QStringLiteral("Электронов: 3")));
  flyUntilDecided(experiment);
  description.refresh();
  QCOMPARE(description.outcome(), ViewDescription::Outcome::ReachedAnode);
  QVERIFY(view.accessibleDescription().contains(QStringLiteral("достиг анода")));
  QVERIFY(view.accessibleDescription().contains(QStringLiteral("1,00 от Ra")));
  // One signal after two refreshes: the one made while the electron was still on its way had no
  // outcome to tell and must not have sent any.
  QCOMPARE(changed.size(), 1);

  experiment.stop();
  experiment.B = 1.05 * critical;
  experiment.start(3);
  flyUntilDecided(experiment);
  // There was no refresh between stopping the first run and the end of the second. The description
  // goes straight from one outcome to the other, which is one more signal and makes two in all.
  description.refresh();
  QCOMPARE(description.outcome(), ViewDescription::Outcome::ReturnedToCathode);
  const QString said = view.accessibleDescription();
  QVERIFY2(said.contains(QStringLiteral("вернулся к катоду")), qPrintable(said));
  QVERIFY2(!said.contains(QStringLiteral("1,00 от Ra")), qPrintable(said));
  QCOMPARE(changed.size(), 2);
  QCOMPARE(changed.last().first().value<ViewDescription::Outcome>(),
           ViewDescription::Outcome::ReturnedToCathode);

  // Stopped, B changed: the path is gone and the outcome said for it with it.
  experiment.stop();
  experiment.B = 0.95 * critical;
  // Stopping alone does not take the outcome away, since the path is still there to look at. It
  // goes with the path, so the path is cleared before the refresh.
  experiment.electron->clearTrajectory();
  description.refresh();
  QCOMPARE(description.outcome(), ViewDescription::Outcome::None);
}

// The largest radius told to a screen reader follows the path as points are added to it (only
// the new ones are read) and starts afresh once the path is cleared.
void AccessibilityTest::viewRadiusFollowsThePath()
{
  Experiment experiment;
  Electron& electron = *experiment.electron;
  // Puts the electron itself on the axis, so that its position cannot add to the largest radius
  // and hide a mistake in reading the path.
  electron.r[0] = point2d(0, 0); // only the path counts
  electron.trajectory.clear();
  QWidget view;
  ViewDescription description(experiment, &view, QStringLiteral("3D"));
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&view);
  QVERIFY(iface);
  // A change of the run's state is told at once, with the radius as it is then.
  const auto toldNow = [&] {
    // Flips the run's state on every call for the sole purpose of having the new text told without
    // delay. Whether the experiment counts as running has no meaning in this test.
    experiment.running = !experiment.running;
    description.refresh();
    return iface->text(QAccessible::Description);
  };
  const auto addRing = [&](double fractionOfRa, int points) {
    const double radius = fractionOfRa * experiment.Ra;
    // All points of a ring have the same distance from the axis; the angle just keeps them from
    // being one repeated point. With a fraction of 0.4 the largest radius is 0.4 Ra, said as "0,40
    // от Ra".
    for (int i = 0; i < points; ++i)
      electron.trajectory.emplace_back(radius * std::cos(0.1 * i), radius * std::sin(0.1 * i));
  };
  QString said = toldNow();
  QVERIFY2(said.contains(QStringLiteral("0,00 от Ra")), qPrintable(said));

  const struct
  {
    double fraction;
    int points;
    const char* said;
  } growth[] = {
    { 0.4, 50, "0,40 от Ra" },
    { 0.7, 50, "0,70 от Ra" },
    { 0.2, 200, "0,70 от Ra" }, // nearer the axis again: the largest so far stays
  };
  // The path grows to 50, 100 and then 300 points. The last 200 lie at 0.2 Ra, inside the ring
  // before them, and the answer has to stay at 0,70.
  for (const auto& step : growth) {
    addRing(step.fraction, step.points);
    said = toldNow();
    QVERIFY2(said.contains(QString::fromUtf8(step.said)), qPrintable(said));
  }

  electron.clearTrajectory();
  said = toldNow();
  QVERIFY2(said.contains(QStringLiteral("0,00 от Ra")), qPrintable(said));
  QCOMPARE(description.outcome(), ViewDescription::Outcome::None);

  // Grown again past the length read before: the new path alone counts.
  addRing(0.3, 400);
  said = toldNow();
  QVERIFY2(said.contains(QStringLiteral("0,30 от Ra")), qPrintable(said));
}

void AccessibilityTest::viewsAreNamedAndDescribed()
{
  auto w = openWindow();
  for (QWidget* panel : { child(*w, "C_MAINGL_PANEL"), child(*w, "C_GL_PANEL") }) {
    // In C_GL_PANEL the name and description are looked for on the first widget inside the panel,
    // in C_MAINGL_PANEL on the panel itself. value(0) gives null for an empty list, which the
    // check below reports.
    QWidget* container = panel->objectName() == QLatin1String("C_GL_PANEL")
                           ? panel->findChildren<QWidget*>().value(0)
                           : panel;
    QVERIFY(container);
    QAccessibleInterface* iface = accessible(container);
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    QVERIFY(iface->text(QAccessible::Description).contains(QStringLiteral("Электронов: 1")));
  }
  child<QPushButton>(*w, "C_START")->click();
  QTRY_VERIFY(accessible(*w, "C_MAINGL_PANEL")
                ->text(QAccessible::Description)
                .contains(QStringLiteral("Эксперимент идёт")));
}

void AccessibilityTest::wholeLabByKeyboard()
{
  auto w = openWindow();
  // The rest of the test is done with keys alone, so the window has to open with the focus already
  // on a control.
  QCOMPARE(QApplication::focusWidget(), child(*w, "C_START"));
  QAccessibleInterface* view = accessible(*w, "C_MAINGL_PANEL");

  // Just below the critical induction: Page Down takes 0,1 mT off B.
  QVERIFY(tabTo(child(*w, "C_BARB")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  QCOMPARE(accessible(*w, "C_EDITB")->text(QAccessible::Value), QStringLiteral("1,5"));

  QVERIFY(tabTo(child(*w, "C_START")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QTRY_VERIFY_WITH_TIMEOUT(
    view->text(QAccessible::Description).contains(QStringLiteral("достиг анода")), 30000);
  // The start moves the focus to the stop button, so the same key pressed again ends the run. No
  // Tab is sent in between.
  QCOMPARE(QApplication::focusWidget(), child(*w, "C_STOP"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QTRY_VERIFY(view->text(QAccessible::Description).contains(QStringLiteral("остановлен")));

  // The graphs page, from its tab.
  QWidget* pageTabs = child<TabControl>(*w, "C_TAB")->bar();
  QVERIFY(tabTo(pageTabs));
  QTest::keyClick(pageTabs, Qt::Key_Right);
  QVERIFY(child(*w, "C_MAIN_PANEL")->isVisible());

  QVERIFY(tabTo(child(*w, "C_21")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QAccessibleTableInterface* table = accessible(*w, "C_GRID")->tableInterface();
  // C_21 is the second measurement of series 1: B goes to row 1 and Ua to row 2 of column 2. The B
  // recorded is the 1,5 set by Page Down above.
  QCOMPARE(table->cellAt(1, 2)->text(QAccessible::Name),
           QStringLiteral("Bкр, ряд 1, измерение 2: 1,5"));
  QCOMPARE(table->cellAt(2, 2)->text(QAccessible::Name),
           QStringLiteral("Ua, ряд 1, измерение 2: 1,13"));

  // A value typed into the table: series 1, measurement 3 from the first value cell.
  QWidget* grid = child(*w, "C_GRID");
  QVERIFY(tabTo(grid));
  // Ctrl+Home goes to the first value cell, in column 1, and two steps to the right lead to column
  // 3, the third measurement.
  QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Right);
  // The first character opens the cell's editor, which takes the rest.
  for (const QChar c : QStringLiteral("1,7"))
    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  // The keys go to the focus widget and not to the grid, because the editor has taken the focus
  // since the first character. Return then has to reach the editor for the value to be stored.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(table->cellAt(1, 3)->text(QAccessible::Name),
           QStringLiteral("Bкр, ряд 1, измерение 3: 1,7"));

  QVERIFY(tabTo(child(*w, "C_GRAPH")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
}

void AccessibilityTest::tabLeavesEveryTable_data()
{
  QTest::addColumn<TableOf>("open");
  QTest::newRow("main table") << TableOf([](TSDIAppForm& w) -> QAbstractItemView* {
    w.T_GRAPHClick();
    return child<QAbstractItemView>(w, "C_GRID");
  });
  QTest::newRow("results") << TableOf([](TSDIAppForm& w) -> QAbstractItemView* {
    QWidget* results = openResults(w);
    return results ? child<QAbstractItemView>(*results, "C_RESULTS_TABLE") : nullptr;
  });
  QTest::newRow("cut-off read-offs") << TableOf([](TSDIAppForm& w) -> QAbstractItemView* {
    QWidget* cutoff = openCutoff(w);
    return cutoff ? child<QAbstractItemView>(*cutoff, "C_CUTOFF_SERIES_TABLE") : nullptr;
  });
}

void AccessibilityTest::tabLeavesEveryTable()
{
  QFETCH(TableOf, open);
  auto w = openWindow();
  QAbstractItemView* table = open(*w);
  QVERIFY(table);
  // With no rows there would be no cells to hold the focus, and leaving the table would prove
  // nothing.
  QVERIFY(table->model()->rowCount() > 0);
  QVERIFY(tabTo(table));
  // While a cell is being edited the focus is on a child of the table, which still counts as being
  // inside it.
  const auto inTable = [table] {
    QWidget* focus = QApplication::focusWidget();
    return focus == table || table->isAncestorOf(focus);
  };

  // The arrow keys still move between the cells.
  const QModelIndex first = table->currentIndex();
  // In a table with a single row, or with the last row current, Down has nowhere to go. Right is
  // used there, so that a key which works must change the current cell.
  QTest::keyClick(table,
                  first.row() + 1 < table->model()->rowCount() ? Qt::Key_Down : Qt::Key_Right);
  QVERIFY(table->currentIndex() != first);
  QVERIFY(inTable());

  // Tab leaves from the last cell, Shift+Tab from the first: the measurement grid goes from
  // cell to cell before, the others leave from any cell.
  const auto enabledCell = [table](bool last) {
    const QAbstractItemModel* model = table->model();
    const int count = model->rowCount() * model->columnCount();
    // Numbers the cells row by row and goes through them from either end. With 2 rows of 3
    // columns, the search for the last one starts at 5, which is row 1, column 2. Cells that are
    // not enabled, such as headings, are passed over; if none is enabled the index is invalid.
    for (int i = 0; i < count; ++i) {
      const int at = last ? count - 1 - i : i;
      const QModelIndex cell = model->index(at / model->columnCount(), at % model->columnCount());
      if (model->flags(cell) & Qt::ItemIsEnabled)
        return cell;
    }
    return QModelIndex();
  };
  table->setCurrentIndex(enabledCell(true));
  QTest::keyClick(table, Qt::Key_Tab);
  QVERIFY2(!inTable(), qPrintable(QApplication::focusWidget()->objectName()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  QVERIFY(inTable());
  table->setCurrentIndex(enabledCell(false));
  // Qt reports Shift+Tab from a real keyboard as Key_Backtab with Shift held, so this is the event
  // a user's key press brings.
  QTest::keyClick(table, Qt::Key_Backtab, Qt::ShiftModifier);
  QVERIFY(!inTable());
  QVERIFY(tabTo(table));
  // With Ctrl the table has to be left from whatever cell is current. In the measurement grid a
  // plain Tab would go on to the next cell first.
  QTest::keyClick(table, Qt::Key_Tab, Qt::ControlModifier);
  QVERIFY(!inTable());
  QVERIFY(tabTo(table));
  QTest::keyClick(table, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
  QVERIFY(!inTable());
  w->fileCommands().closeResults();
}

void AccessibilityTest::everyResultReachableByTab()
{
  auto w = openWindow();
  QWidget* results = openResults(*w);
  QVERIFY(results);
  QSet<QString> reached;
  child(*results, "C_RESULTS_FORMULA")->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 20; ++i) {
    // The name is noted before the key is sent, so the control the round starts from is counted as
    // well. Twenty presses are more than the stops looked for, and going round twice does no harm
    // to a set.
    reached.insert(QApplication::focusWidget()->objectName());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  for (const char* name : { "C_RESULTS_TABLE",
                            "C_RESULTS_MEAN",
                            "C_RESULTS_UNCERTAINTY",
                            "C_RESULTS_NOTES",
                            "C_RESULTS_CHART",
                            "C_RESULTS_CLOSE" })
    QVERIFY2(reached.contains(QLatin1String(name)), name);
  // A result reached by Tab can be selected and copied from the keyboard.
  auto* mean = child<QLabel>(*results, "C_RESULTS_MEAN");
  QVERIFY(tabTo(mean));
  QTest::keyClick(mean, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(mean, Qt::Key_C, Qt::ControlModifier);
  QVERIFY(!QGuiApplication::clipboard()->text().isEmpty());
  // The beginning is enough to show that the label's own text was copied, and it leaves open how
  // the copy treats what follows, line breaks for one.
  QVERIFY(mean->text().startsWith(QGuiApplication::clipboard()->text().left(10)));
  w->fileCommands().closeResults();
}

void AccessibilityTest::runKeepsTheFocus()
{
  auto w = openWindow();
  auto* dialog = qobject_cast<CutoffDialog*>(openCutoff(*w));
  QVERIFY(dialog);
  // Sweeps long enough to be still running when the key has been handled.
  child<QSpinBox>(*dialog, "C_CUTOFF_N")->setValue(1000);
  child<QLineEdit>(*dialog, "C_CUTOFF_VOLTAGES")->setText(QStringLiteral("4; 6"));
  for (const char* name : { "C_CUTOFF_RUN", "C_CUTOFF_SERIES" }) {
    auto* button = child<QPushButton>(*dialog, name);
    QVERIFY(tabTo(button));
    // A fresh spy for each button, so that the wait below is for the sweep this button has
    // started.
    QSignalSpy ended(dialog, &CutoffDialog::sweepEnded);
    QTest::keyClick(button, Qt::Key_Space);
    QVERIFY(dialog->isRunning());
    // While it runs the one thing to do is to stop it.
    QCOMPARE(QApplication::focusWidget(), child(*dialog, "C_CUTOFF_CANCEL"));
    QVERIFY(ended.wait(60000));
    // The dialog may still count as running for a moment after its signal. The focus is looked at
    // only once that is over, because it goes back to the button when the sweep is done.
    QTRY_VERIFY(!dialog->isRunning());
    QCOMPARE(QApplication::focusWidget(), button);
  }
  // Stopped with "Прервать", the focus goes back too.
  auto* run = child<QPushButton>(*dialog, "C_CUTOFF_RUN");
  // Ten times the electrons of the sweeps above, so that the sweep is still going when the second
  // Space arrives. If it ended first, that key would start a new one.
  child<QSpinBox>(*dialog, "C_CUTOFF_N")->setValue(10000);
  QVERIFY(tabTo(run));
  QTest::keyClick(run, Qt::Key_Space);
  // Goes to the cancel button, which has taken the focus as checked in the loop above. The checks
  // below do not wait: the sweep must be over and the focus back as soon as the key has been
  // handled.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QVERIFY(!dialog->isRunning());
  QCOMPARE(QApplication::focusWidget(), run);
  dialog->close();
}

void AccessibilityTest::focusFrameStandsOut_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("window");
  QTest::addColumn<int>("page"); // of the main window; 2 for its settings page
  // An empty window name stands for the main window. The rows for the results window leave the
  // page at 0, since openResults opens what they need.
  QTest::newRow("page tab") << "C_TAB"
                            << "" << 0;
  QTest::newRow("control page tab") << "C_PAGE"
                                    << "" << 0;
  QTest::newRow("flat tool button") << "T_PANEL"
                                    << "" << 0;
  QTest::newRow("button") << "C_START"
                          << "" << 0;
  QTest::newRow("slider") << "C_BARB"
                          << "" << 0;
  QTest::newRow("check box") << "C_FLOOR"
                             << "" << 2;
  QTest::newRow("chart") << "C_CHART"
                         << "" << 1;
  QTest::newRow("results cell") << "C_RESULTS_TABLE"
                                << "RESULTS_WINDOW" << 0;
  QTest::newRow("result text") << "C_RESULTS_MEAN"
                               << "RESULTS_WINDOW" << 0;
}

void AccessibilityTest::focusFrameStandsOut()
{
  QFETCH(QString, name);
  QFETCH(QString, window);
  QFETCH(int, page);
  auto w = openWindow();
  // A control in a hidden tool bar could not take the focus by Tab, so the bar is shown whatever
  // the window's default is.
  child(*w, "C_TOOLBAR")->show();
  if (page == 1)
    w->T_GRAPHClick();
  if (page == 2)
    child<QTabWidget>(*w, "C_PAGE")->setCurrentIndex(2);
  QWidget* top = window.isEmpty() ? w.get() : openResults(*w);
  QVERIFY(top);
  QWidget* control = child(*top, qPrintable(name));
  // The names in the rows belong to containers. The focus and its frame are on the tab bar inside,
  // so that is the widget to photograph and to reach.
  if (auto* tabs = qobject_cast<TabControl*>(control))
    control = tabs->bar();
  if (auto* pages = qobject_cast<QTabWidget*>(control))
    control = pages->tabBar();
  // C_START has the focus as soon as the window opens. Without this the first picture would
  // already hold the frame, tabTo would return at once, and the two pictures would be the same.
  control->clearFocus();
  const QImage before = control->grab().toImage();
  QVERIFY(tabTo(control));
  const QImage after = control->grab().toImage();
  const int pixels = framePixels(before, after);
  // A frame round the control, its tab or its cell: at least a ring of a 20-pixel square.
  QVERIFY2(pixels >= 80, qPrintable(QString::number(pixels)));
  w->fileCommands().closeResults();
}

void AccessibilityTest::designFontFollowsTheDesktop_data()
{
  QTest::addColumn<int>("desktopPixels");
  QTest::addColumn<int>("designPixels");
  // The rows fit a design of 11 pixels for a desktop font of 12, scaled in proportion and rounded:
  // 19 × 11 / 12 is 17.4, so 17, and 24 gives 22. A desktop font of 8 would give 7.3, but the
  // design does not go below its 11.
  QTest::newRow("small desktop font") << 8 << 11;
  QTest::newRow("usual desktop font") << 12 << 11;
  QTest::newRow("large desktop font") << 19 << 17;
  QTest::newRow("double") << 24 << 22;
}

void AccessibilityTest::designFontFollowsTheDesktop()
{
  QFETCH(int, desktopPixels);
  QFETCH(int, designPixels);
  const QFont desktop = QApplication::font();
  QFont font = desktop;
  font.setPixelSize(desktopPixels);
  QApplication::setFont(font);
  auto w = openWindow();
  // Put back before the first check, because a failed check returns at once and would leave the
  // altered font to the tests that follow. The window has to keep the size it took while opening.
  QApplication::setFont(desktop);
  QCOMPARE(w->font().family(), QStringLiteral("Tahoma"));
  QCOMPARE(w->font().pixelSize(), designPixels);
  // QFontInfo tells the font really used for drawing, and a child is asked to make sure the size
  // has been passed down from the window.
  QCOMPARE(QFontInfo(child(*w, "C_START")->font()).pixelSize(), designPixels);
}

void AccessibilityTest::windowsFitTheScreen()
{
  auto w = openWindow();
  const QRect screen = w->screen()->availableGeometry();
  // Checks both directions: whatever Tab stops at can be seen, and whatever ought to take Tab is
  // stopped at. A failed check returns from this lambda only, so the remaining windows are still
  // walked.
  const auto walk = [&screen](QWidget* top, const char* what) {
    QVERIFY2(
      screen.contains(top->frameGeometry()),
      qPrintable(QStringLiteral("%1 %2x%3%4%5 (at least %6x%7) in %8x%9")
                   .arg(what)
                   .arg(top->frameGeometry().width())
                   .arg(top->frameGeometry().height())
                   .arg(top->frameGeometry().x() < 0 ? "" : "+")
                   .arg(top->frameGeometry().x())
                   .arg(top->minimumSizeHint().width())
                   .arg(top->minimumSizeHint().height())
                   .arg(screen.width())
                   .arg(screen.height())));
    QSet<QWidget*> reached;
    for (int i = 0; i < 150; ++i) {
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus && top->isAncestorOf(focus));
      // Checked at every stop, so an area that scrolls has to follow the focus by itself. Nothing
      // here scrolls it.
      QVERIFY2(inSight(focus),
               qPrintable(QString(what) + ": " + focus->objectName() + " " +
                          QString::asprintf("%d,%d %dx%d",
                                            focus->mapToGlobal(QPoint(0, 0)).x(),
                                            focus->mapToGlobal(QPoint(0, 0)).y(),
                                            focus->width(),
                                            focus->height())));
      reached.insert(focus);
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    for (QWidget* control : top->findChildren<QWidget*>()) {
      // Left out are controls that cannot take Tab now (hidden, disabled or without the Tab bit in
      // their focus policy), those that pass the focus on to a proxy, which is reached in their
      // place, and the helpers Qt makes inside its own widgets under names beginning with qt_.
      if (!control->isVisibleTo(top) || !control->isEnabled() || !control->isVisible() ||
          !(control->focusPolicy() & Qt::TabFocus) || control->focusProxy() ||
          control->objectName().startsWith(QLatin1String("qt_")))
        continue;
      QVERIFY2(reached.contains(control),
               qPrintable(QString(what) + ": " + control->objectName() + " " +
                          control->metaObject()->className()));
    }
  };
  walk(w.get(), "3D page");
  w->T_GRAPHClick();
  walk(w.get(), "graphs page");
  QWidget* results = openResults(*w);
  QVERIFY(results);
  walk(results, "results");
  w->fileCommands().closeResults();
  QWidget* cutoff = openCutoff(*w);
  QVERIFY2(cutoff,
           qPrintable(QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                   : QString("none")));
  // openCutoff unchecks this group, and a checkable group box disables what is inside while it is
  // unchecked. Checked again, its controls become part of the walk.
  child<QGroupBox>(*cutoff, "C_CUTOFF_REAL")->setChecked(true);
  walk(cutoff, "cut-off");
  cutoff->close();
}

void AccessibilityTest::namesSaidOnce()
{
  auto w = openWindow();
  // The combo box of the cut-off window is called what its label says.
  QWidget* cutoff = openCutoff(*w);
  QVERIFY(cutoff);
  // (On Linux Qt gives a combo box its value as name and its label as a relation.)
  auto* axis = child<QComboBox>(*cutoff, "C_CUTOFF_AXIS");
  QStringList labels;
  for (const auto& [label, relation] : accessible(axis)->relations(QAccessible::Label))
    labels << label->text(QAccessible::Name);
  QVERIFY2(labels.contains(QStringLiteral("Ось графика:")), qPrintable(labels.join('|')));
  // The name set on the box has no colon, unlike the label on the screen. Its value is a separate
  // text and must be the choice shown.
  QCOMPARE(axis->accessibleName(), QStringLiteral("Ось графика"));
  QCOMPARE(accessible(axis)->text(QAccessible::Value), axis->currentText());
  cutoff->close();

  // The remarks say their heading once.
  QWidget* results = openResults(*w);
  QVERIFY(results);
  const QString notes = accessible(child(*results, "C_RESULTS_NOTES"))->text(QAccessible::Name);
  QVERIFY2(notes.startsWith(QStringLiteral("Замечания")), qPrintable(notes));
  // Counts the stem without its ending, so that the heading repeated in another grammatical form
  // would be found too.
  QCOMPARE(notes.count(QStringLiteral("Замечани")), 1);
  w->fileCommands().closeResults();

  // The chart's points in words, to the six digits of the chart's own numbers.
  w->measurementTable().mainCells.setText(MeasurementTable::bCell(1, 2), QStringLiteral("1,2345"));
  w->T_GRAPHClick();
  child<QPushButton>(*w, "C_GRAPH")->click();
  const QString points = accessible(*w, "C_CHART")->text(QAccessible::Description);
  QVERIFY2(points.contains(QStringLiteral("Bкр в квадрате 2,56 миллитесла в квадрате, Ua 1,13 В")),
           qPrintable(points));
  QVERIFY2(points.contains(QStringLiteral("Bкр в квадрате 1,52399 миллитесла в квадрате")),
           qPrintable(points));

  // Every control of the tool bar has a name, whether the bar shows it or not.
  QAccessibleInterface* bar = accessible(*w, "C_TOOLBAR");
  for (int i = 0; i < bar->childCount(); ++i) {
    QAccessibleInterface* control = bar->child(i);
    // Separators have nothing to say and are passed over. Either the role or the class of the
    // object behind the interface is enough to recognise one, and that object may be null, hence
    // the test before inherits.
    if (control->role() == QAccessible::Separator ||
        (control->object() && control->object()->inherits("QToolBarSeparator")))
      continue;
    QVERIFY2(!control->text(QAccessible::Name).trimmed().isEmpty(),
             qPrintable(QString::number(control->role(), 16) + " " +
                        (control->object() ? control->object()->objectName() +
                                               control->object()->metaObject()->className()
                                           : QString())));
  }
}

int main(int argc, char* argv[])
{
  return runWindowTest<AccessibilityTest>(argc, argv);
}

#include "tst_accessibility.moc"
