// SPDX-License-Identifier: MIT
// The window as a screen reader or an automation tool sees it: through QAccessible only.
#include "model/criticalfield.h"
#include "model/electron.h"
#include "model/experiment.h"
#include "scene/glpanelwindow.h"
#include "tests/ui/windowfixture.h"
#include "ui/help.h"
#include "ui/tabcontrol.h"
#include "ui/viewdescription.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>

#include <memory>

using Probe = bool (*)(TSDIAppForm&);
Q_DECLARE_METATYPE(Probe)
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

QAccessibleInterface* accessible(QObject* object)
{
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  if (!iface)
    qFatal("no accessible interface for %s", qPrintable(object->objectName()));
  return iface;
}

QAccessibleInterface* accessible(TSDIAppForm& w, const char* name)
{
  return accessible(child<QObject>(w, name));
}

// Presses or toggles as a screen reader does, through the action interface.
void doAction(QAccessibleInterface* iface, const QString& action)
{
  QAccessibleActionInterface* actions = iface->actionInterface();
  QVERIFY(actions);
  QVERIFY2(actions->actionNames().contains(action), qPrintable(actions->actionNames().join(',')));
  actions->doAction(action);
}

// The tabs a screen reader lists: visible children in the tab role.
QStringList tabNames(QAccessibleInterface* iface)
{
  QStringList names;
  for (int i = 0; i < iface->childCount(); ++i)
    if (QAccessibleInterface* c = iface->child(i);
        c && c->role() == QAccessible::PageTab && !c->state().invisible)
      names << c->text(QAccessible::Name);
  return names;
}

// Tab until `target` has the focus, as a keyboard user must be able to.
bool tabTo(QWidget* target)
{
  for (int i = 0; i < 120 && QApplication::focusWidget() != target; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  return QApplication::focusWidget() == target;
}

// Steps the model's electron until its flight is decided, as frames of a run would.
void flyUntilDecided(Experiment& experiment)
{
  for (int i = 0; i < 200000 && !experiment.electron->beyondAnode() &&
                  experiment.electron->cathodeReturns == 0;
       ++i)
    experiment.electron->step();
}

} // namespace

class AccessibilityTest : public QObject
{
  Q_OBJECT

private slots:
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
  void viewsAreNamedAndDescribed();
  void wholeLabByKeyboard();
};

void AccessibilityTest::everyControlHasRoleAndName_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QAccessible::Role>("role");
  const auto add = [](const char* name, QAccessible::Role role) {
    QTest::newRow(name) << QString::fromLatin1(name) << role;
  };
  for (const char* b : { "C_START", "C_EXIT", "C_GRAPH", "C_CLEAR", "C_11", "C_22", "C_33" })
    add(b, QAccessible::Button);
  add("C_STOP", QAccessible::Button); // disabled, still named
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
    add(s, QAccessible::Slider);
  for (const char* e :
       { "C_EDITRK", "C_EDITRA", "C_EDITUA", "C_EDITB", "C_EDITE", "C_EDIT_AMB_0", "C_EDIT_POS_2" })
    add(e, QAccessible::EditableText);
  for (const char* c : { "C_FOG", "C_ARROWS", "C_ARROWB", "C_TRACK", "C_FLOOR" })
    add(c, QAccessible::CheckBox);
  for (const char* t : { "T_PANEL", "T_STATUSBAR", "T_3DMODEL", "T_GRAPH" })
    add(t, QAccessible::CheckBox);
  add("ToolButton3", QAccessible::Button);
  for (const char* g : { "C_GRID", "C_GRID1", "C_GRID2" })
    add(g, QAccessible::Table);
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
  QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(name));
}

void AccessibilityTest::fillButtonsNamedBySeries()
{
  auto w = openWindow();
  QSet<QString> names;
  for (int series = 1; series <= 3; ++series)
    for (int measurement = 1; measurement <= 3; ++measurement) {
      const QByteArray objectName =
        QStringLiteral("C_%1%2").arg(measurement).arg(series).toLatin1();
      const QString name = accessible(*w, objectName.constData())->text(QAccessible::Name);
      QVERIFY2(name.contains(QString::number(series)), qPrintable(name));
      names.insert(name);
    }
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
  QCOMPARE(effect(*w), before);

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
  const QString shown = edit->text();
  QAccessibleInterface* iface = accessible(edit);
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
  QCOMPARE(text->text(0, text->characterCount()), shown);
}

void AccessibilityTest::readOnlyFieldTakesClickFocusOnly()
{
  auto w = openWindow();
  auto* edit = child<QLineEdit>(*w, "C_EDITB");
  // A fill after a refused write records what the model holds.
  accessible(edit)->setText(QAccessible::Value, QStringLiteral("7,77"));
  QTest::mouseClick(child<QPushButton>(*w, "C_11"), Qt::LeftButton);
  QCOMPARE(w->measurementTable().mainCells.text(8), QStringLiteral("1,6"));

  QTest::mouseClick(edit, Qt::LeftButton);
  QVERIFY(edit->hasFocus());
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1,6"));

  // Tab goes round the whole window without stopping at a value field.
  child<QWidget>(*w, "C_START")->setFocus();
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
    QAccessibleInterface* tab = tabs->child(i);
    if (tab->actionInterface() &&
        tab->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
      tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(pages->currentWidget(), child(*w, "C_TAB_PARAMS"));
  }

  w->T_3DMODELClick();
  tabs = accessible(pages->tabBar());
  QCOMPARE(tabNames(tabs).size(), 3);
  QVERIFY(!accessible(*w, "C_TAB_LIGHT")->state().invisible || !pages->currentIndex());
}

