// SPDX-License-Identifier: MIT
#include "ui/secretechoes.h"

#include <QAccessible>
#include <QLineEdit>
#include <QStyle>

namespace {

// The handler in place before sendMasked, kept so that each event can still be passed on to it.
QAccessible::UpdateHandler previousHandler = nullptr;

// Swaps itself out while the event is forwarded, because updateAccessibility calls the installed
// handler and would otherwise re-enter this function without end.
void sendMasked(QAccessibleEvent* event)
{
  const std::unique_ptr<QAccessibleEvent> masked = withSecretMasked(event);
  // Qt's own path, this handler out of the way for the one event.
  QAccessible::installUpdateHandler(previousHandler);
  QAccessible::updateAccessibility(masked ? masked.get() : event);
  QAccessible::installUpdateHandler(sendMasked);
}

} // namespace

std::unique_ptr<QAccessibleEvent> withSecretMasked(QAccessibleEvent* event)
{
  auto* edit = qobject_cast<QLineEdit*>(event->object());
  // Any echo mode but Normal counts as secret; a null result tells sendMasked to forward the
  // original event.
  if (!edit || edit->echoMode() == QLineEdit::Normal)
    return nullptr;
  const QChar mask(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit));
  const auto masked = [&](const QString& text) {
    // "abc" becomes three mask characters, so lengths still match the reported positions; NoEcho
    // yields an empty string, hiding even the length.
    return edit->echoMode() == QLineEdit::NoEcho ? QString() : QString(text.size(), mask);
  };
  switch (event->type()) {
    case QAccessible::TextInserted: {
      const auto* inserted = static_cast<const QAccessibleTextInsertEvent*>(event);
      return std::make_unique<QAccessibleTextInsertEvent>(
        edit, inserted->changePosition(), masked(inserted->textInserted()));
    }
    case QAccessible::TextRemoved: {
      const auto* removed = static_cast<const QAccessibleTextRemoveEvent*>(event);
      return std::make_unique<QAccessibleTextRemoveEvent>(
        edit, removed->changePosition(), masked(removed->textRemoved()));
    }
    // A replacement carries both the old and the new text, so both are masked.
    case QAccessible::TextUpdated: {
      const auto* updated = static_cast<const QAccessibleTextUpdateEvent*>(event);
      return std::make_unique<QAccessibleTextUpdateEvent>(edit,
                                                          updated->changePosition(),
                                                          masked(updated->textRemoved()),
                                                          masked(updated->textInserted()));
    }
    default:
      return nullptr;
  }
}

void maskSecretEchoes()
{
  // A second installation would save sendMasked as its own previous handler, and forwarding would
  // then recurse.
  static bool installed = false;
  if (installed)
    return;
  installed = true;
  previousHandler = QAccessible::installUpdateHandler(sendMasked);
}
