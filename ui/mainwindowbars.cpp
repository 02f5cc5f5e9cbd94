// SPDX-License-Identifier: MIT
// The main window's menu, tool bar and status bar: how they are built and the commands that
// show and hide the bars and the control panel.
#include "ui/sdimain.h"

#include "measure/tablepanel.h"
#include "ui/assets.h"
#include "ui/filecommands.h"
#include "ui/menuaccessibility.h"
#include "widgets/hints.h"

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

namespace {

// The tool images by index: the tube, a disc seen from the axis, the control panel, the status
// bar, a question mark.
QIcon toolImage(int index)
{
  static const char* files[] = {
    "icons/tube.png", "icons/disc.png", "icons/panel.png", "icons/statusbar.png", "icons/help.png"
  };
  const QString path = findAsset(QString::fromLatin1(files[index]));
  return path.isEmpty() ? QIcon() : QIcon(path);
}

QAction* makeAction(QMenu* menu,
                    const char* name,
                    const QString& caption,
                    const QString& hint,
                    int image = -1)
{
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  action->setProperty("hint", hint);
  if (image >= 0)
    action->setIcon(toolImage(image));
  return action;
}

} // namespace

void TSDIAppForm::buildMenu()
{
  C_MENU = menuBar();
  C_MENU->setObjectName("C_MENU");
  C_MENU->setAccessibleName(tr("Главное меню"));
  QMenu* file = C_MENU->addMenu(tr("&Файл"));
  file->setObjectName("FILE");
  file->menuAction()->setProperty("hint", tr("Файл"));
  QAction* I_FILE_OPEN_WORK = makeAction(
    file, "I_FILE_OPEN_WORK", tr("Открыть работу..."), tr("Файл|Открыть сохранённую работу"));
  I_FILE_OPEN_WORK->setShortcut(QKeySequence::Open);
  QAction* I_FILE_SAVE_WORK = makeAction(
    file, "I_FILE_SAVE_WORK", tr("Сохранить работу"), tr("Файл|Сохранить таблицу и настройки"));
  I_FILE_SAVE_WORK->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  QAction* I_FILE_SAVE_WORK_AS = makeAction(file,
                                            "I_FILE_SAVE_WORK_AS",
                                            tr("Сохранить работу как..."),
                                            tr("Файл|Сохранить таблицу и настройки в другой файл"));
  I_FILE_SAVE_WORK_AS->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  QAction* I_FILE_ASSIGNMENT =
    makeAction(file,
               "I_FILE_ASSIGNMENT",
               tr("Задание..."),
               tr("Файл|Вариант установки по ключу курса, фамилии и группе"));
  connect(
    I_FILE_ASSIGNMENT, &QAction::triggered, m_fileCommands, &FileCommands::I_FILE_ASSIGNMENTClick);
  QAction* I_FILE_CHECK_DESK =
    makeAction(file,
               "I_FILE_CHECK_DESK",
               tr("Проверка работ..."),
               tr("Файл|Проверить сданные работы группы по ключу курса"));
  connect(
    I_FILE_CHECK_DESK, &QAction::triggered, m_fileCommands, &FileCommands::I_FILE_CHECK_DESKClick);
  file->addSeparator();
  I_FILE_RESULTS = makeAction(file,
                              "I_FILE_RESULTS",
                              tr("Результаты измерений..."),
                              tr("Файл|Удельный заряд электрона по измерениям таблицы"));
  file->addSeparator();
  I_FILE_SAVE_TABLE = makeAction(file,
                                 "I_FILE_SAVE_TABLE",
                                 tr("Сохранить таблицу..."),
                                 tr("Файл|Сохранить таблицу измерений в файл CSV"));
  I_FILE_SAVE_CHART = makeAction(file,
                                 "I_FILE_SAVE_CHART",
                                 tr("Сохранить график..."),
                                 tr("Файл|Сохранить график Ua(Bкр2) в файл PNG"));
  I_FILE_SAVE_SNAPSHOT = makeAction(file,
                                    "I_FILE_SAVE_SNAPSHOT",
                                    tr("Сохранить снимок..."),
                                    tr("Файл|Сохранить изображение окна модели в файл PNG"));
  QAction* I_FILE_SAVE_REPORT = makeAction(
    file, "I_FILE_SAVE_REPORT", tr("Сохранить отчёт..."), tr("Файл|Сохранить отчёт в файл PDF"));
  QAction* I_FILE_PRINT =
    makeAction(file, "I_FILE_PRINT", tr("Печать..."), tr("Файл|Напечатать отчёт"));
  I_FILE_PRINT->setShortcut(QKeySequence::Print);
  file->addSeparator();
  I_FILE_EXIT = makeAction(file, "I_FILE_EXIT", tr("&Выход"), tr("Файл|Выход"));
  FileCommands* commands = m_fileCommands;
  connect(I_FILE_RESULTS, &QAction::triggered, commands, &FileCommands::I_FILE_RESULTSClick);
  connect(I_FILE_SAVE_TABLE, &QAction::triggered, commands, &FileCommands::I_FILE_SAVE_TABLEClick);
  connect(I_FILE_SAVE_CHART, &QAction::triggered, commands, &FileCommands::I_FILE_SAVE_CHARTClick);
  connect(
    I_FILE_SAVE_SNAPSHOT, &QAction::triggered, commands, &FileCommands::I_FILE_SAVE_SNAPSHOTClick);
  connect(I_FILE_EXIT, &QAction::triggered, this, &TSDIAppForm::I_FILE_EXITClick);
  connect(I_FILE_OPEN_WORK, &QAction::triggered, commands, &FileCommands::I_FILE_OPEN_WORKClick);
  connect(I_FILE_SAVE_WORK, &QAction::triggered, commands, &FileCommands::I_FILE_SAVE_WORKClick);
  connect(
    I_FILE_SAVE_WORK_AS, &QAction::triggered, commands, &FileCommands::I_FILE_SAVE_WORK_ASClick);
  connect(
    I_FILE_SAVE_REPORT, &QAction::triggered, commands, &FileCommands::I_FILE_SAVE_REPORTClick);
  connect(I_FILE_PRINT, &QAction::triggered, commands, &FileCommands::I_FILE_PRINTClick);

  // Alt+Р: Alt+П stays with "&Помощь".
  QMenu* edit = C_MENU->addMenu(tr("П&равка"));
  edit->setObjectName("EDIT");
  edit->menuAction()->setProperty("hint", tr("Правка"));
  QUndoStack* undo = C_BOTTOM_PANEL->undoStack();
  QAction* I_EDIT_UNDO = makeAction(edit, "I_EDIT_UNDO", tr("Отменить"), tr("Правка|Отменить"));
  I_EDIT_UNDO->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  QAction* I_EDIT_REDO = makeAction(edit, "I_EDIT_REDO", tr("Повторить"), tr("Правка|Повторить"));
  I_EDIT_REDO->setShortcuts(
    { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y) });
  I_EDIT_UNDO->setEnabled(undo->canUndo());
  I_EDIT_REDO->setEnabled(undo->canRedo());
  connect(undo, &QUndoStack::canUndoChanged, I_EDIT_UNDO, &QAction::setEnabled);
  connect(undo, &QUndoStack::canRedoChanged, I_EDIT_REDO, &QAction::setEnabled);
  connect(I_EDIT_UNDO, &QAction::triggered, undo, &QUndoStack::undo);
  connect(I_EDIT_REDO, &QAction::triggered, undo, &QUndoStack::redo);

  QMenu* options = C_MENU->addMenu(tr("&Опции"));
  options->setObjectName("OPTIONS");
  options->menuAction()->setProperty("hint", tr("Опции"));
  I_OPTIONS_PANEL = makeAction(
    options, "I_OPTIONS_PANEL", tr("&Панель управления"), tr("Опции|Панель управления"), 2);
  I_OPTIONS_TOOLBAR = makeAction(
    options, "I_OPTIONS_TOOLBAR", tr("Панель &инструментов"), tr("Опции|Панель инструментов"));
  I_OPTIONS_STATUSBAR = makeAction(
    options, "I_OPTIONS_STATUSBAR", tr("&Строка состояния"), tr("Опции|Строка состояния"), 3);
  options->addSeparator();
  I_OPTIONS_CUTOFF =
    makeAction(options,
               "I_OPTIONS_CUTOFF",
               tr("Сбросовая характеристика..."),
               tr("Опции|Анодный ток в зависимости от B при тепловых скоростях электронов"));
  connect(I_OPTIONS_CUTOFF, &QAction::triggered, this, &TSDIAppForm::I_OPTIONS_CUTOFFClick);
  for (QAction* a : { I_OPTIONS_PANEL, I_OPTIONS_TOOLBAR, I_OPTIONS_STATUSBAR })
    a->setCheckable(true);
  I_OPTIONS_PANEL->setChecked(true);
  connect(I_OPTIONS_PANEL, &QAction::triggered, this, &TSDIAppForm::I_OPTIONS_PANELClick);
  connect(I_OPTIONS_TOOLBAR, &QAction::triggered, this, &TSDIAppForm::I_OPTIONS_TOOLBARClick);
  connect(I_OPTIONS_STATUSBAR, &QAction::triggered, this, &TSDIAppForm::I_OPTIONS_STATUSBARClick);

  QMenu* help = C_MENU->addMenu(tr("&Помощь"));
  help->setObjectName("HELP");
  help->menuAction()->setProperty("hint", tr("Помощь"));
  I_HELP_HELP = makeAction(help, "I_HELP_HELP", tr("Справка..."), tr("Справка"), 4);
  I_HELP_ABOUT = makeAction(help, "I_HELP_ABOUT", tr("&О программе..."), tr("Помощь|О программе"));
  connect(I_HELP_HELP, &QAction::triggered, this, &TSDIAppForm::I_HELP_HELPClick);
  connect(I_HELP_ABOUT, &QAction::triggered, this, &TSDIAppForm::I_HELP_ABOUTClick);

  // F10 opens the menu bar, as on the desktops the lab PCs run.
  auto* menuKey = new QAction(this);
  menuKey->setObjectName("I_MENU_KEY");
  menuKey->setShortcut(QKeySequence(Qt::Key_F10));
  menuKey->setShortcutContext(Qt::WindowShortcut);
  addAction(menuKey);
  connect(menuKey, &QAction::triggered, this, [this] {
    if (C_MENU->actions().isEmpty())
      return;
    QAction* first = C_MENU->actions().front();
    C_MENU->setActiveAction(first);
    // On its first item, as Alt with a letter opens it: a screen reader says where the keys are.
    if (QMenu* menu = first->menu())
      for (QAction* item : menu->actions())
        if (!item->isSeparator() && item->isVisible()) {
          menu->setActiveAction(item);
          break;
        }
  });

  for (QMenu* menu : C_MENU->findChildren<QMenu*>())
    speakItemOnShow(menu);

  // A highlighted menu item, or a menu title, puts its hint in the status bar.
  for (QMenu* menu : { file, options, help })
    connect(menu, &QMenu::hovered, this, [this](QAction* a) {
      APP_EVENTSHint(a->property("hint").toString());
    });
  connect(C_MENU, &QMenuBar::hovered, this, [this](QAction* a) {
    APP_EVENTSHint(a->property("hint").toString());
  });
}

