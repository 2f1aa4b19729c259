// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the window's module from main (window_module.h); linked into the program, not into
// the module.
#include "window_module.h"

#include "module_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

TShowWindow LoadWindowModule(QString& Error)
{
    const QString Folder = QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral(GAUSSBELL_MODULE_FOLDER));
    const auto CouldNotLoad = [](const QString& Reason) {
        return QCoreApplication::translate("ApplicationStart", "its module could not be loaded: %1")
            .arg(Reason);
    };
    // Kept to the end: the window runs its code.
    QLibrary Library;
    if (QString Reason;
        !LoadModule(QDir(Folder).filePath(QStringLiteral("gaussbell-window")), Library, Reason)) {
        Error = CouldNotLoad(Reason);
        return nullptr;
    }
    const auto Show = reinterpret_cast<TShowWindow>(Library.resolve("GaussbellShowWindow"));
    if (!Show)
        Error =
            QCoreApplication::translate("ApplicationStart", "%1 is not the module it should be.")
                .arg(QDir::toNativeSeparators(Library.fileName()));
    return Show;
}
