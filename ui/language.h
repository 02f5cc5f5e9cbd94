// SPDX-License-Identifier: MIT
#pragma once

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

// The language asked for on the command line, else the system's: English for an English
// locale, Russian for any other.
Language chooseLanguage(std::optional<Language> requested,
                        const QLocale& system = QLocale::system());

// Installs the toolkit's own translations and the program's for `language` into the running
// application, in place of any installed before. Returns the catalogues that could not be
// loaded; the interface then shows their source texts.
QStringList installTranslations(Language language);
