// SPDX-License-Identifier: MIT
#pragma once

#include <QTranslator>

// The console tool speaks English, line by line: the reasons it takes from the libraries it
// shares with the program (why a work file or a roster cannot be read, why a hand-in fails),
// written there in the program's Russian, come out in English too. Installed for the length of
// one run; other texts of the libraries (the table's CSV header) are left as they are.
class CliLanguage
{
public:
  CliLanguage();
  ~CliLanguage();
  CliLanguage(const CliLanguage&) = delete;
  CliLanguage& operator=(const CliLanguage&) = delete;

  // Whether the English texts could be installed; without them the reasons stay Russian.
  bool installed() const { return m_installed; }

private:
  class Reasons : public QTranslator
  {
  public:
    QString translate(const char* context,
                      const char* sourceText,
                      const char* disambiguation,
                      int n) const override;
  };
  Reasons m_reasons;
  bool m_installed = false;
};
