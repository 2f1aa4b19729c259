// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the window's module from main (window_module.h); linked into the program, not into
// the module.
#include "window_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QPluginLoader>

TShowWindow LoadWindowModule(QString& Error)
{
    const QString Folder = QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral(GAUSSBELL_MODULE_FOLDER));
    const auto CouldNotLoad = [](const QString& Reason) {
        return QCoreApplication::translate("ApplicationStart", "its module could not be loaded: %1")
            .arg(Reason);
    };
    // Through QPluginLoader first, then the entry point looked up by name, as the video module
    // is. Kept to the end: the window runs its code.
    QPluginLoader Checked(QDir(Folder).filePath(QStringLiteral("gaussbell-window")));
    Checked.setLoadHints(QLibrary::PreventUnloadHint);
    if (!Checked.load()) {
        Error = CouldNotLoad(Checked.errorString());
        return nullptr;
    }
    QLibrary Library(Checked.fileName());
    Library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!Library.load()) {
        Error = CouldNotLoad(Library.errorString());
        return nullptr;
    }
    const auto Show = reinterpret_cast<TShowWindow>(Library.resolve("GaussbellShowWindow"));
    if (!Show)
        Error =
            QCoreApplication::translate("ApplicationStart", "%1 is not the module it should be.")
                .arg(QDir::toNativeSeparators(Library.fileName()));
    return Show;
}
