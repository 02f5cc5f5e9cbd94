// SPDX-License-Identifier: MIT
#include "tools/cli/clilanguage.h"

#include <QCoreApplication>

#include <cstring>

namespace {

// The translation contexts whose texts the console tool prints.
constexpr const char* reasonContexts[] = { "WorkFile", "Roster", "HandInCheck" };

} // namespace

// Answers for the contexts listed above and returns a null string for others, on which Qt goes on
// to the next translator or the source text.
QString CliLanguage::Reasons::translate(const char* context,
                                        const char* sourceText,
                                        const char* disambiguation,
                                        int n) const
{
  for (const char* reasons : reasonContexts)
    if (context && std::strcmp(context, reasons) == 0)
      return QTranslator::translate(context, sourceText, disambiguation, n);
  return {};
}

CliLanguage::CliLanguage()
{
  // The chain stops at the first failure. Without an application object, loaded texts or a
  // successful installation m_installed stays false, and the destructor removes nothing.
  m_installed = QCoreApplication::instance() &&
                m_reasons.load(QStringLiteral("magnetron_en"), QStringLiteral(":/cli-i18n")) &&
                QCoreApplication::installTranslator(&m_reasons);
}

CliLanguage::~CliLanguage()
{
  if (m_installed)
    QCoreApplication::removeTranslator(&m_reasons);
}
