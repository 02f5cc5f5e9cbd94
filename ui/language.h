// SPDX-License-Identifier: MIT
#pragma once

#include <QCommandLineOption>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// The language of the interface. The program is written in Russian; English is a translation.
// Numbers follow the user's locale whatever the language.
enum class Language
{
  Russian,
  English,
};

// "ru" or "en", as `--lang` takes it; nothing for any other text.
std::optional<Language> languageNamed(const QString& code);

// The `--lang` option, and the line that rejects a value it does not take: both name the same
// values and the same default.
QCommandLineOption languageOption();
QString unknownLanguageMessage(const QString& value);

// The language asked for on the command line, else the system's: English for an English
// locale, Russian for any other.
Language chooseLanguage(std::optional<Language> requested,
                        const QLocale& system = QLocale::system());

// Installs the toolkit's own translations and the program's for `language` into the running
// application, in place of any installed before. Returns the catalogues that could not be
// loaded; the interface then shows their source texts.
QStringList installTranslations(Language language);

// The language installTranslations installed last; Russian, the program's own, before any.
Language installedLanguage();

// The locale for words the interface writes itself, such as a date's month: the user's locale
// where it speaks the interface language, else that language's own. Numbers keep QLocale().
QLocale wordsLocale();

// The full path of an asset in the interface language, found as the translations are: for
// English "help/index.html" is "help/index_en.html". Where that is missing, the Russian asset's
// path; empty when neither exists.
QString localizedAsset(const QString& relativePath);
