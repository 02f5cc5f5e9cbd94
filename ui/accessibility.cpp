// SPDX-License-Identifier: MIT
#include "ui/accessibility.h"

#include <QAbstractSlider>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocumentFragment>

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
// setters ignore the flag), so the value fields get one that only reads.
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
  QString attributes(int offset, int* start, int* end) const override
  {
    *start = *end = offset;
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
  QString content() const override { return edit()->text(); }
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
};

// Labels read their text. One whose text is a result to select and copy also has a caption as
// its name, which would hide the text: it says both, and gives the text as its value. The
// interface is made when the label first gets a text, before its flags are set, so it looks at
// them when asked.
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

QAccessibleInterface* programInterfaces(const QString& className, QObject* object)
{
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
}
