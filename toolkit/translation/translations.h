// SPDX-License-Identifier: GPL-3.0-or-later
// The program in the user's language: its own translation, built into the program, and Qt's
// for its dialogs, for the first language of the user's list that the program has; English,
// the language it is written in, when it comes first or none is had. Numbers in its sentences
// are then written as that language writes them ("11,97" in a German sentence, "11.97" in an
// English one), whatever the system's number format: the text locale is made QLocale's
// default, so widgets made afterwards, and with them the chart, the values and the readout,
// write numbers in it.
#pragma once

#include <QLocale>
#include <QString>

// Installs the translations for Locale's UI languages (QLocale::system() in the program,
// a chosen locale in the tests) in the application object, replacing those an earlier call
// installed, and makes the text locale QLocale's default. Needs the application object;
// widgets made before keep the locale they had. Returns the text locale.
QLocale InstallTranslations(const QLocale& Locale);

// The locale the program's sentences write numbers in: the loaded translation's language
// (the system's own format where it is of that language), else English, written as the
// system writes it where the system is English, as C writes it where not.
[[nodiscard]] QLocale TextLocale();
