// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace {

// Where the build puts the program's .qm files among its resources.
const QString OwnFolder = QStringLiteral(":/translations");

struct TInstalled {
    QPointer<QTranslator> Own;
    QPointer<QTranslator> Qt;
    QLocale Text = QLocale::c();
};

TInstalled& Installed()
{
    static TInstalled State;
    return State;
}

void Remove(QPointer<QTranslator>& Translator)
{
    if (Translator) {
        QCoreApplication::removeTranslator(Translator);
        delete Translator.data();
    }
    Translator = nullptr;
}

// The translator for Name ("gaussbell", "qtbase") in Language from Folder, owned by the
// application object; nullptr when there is none.
QTranslator* Load(const QString& Name, const QLocale& Language, const QString& Folder)
{
    auto Translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!Translator->load(Language, Name, QStringLiteral("_"), Folder))
        return nullptr;
    QCoreApplication::installTranslator(Translator.get());
    return Translator.release();
}

} // namespace

QLocale InstallTranslations(const QLocale& Locale)
{
    TInstalled& State = Installed();
    Remove(State.Own);
    Remove(State.Qt);
    // The user's languages in the order given: the first the program has wins, and English,
    // in which it is written, is had always.
    QLocale Chosen = QLocale::c();
    for (const QString& Name : Locale.uiLanguages()) {
        const QLocale Language(Name);
        if (Language.language() == QLocale::English || Language.language() == QLocale::C)
            break;
        if (QTranslator* Own = Load(QStringLiteral("gaussbell"), Language, OwnFolder)) {
            State.Own = Own;
            Chosen = QLocale(Own->language());
            break;
        }
    }
    if (State.Own) {
        // Qt's own words (the dialogs' buttons, the command line's usage) in the same language.
        State.Qt = Load(QStringLiteral("qtbase"), Chosen,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    // The system's number format where it is of the text's language: "de_CH" writes 11.97.
    const QLocale::Language TextLanguage = State.Own ? Chosen.language() : QLocale::English;
    const bool SystemFits =
        Locale.language() == TextLanguage || (!State.Own && Locale.language() == QLocale::C);
    State.Text = SystemFits ? Locale : State.Own ? Chosen : QLocale::c();
    QLocale::setDefault(State.Text);
    return State.Text;
}

QLocale TextLocale()
{
    return Installed().Text;
}
