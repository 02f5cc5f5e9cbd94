// SPDX-License-Identifier: MIT
#include "ui/accessibility.h"

#include "ui/menuaccessibility.h"
#include "ui/secretechoes.h"
#include "widgets/spokenform.h"

#include <QAbstractSlider>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr char notificationProperty[] = "magnetronNotification";

// "&Студент:" as it is read: the single "&" marks the mnemonic, "&&" stands for "&".
QString withoutMnemonic(const QString& text)
{
  QString plain;
  plain.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QChar(u'&') && i + 1 < text.size())
      ++i;
    else if (text[i] == QChar(u'&'))
      continue;
    plain += text[i];
  }
  return plain;
}

// Qt's own line-edit interface writes into a read-only field (its editable-text and value
// setters ignore the flag), so the value fields get one that only reads; one with a spoken form
// is read by it.
class ReadOnlyTextAccessible
  : public QAccessibleWidget
  , public QAccessibleTextInterface
{
public:
  ReadOnlyTextAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
  {
  }

  void* interface_cast(QAccessible::InterfaceType type) override
  {
    if (type == QAccessible::TextInterface)
      return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override
  {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.editable = false;
    s.selectableText = true;
    return s;
  }

  QString text(QAccessible::Text t) const override
  {
    if (t == QAccessible::Value)
      return content();
    QString s = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && s.isEmpty())
      s = content();
    return s;
  }

  // Refused: the field shows what the program computed.
  void setText(QAccessible::Text, const QString&) override {}

  void selection(int index, int* start, int* end) const override
  {
    *start = *end = 0;
    if (index == 0 && selectionCount() == 1)
      selectionRange(start, end);
  }
  int selectionCount() const override
  {
    int start = 0, end = 0;
    selectionRange(&start, &end);
    return start == end ? 0 : 1;
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { setSelection(0, 0, 0); }
  QString text(int start, int end) const override { return content().mid(start, end - start); }
  int characterCount() const override { return int(content().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  // One run without attributes over the whole text: Orca reads a line run by run, and an empty
  // run at each character cost it the line's last one.
  QString attributes(int offset, int* start, int* end) const override
  {
    const int count = characterCount();
    *start = 0;
    *end = offset < 0 || offset > count ? 0 : count;
    return {};
  }

protected:
  virtual QString content() const = 0;
  virtual void selectionRange(int* start, int* end) const = 0;
};

class ValueFieldAccessible : public ReadOnlyTextAccessible
{
public:
  explicit ValueFieldAccessible(QLineEdit* edit)
    : ReadOnlyTextAccessible(edit, QAccessible::EditableText)
  {
  }

  void setSelection(int, int start, int end) override
  {
    if (start == end)
      edit()->deselect();
    else
      edit()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return edit()->cursorPosition(); }
  void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

protected:
  QString content() const override
  {
    const QString spoken = spokenForm(edit());
    return spoken.isEmpty() ? edit()->text() : spoken;
  }
  void selectionRange(int* start, int* end) const override
  {
    *start = *end = 0;
    if (edit()->hasSelectedText()) {
      *start = edit()->selectionStart();
      *end = edit()->selectionEnd();
    }
  }

private:
  QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

// The help is a document to read; Qt's text-edit interface hands out the document's raw text,
// frame marks of its tables included.
class DocumentAccessible : public ReadOnlyTextAccessible
{
public:
  explicit DocumentAccessible(QTextBrowser* browser)
    : ReadOnlyTextAccessible(browser, QAccessible::Document)
  {
  }

  QString text(QAccessible::Text t) const override
  {
    if (t == QAccessible::Value)
      return content();
    return QAccessibleWidget::text(t);
  }

  void setSelection(int, int start, int end) override
  {
    QTextCursor cursor = browser()->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    browser()->setTextCursor(cursor);
  }
  int cursorPosition() const override { return browser()->textCursor().position(); }
  void setCursorPosition(int position) override
  {
    QTextCursor cursor = browser()->textCursor();
    cursor.setPosition(position);
    browser()->setTextCursor(cursor);
  }

  // A line is a line on screen, as the arrow keys move by: Qt's own answer takes a paragraph for
  // a line and leaves out its last character.
  QString textAtOffset(int offset,
                       QAccessible::TextBoundaryType type,
                       int* start,
                       int* end) const override
  {
    if (type != QAccessible::LineBoundary)
      return ReadOnlyTextAccessible::textAtOffset(offset, type, start, end);
    return lineAt(offset, start, end);
  }
  QString textBeforeOffset(int offset,
                           QAccessible::TextBoundaryType type,
                           int* start,
                           int* end) const override
  {
    if (type != QAccessible::LineBoundary)
      return ReadOnlyTextAccessible::textBeforeOffset(offset, type, start, end);
    lineAt(offset, start, end);
    if (*start <= 0) {
      *start = *end = -1;
      return {};
    }
    return lineAt(*start - 1, start, end);
  }
  QString textAfterOffset(int offset,
                          QAccessible::TextBoundaryType type,
                          int* start,
                          int* end) const override
  {
    if (type != QAccessible::LineBoundary)
      return ReadOnlyTextAccessible::textAfterOffset(offset, type, start, end);
    lineAt(offset, start, end);
    // Past the paragraph's end when the line is its last.
    const int next = *end + (content().mid(*end, 1) == QLatin1String("\n") ? 1 : 0);
    if (next >= characterCount()) {
      *start = *end = -1;
      return {};
    }
    return lineAt(next, start, end);
  }

protected:
  QString content() const override { return browser()->toPlainText(); }
  void selectionRange(int* start, int* end) const override
  {
    const QTextCursor cursor = browser()->textCursor();
    *start = cursor.selectionStart();
    *end = cursor.selectionEnd();
  }

private:
  QTextBrowser* browser() const { return static_cast<QTextBrowser*>(widget()); }

  // The screen line holding `offset`, without the paragraph's end: Orca drops the last letter
  // of a line that ends in one.
  QString lineAt(int offset, int* start, int* end) const
  {
    const int count = characterCount();
    offset = std::clamp(offset, 0, std::max(count - 1, 0));
    const QTextBlock block = browser()->document()->findBlock(offset);
    if (!block.isValid()) {
      *start = 0;
      *end = count;
      return content();
    }
    *start = block.position();
    *end = block.position() + block.length() - 1;
    const QTextLayout* layout = block.layout();
    const QTextLine line =
      layout ? layout->lineForTextPosition(offset - block.position()) : QTextLine();
    if (line.isValid()) {
      *start = block.position() + line.textStart();
      if (line.lineNumber() + 1 < layout->lineCount())
        *end = *start + line.textLength();
    }
    *end = std::min(*end, count);
    return content().mid(*start, *end - *start);
  }
};

// Labels read their text. One whose text is a result to select and copy also has a caption as
// its name, which would hide the text: it says both, and gives the text as its value. The
// interface is made when the label first gets a text, before its flags are set, so it looks at
// them when asked. A label with a spoken form (widgets/spokenform.h) is read by it.
class LabelAccessible : public ReadOnlyTextAccessible
{
public:
  explicit LabelAccessible(QLabel* label)
    : ReadOnlyTextAccessible(label, QAccessible::StaticText)
  {
  }

  QAccessible::Role role() const override
  {
    if (label()->property(notificationProperty).toBool())
      return QAccessible::Notification;
    return label()->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
  }

  QAccessible::State state() const override
  {
    QAccessible::State s = ReadOnlyTextAccessible::state();
    s.selectableText = isResult();
    return s;
  }

  QString text(QAccessible::Text t) const override
  {
    const QString caption = widget()->accessibleName();
    if (t == QAccessible::Name) {
      if (caption.isEmpty())
        return content();
      return isResult() && !content().isEmpty() ? caption + QStringLiteral(": ") + content()
                                                : caption;
    }
    if (t == QAccessible::Value)
      return isResult() ? content() : QString();
    return QAccessibleWidget::text(t);
  }

  void setSelection(int, int start, int end) override { label()->setSelection(start, end - start); }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}

protected:
  QString content() const override
  {
    if (const QString spoken = spokenForm(label()); !spoken.isEmpty())
      return spoken;
    const QString text = label()->text();
    if (label()->textFormat() == Qt::RichText ||
        (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
      return QTextDocumentFragment::fromHtml(text).toPlainText();
    // A label with a buddy shows "&Студент:" as "Студент:", the letter underlined.
    return label()->buddy() ? withoutMnemonic(text) : text;
  }
  void selectionRange(int* start, int* end) const override
  {
    *start = *end = 0;
    if (label()->hasSelectedText()) {
      *start = label()->selectionStart();
      *end = *start + int(label()->selectedText().size());
    }
  }

private:
  QLabel* label() const { return static_cast<QLabel*>(widget()); }
  bool isResult() const
  {
    return label()->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
  }
};

constexpr char shownFieldProperty[] = "magnetronShownField";
constexpr char shownStepProperty[] = "magnetronShownStep";

// A track bar read as the value its field shows. Orca speaks a slider's value as a number it
// formats itself ("282" for a position, "2.72" with a point at best); a spin button it speaks by
// its text, so the bar is offered as one: it takes the same arrow and page keys, and the student
// hears "2,72" as the field shows it.
class ShownValueSliderAccessible
  : public ReadOnlyTextAccessible
  , public QAccessibleValueInterface
{
public:
  ShownValueSliderAccessible(QAbstractSlider* bar, const QLineEdit* field, double step)
    : ReadOnlyTextAccessible(bar, QAccessible::SpinBox)
    , m_field(field)
    , m_step(step)
  {
  }

  void* interface_cast(QAccessible::InterfaceType type) override
  {
    if (type == QAccessible::ValueInterface)
      return static_cast<QAccessibleValueInterface*>(this);
    return ReadOnlyTextAccessible::interface_cast(type);
  }

  // Not read-only: the student changes it with the keys.
  QAccessible::State state() const override { return QAccessibleWidget::state(); }

  QString text(QAccessible::Text t) const override
  {
    if (t == QAccessible::Value)
      return content();
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return bar()->value() * m_step; }
  void setCurrentValue(const QVariant& value) override
  {
    bar()->setValue(qRound(value.toDouble() / m_step));
  }
  QVariant maximumValue() const override { return bar()->maximum() * m_step; }
  QVariant minimumValue() const override { return bar()->minimum() * m_step; }
  QVariant minimumStepSize() const override { return m_step; }

  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}

protected:
  QString content() const override { return m_field ? m_field->text() : QString(); }
  void selectionRange(int* start, int* end) const override { *start = *end = 0; }

private:
  QAbstractSlider* bar() const { return static_cast<QAbstractSlider*>(widget()); }
  QPointer<const QLineEdit> m_field;
  double m_step;
};

// A tab of a tab row. Qt 6.4's own does not say which tab is the selected one; this one does,
// and presses its tab like Qt's.
class TabAccessible
  : public QAccessibleInterface
  , public QAccessibleActionInterface
{
public:
  TabAccessible(QTabBar* bar, int index)
    : m_bar(bar)
    , m_index(index)
  {
  }

  void* interface_cast(QAccessible::InterfaceType type) override
  {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  bool isValid() const override { return m_bar && m_index < m_bar->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override
  {
    return QAccessible::queryAccessibleInterface(m_bar.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::PageTab; }

  QString text(QAccessible::Text t) const override
  {
    if (!isValid())
      return {};
    if (t == QAccessible::Name)
      return withoutMnemonic(m_bar->tabText(m_index));
    if (t == QAccessible::Description)
      return m_bar->tabToolTip(m_index);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override
  {
    if (!isValid())
      return {};
    const QRect tab = m_bar->tabRect(m_index);
    return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
  }

  QAccessible::State state() const override
  {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const bool current = m_bar->currentIndex() == m_index;
    s.selectable = true;
    s.selected = current;
    s.focusable = true;
    s.focused = current && m_bar->hasFocus();
    s.disabled = !m_bar->isTabEnabled(m_index);
    s.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
    return s;
  }

  QStringList actionNames() const override { return { pressAction() }; }
  void doAction(const QString& name) override
  {
    if (name == pressAction() && isValid() && m_bar->isTabEnabled(m_index))
      m_bar->setCurrentIndex(m_index);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  int index() const { return m_index; }

private:
  QPointer<QTabBar> m_bar;
  int m_index;
};

// A tab row whose tabs are TabAccessible, each made once and kept while the row lives.
class TabBarAccessible : public QAccessibleWidget
{
public:
  explicit TabBarAccessible(QTabBar* bar)
    : QAccessibleWidget(bar, QAccessible::PageTabList)
  {
  }
  ~TabBarAccessible() override
  {
    for (const QAccessible::Id id : std::as_const(m_tabs))
      QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return bar()->count(); }
  QAccessibleInterface* child(int index) const override
  {
    if (index < 0 || index >= bar()->count())
      return nullptr;
    if (const auto it = m_tabs.constFind(index); it != m_tabs.cend())
      return QAccessible::accessibleInterface(*it);
    auto* tab = new TabAccessible(bar(), index);
    m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
  }
  int indexOfChild(const QAccessibleInterface* child) const override
  {
    if (child && child->role() == QAccessible::PageTab && child->parent() &&
        child->parent()->object() == bar())
      return static_cast<const TabAccessible*>(child)->index();
    return -1;
  }
  QAccessibleInterface* focusChild() const override
  {
    return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override
  {
    const QPoint local = bar()->mapFromGlobal(QPoint(x, y));
    const int index = bar()->tabAt(local);
    return index >= 0 ? child(index) : nullptr;
  }
  // The row is named by its selected tab, after its own name if it has one ("Вид: 3D Модель"):
  // focus on the row then says where the student is.
  QString text(QAccessible::Text t) const override
  {
    if (t != QAccessible::Name)
      return QAccessibleWidget::text(t);
    const QString current = withoutMnemonic(bar()->tabText(bar()->currentIndex()));
    const QString own = bar()->accessibleName();
    return own.isEmpty() ? current : own + QStringLiteral(": ") + current;
  }

private:
  QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }
  mutable QHash<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface* programInterfaces(const QString& className, QObject* object)
{
  if (className == QLatin1String("QTabBar"))
    return new TabBarAccessible(static_cast<QTabBar*>(object));
  if (className == QLatin1String("QSlider")) {
    const auto* field =
      qobject_cast<const QLineEdit*>(object->property(shownFieldProperty).value<QObject*>());
    if (field)
      return new ShownValueSliderAccessible(static_cast<QAbstractSlider*>(object),
                                            field,
                                            object->property(shownStepProperty).toDouble());
  }
  if (className == QLatin1String("QLineEdit")) {
    auto* edit = static_cast<QLineEdit*>(object);
    if (edit->isReadOnly())
      return new ValueFieldAccessible(edit);
  } else if (className == QLatin1String("QLabel")) {
    return new LabelAccessible(static_cast<QLabel*>(object));
  } else if (className == QLatin1String("QTextBrowser")) {
    return new DocumentAccessible(static_cast<QTextBrowser*>(object));
  }
  return nullptr;
}

} // namespace

void speakAsShownValue(QAbstractSlider* bar, const QLineEdit* field, double step)
{
  bar->setProperty(shownFieldProperty,
                   QVariant::fromValue(static_cast<QObject*>(const_cast<QLineEdit*>(field))));
  bar->setProperty(shownStepProperty, step);
}

void markAsNotification(QLabel* label)
{
  label->setProperty(notificationProperty, true);
}

void installAccessibility()
{
  static bool installed = false;
  if (installed)
    return;
  installed = true;
  QAccessible::installFactory(programInterfaces);
  QAccessible::installFactory(menuItemInterface);
  maskSecretEchoes();
}
