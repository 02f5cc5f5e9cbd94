// SPDX-License-Identifier: MIT
#include "ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<QTranslator>>& installed()
{
  static std::vector<std::unique_ptr<QTranslator>> translators;
  return translators;
}

// Loads `file` from `folder` and installs it; true when it could.
bool install(const QString& file, const QString& folder)
{
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator.get()))
    return false;
  installed().push_back(std::move(translator));
  return true;
}

} // namespace

std::optional<Language> languageNamed(const QString& code)
{
  if (code == QLatin1String("ru"))
    return Language::Russian;
  if (code == QLatin1String("en"))
    return Language::English;
  return std::nullopt;
}

Language chooseLanguage(std::optional<Language> requested, const QLocale& system)
{
  if (requested)
    return *requested;
  return system.language() == QLocale::English ? Language::English : Language::Russian;
}

QStringList installTranslations(Language language)
{
  for (const auto& translator : installed())
    QCoreApplication::removeTranslator(translator.get());
  installed().clear();

  QStringList missing;
  const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // The toolkit speaks English by itself; the program speaks Russian by itself.
  if (language == Language::Russian) {
    if (!install(QStringLiteral("qt_ru"), qtFolder))
      missing << QStringLiteral("qt_ru");
  } else {
    if (!install(QStringLiteral("magnetron_en"), QStringLiteral(":/i18n")))
      missing << QStringLiteral("magnetron_en");
  }
  return missing;
}