void TSDIAppForm::buildToolBar()
{
  C_TOOLBAR = new QToolBar(this);
  C_TOOLBAR->setObjectName("C_TOOLBAR");
  C_TOOLBAR->setMovable(false);
  C_TOOLBAR->setFloatable(false);
  C_TOOLBAR->setFixedHeight(30);
  C_TOOLBAR->setIconSize(QSize(16, 16));
  C_TOOLBAR->setContentsMargins(5, 0, 0, 0);
  C_TOOLBAR->toggleViewAction()->setVisible(false);
  C_TOOLBAR->setAccessibleName(tr("Панель инструментов"));
  // The bar's own button for what does not fit is a check box a screen reader would leave unnamed.
  if (auto* more = C_TOOLBAR->findChild<QToolButton*>("qt_toolbar_ext_button"))
    more->setAccessibleName(tr("Другие кнопки"));
  setContextMenuPolicy(Qt::NoContextMenu); // the bars are switched from the menu only
  addToolBar(Qt::TopToolBarArea, C_TOOLBAR);

  auto button =
    [this](
      const char* name, const QString& caption, const QString& hint, int image, bool checkable) {
      auto* b = new QToolButton(C_TOOLBAR);
      b->setObjectName(name);
      // Captions are never shown on the bar; a mnemonic there would take Alt+letter from the menu.
      b->setText(QString(caption).remove('&'));
      b->setIcon(toolImage(image));
      b->setAutoRaise(true);
      b->setCheckable(checkable);
      b->setToolTip(shortHint(hint));
      b->setAccessibleName(QString(caption).remove('&'));
      setHint(b, hint);
      C_TOOLBAR->addWidget(b);
      return b;
    };
  T_PANEL = button("T_PANEL", tr("&Панель"), tr("Панель управления"), 2, true);
  T_STATUSBAR = button("T_STATUSBAR", tr("&Строка состояния"), tr("Строка состояния"), 3, true);
  // The sound switch's hint and mark come from the switch itself, bound by the window.
  T_SOUND = button("T_SOUND", tr("Звук"), tr("Звук"), 0, true);
  // The style's speaker images come from the icon theme, a lookup of milliseconds that the
  // first frame would wait for; the bar is hidden at start, so they are made when it first shows.
  connect(C_TOOLBAR, &QToolBar::visibilityChanged, T_SOUND, [this](bool visible) {
    if (!visible || m_soundIconSet)
      return;
    m_soundIconSet = true;
    QIcon sound = style()->standardIcon(QStyle::SP_MediaVolumeMuted);
    sound.addPixmap(style()->standardPixmap(QStyle::SP_MediaVolume), QIcon::Normal, QIcon::On);
    T_SOUND->setIcon(sound);
  });
  C_TOOLBAR->addSeparator();
  T_3DMODEL = button("T_3DMODEL", tr("3D Модель"), tr("3D Модель"), 0, true);
  T_GRAPH = button("T_GRAPH", tr("Графики и Таблица"), tr("Графики и Таблица"), 1, true);
  C_TOOLBAR->addSeparator();
  ToolButton3 = button("ToolButton3", tr("Справка..."), tr("Справка"), 4, false);
  T_PANEL->setChecked(true);
  T_3DMODEL->setChecked(true);
  // One of the two page buttons is always down: a press on the pressed one keeps it down.
  T_3DMODEL->setAutoExclusive(true);
  T_GRAPH->setAutoExclusive(true);

  // On toggled, not clicked: an accessibility toggle changes the mark without a click. The
  // handlers act only when the mark and what it stands for disagree.
  connect(T_PANEL, &QToolButton::toggled, this, [this](bool on) {
    if (on == C_LEFT_PANEL->isHidden())
      T_PANELClick();
  });
  connect(T_STATUSBAR, &QToolButton::toggled, this, [this](bool on) {
    if (on == C_STATUSBAR->isHidden())
      T_STATUSBARClick();
  });
  connect(T_3DMODEL, &QToolButton::toggled, this, [this](bool on) {
    if (on && currentPage() != 0)
      T_3DMODELClick();
  });
  connect(T_GRAPH, &QToolButton::toggled, this, [this](bool on) {
    if (on && currentPage() != 1)
      T_GRAPHClick();
  });
  connect(ToolButton3, &QToolButton::clicked, I_HELP_HELP, &QAction::trigger);

  C_STATUSBAR = statusBar();
  C_STATUSBAR->setObjectName("C_STATUSBAR");
  C_STATUSBAR->setFixedHeight(19);
  C_STATUSBAR->setSizeGripEnabled(false);
  C_STATUSBAR->setAccessibleName(tr("Строка состояния"));
}

