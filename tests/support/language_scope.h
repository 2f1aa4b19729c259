// SPDX-License-Identifier: GPL-3.0-or-later
// The program's language for a test: the translations for a locale installed as the program
// installs them for the system's, and the tests' own again (C: English, numbers as C writes
// them) when the scope ends. Widgets made inside the scope take its number format; the
// language is set in process, never through the environment.
#pragma once

#include "translations.h"

#include <QLocale>

class TLanguageScope {
public:
    explicit TLanguageScope(const QLocale& Locale) : m_text(InstallTranslations(Locale)) {}
    ~TLanguageScope() { InstallTranslations(QLocale::c()); }
    TLanguageScope(const TLanguageScope&) = delete;
    TLanguageScope& operator=(const TLanguageScope&) = delete;

    // The locale the program's sentences write numbers in.
    [[nodiscard]] const QLocale& TextLocale() const { return m_text; }

private:
    QLocale m_text;
};
