// SPDX-License-Identifier: MIT
#include "ui/language.h"

#include "ui/assets.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

struct NamedLanguage
{
  const char* code;
  Language language;
};

// The program's own language first: it is the one a missing choice falls back to.
constexpr NamedLanguage languages[] = {
  { "ru", Language::Russian },
  { "en", Language::English },
};

// "ru or en", as both the option's help and its error say it.
QString languageChoices()
{
  QStringList codes;
  for (const NamedLanguage& named : languages)
    codes << QLatin1String(named.code);
  const QString last = codes.takeLast();
  return codes.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

Language& installedSlot()
{
  static Language language = Language::Russian;
  return language;
}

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
  for (const NamedLanguage& named : languages)
    if (code == QLatin1String(named.code))
      return named.language;
  return std::nullopt;
}

QCommandLineOption languageOption()
{
  return QCommandLineOption(QStringLiteral("lang"),
                            QStringLiteral("Language of the interface: %1. Without it, English on "
                                           "an English system, Russian on any other.")
                              .arg(languageChoices()),
                            QStringLiteral("code"));
}

QString unknownLanguageMessage(const QString& value)
{
  return QStringLiteral("magnetron: --lang takes %1, not \"%2\"").arg(languageChoices(), value);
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
  installedSlot() = language;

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

Language installedLanguage()
{
  return installedSlot();
}

QLocale wordsLocale()
{
  const QLocale user;
  const QLocale::Language wanted =
    installedLanguage() == Language::English ? QLocale::English : QLocale::Russian;
  if (user.language() == wanted)
    return user;
  // The user's country where the language has a variant for it, so an English date written in
  // Britain stays British; else the language's own default.
  return QLocale(wanted, user.territory());
}

QString localizedAsset(const QString& relativePath)
{
  if (installedLanguage() == Language::English) {
    const QFileInfo file(relativePath);
    const QString folder = file.path() == QLatin1String(".") ? QString() : file.path() + '/';
    const QString suffix =
      file.completeSuffix().isEmpty() ? QString() : '.' + file.completeSuffix();
    const QString english = findAsset(folder + file.baseName() + QStringLiteral("_en") + suffix);
    if (!english.isEmpty())
      return english;
  }
  return findAsset(relativePath);
}