void TSDIAppForm::keepFocusOnScreen()
{
  // A command from the menu hides the panel while the menu still holds the keyboard, so the
  // toolkit does not move the focus on: it would stay on a hidden control, and Tab say nothing.
  const QWidget* focus = focusWidget();
  if (focus && focus->isVisible())
    return;
  focusNextPrevChild(true);
  focus = focusWidget();
  if (!focus || !focus->isVisible())
    setFocus(Qt::OtherFocusReason);
}

void TSDIAppForm::I_OPTIONS_PANELClick()
{
  if (C_LEFT_PANEL->isVisible()) {
    T_PANEL->setChecked(false);
    C_LEFT_PANEL->hide();
    keepFocusOnScreen();
  } else {
    T_PANEL->setChecked(true);
    C_LEFT_PANEL->show();
  }
  FormResize();
}

void TSDIAppForm::T_PANELClick()
{
  if (!C_LEFT_PANEL->isHidden()) {
    T_PANEL->setChecked(false);
    I_OPTIONS_PANEL->setChecked(false);
    C_LEFT_PANEL->hide();
    keepFocusOnScreen();
  } else {
    T_PANEL->setChecked(true);
    I_OPTIONS_PANEL->setChecked(true);
    C_LEFT_PANEL->show();
  }
  FormResize();
}

void TSDIAppForm::I_OPTIONS_TOOLBARClick()
{
  C_TOOLBAR->setVisible(!C_TOOLBAR->isVisible());
  FormResize();
}

void TSDIAppForm::I_OPTIONS_STATUSBARClick()
{
  if (C_STATUSBAR->isVisible()) {
    T_STATUSBAR->setChecked(false);
    C_STATUSBAR->hide();
  } else {
    T_STATUSBAR->setChecked(true);
    C_STATUSBAR->show();
  }
  FormResize();
}

void TSDIAppForm::T_STATUSBARClick()
{
  if (!C_STATUSBAR->isHidden()) {
    T_STATUSBAR->setChecked(false);
    I_OPTIONS_STATUSBAR->setChecked(false);
    C_STATUSBAR->hide();
  } else {
    T_STATUSBAR->setChecked(true);
    I_OPTIONS_STATUSBAR->setChecked(true);
    C_STATUSBAR->show();
  }
  FormResize();
}