void AccessibilityTest::tableCellsSayWhereAndWhat()
{
  auto w = openWindow();
  QAccessibleTableInterface* table = accessible(*w, "C_GRID")->tableInterface();
  QVERIFY(table);
  // Row 3 is series 2's B; column 2 its second measurement.
  QAccessibleInterface* cell = table->cellAt(3, 2);
  QVERIFY(cell);
  const QString empty = cell->text(QAccessible::Name);
  QVERIFY2(empty.contains(QStringLiteral("Bкр")) && empty.contains(QStringLiteral("ряд 2")) &&
             empty.contains(QStringLiteral("измерение 2")) &&
             empty.contains(QStringLiteral("пусто")),
           qPrintable(empty));

  doAction(accessible(*w, "C_22"), QAccessibleActionInterface::pressAction());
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
    QVERIFY2(!name.contains(QStringLiteral("   ")) && name != QStringLiteral("-3"),
             qPrintable(name));
    // Nothing cut off: every label has the room its text needs.
    QVERIFY2(label->width() >= label->sizeHint().width() &&
               label->height() >= label->sizeHint().height(),
             qPrintable(name));
    units << name;
  }
  QCOMPARE(units.count(QStringLiteral("миллиметры")), 2);
  QCOMPARE(units.count(QStringLiteral("миллитесла")), 1);
  QVERIFY(
    accessible(*w, "C_EDITB")->text(QAccessible::Name).contains(QStringLiteral("миллитесла")));

  for (const char* page : { "C_TAB_PARAMS", "C_TAB_LIGHT", "C_TAB_SETTINGS" })
    for (QFrame* frame : child(*w, page)->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
      QVERIFY2(!accessible(frame)->text(QAccessible::Name).isEmpty(), page);

  w->APP_EVENTSHint(QStringLiteral("Изменение магнитной индукции"));
  QCOMPARE(accessible(*w, "C_STATUSBAR")->text(QAccessible::Description),
           QStringLiteral("Изменение магнитной индукции"));
}

void AccessibilityTest::resultsTextsReadable()
{
  auto w = openWindow();
  w->fileCommands().I_FILE_RESULTSClick();
  QWidget* results = nullptr;
  QTRY_VERIFY((results = [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QLatin1String("RESULTS_WINDOW") && top->isVisible())
        return top;
    return static_cast<QWidget*>(nullptr);
  }()));
  for (const char* name : { "C_RESULTS_FORMULA", "C_RESULTS_MEAN", "C_RESULTS_NOTES" }) {
    auto* label = child<QLabel>(*results, name);
    QVERIFY(!label->text().isEmpty());
    QAccessibleInterface* iface = accessible(label);
    QVERIFY(iface->text(QAccessible::Name).endsWith(label->text()));
    QCOMPARE(iface->text(QAccessible::Value), label->text());
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), label->text());
  }
  w->fileCommands().closeResults();
}

void AccessibilityTest::helpIsADocument()
{
  auto w = openWindow();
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
  QVERIFY(!all.contains(QChar(0xFDD0)) && !all.contains(QChar(0xFDD1)));
  QVERIFY(!iface->text(QAccessible::Value).contains(QChar(0xFDD0)));
  browser->window()->close();
}

void AccessibilityTest::viewSaysReachedThenCameBack()
{
  Experiment experiment;
  const double critical = formulaCriticalInduction({ experiment.Ua, experiment.Ra, experiment.Rc },
                                                   modelChargeOverMass());
  QWidget view;
  ViewDescription description(experiment, &view, QStringLiteral("3D"));
  QSignalSpy announced(&description, &ViewDescription::outcomeAnnounced);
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
  QCOMPARE(announced.size(), 1);

  experiment.stop();
  experiment.B = 1.05 * critical;
  experiment.start(3);
  flyUntilDecided(experiment);
  description.refresh();
  QCOMPARE(description.outcome(), ViewDescription::Outcome::ReturnedToCathode);
  const QString said = view.accessibleDescription();
  QVERIFY2(said.contains(QStringLiteral("вернулся к катоду")), qPrintable(said));
  QVERIFY2(!said.contains(QStringLiteral("1,00 от Ra")), qPrintable(said));
  QCOMPARE(announced.size(), 2);
  QCOMPARE(announced.last().first().toString(), QStringLiteral("электрон вернулся к катоду"));
}

void AccessibilityTest::viewsAreNamedAndDescribed()
{
  auto w = openWindow();
  for (QWidget* panel : { child(*w, "C_MAINGL_PANEL"), child(*w, "C_GL_PANEL") }) {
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
  QCOMPARE(table->cellAt(1, 2)->text(QAccessible::Name),
           QStringLiteral("Bкр, ряд 1, измерение 2: 1,5"));
  QCOMPARE(table->cellAt(2, 2)->text(QAccessible::Name),
           QStringLiteral("Ua, ряд 1, измерение 2: 1,13"));

  // A value typed into the table: series 1, measurement 3 from the first value cell.
  QWidget* grid = child(*w, "C_GRID");
  QVERIFY(tabTo(grid));
  QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Right);
  // The first character opens the cell's editor, which takes the rest.
  for (const QChar c : QStringLiteral("1,7"))
    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(table->cellAt(1, 3)->text(QAccessible::Name),
           QStringLiteral("Bкр, ряд 1, измерение 3: 1,7"));

  QVERIFY(tabTo(child(*w, "C_GRAPH")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
}

int main(int argc, char* argv[])
{
  return runWindowTest<AccessibilityTest>(argc, argv);
}

#include "tst_accessibility.moc"
