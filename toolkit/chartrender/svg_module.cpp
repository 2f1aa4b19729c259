// SPDX-License-Identifier: GPL-3.0-or-later
#include "svg_module.h"

#include "module_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QPaintDevice>

namespace {

using TMake = QPaintDevice* (*)(QIODevice*, int, int, const QString*);

struct TModule {
    TMake Make = nullptr;
    QString Error; // why there is none
};

QString& ChosenFolder()
{
    static QString Folder;
    return Folder;
}

// Loaded once and kept to the end: the generators it makes run its code. Through QPluginLoader
// first, then the entry point looked up by name, as the video module is.
const TModule& Module()
{
    static const TModule Loaded = [] {
        TModule Module;
        const auto CouldNotLoad = [](const QString& Reason) {
            return QCoreApplication::translate("TError", "The SVG writer could not be loaded: %1")
                .arg(Reason);
        };
        // Set by a test, or beside the program's libraries, relative to the program's folder.
        const QString Folder = !ChosenFolder().isEmpty()
                                   ? ChosenFolder()
                                   : QDir(QCoreApplication::applicationDirPath())
                                         .filePath(QStringLiteral(GAUSSBELL_MODULE_FOLDER));
        QLibrary Library;
        if (QString Reason;
            !LoadModule(QDir(Folder).filePath(QStringLiteral("gaussbell-svg")), Library, Reason)) {
            Module.Error = CouldNotLoad(Reason);
            return Module;
        }
        Module.Make = reinterpret_cast<TMake>(Library.resolve("GaussbellMakeSvgGenerator"));
        if (!Module.Make)
            Module.Error = CouldNotLoad(
                QCoreApplication::translate("TError", "%1 is not the module it should be.")
                    .arg(QDir::toNativeSeparators(Library.fileName())));
        return Module;
    }();
    return Loaded;
}

} // namespace

TError MakeSvgGenerator(QIODevice& Device, QSize Size, const QString& Title,
                        std::unique_ptr<QPaintDevice>& Generator)
{
    if (!Module().Make)
        return {TError::TKind::Encoder, Module().Error};
    Generator.reset(Module().Make(&Device, Size.width(), Size.height(), &Title));
    return Generator ? TError() : TError::OutOfMemory();
}

void SetSvgModuleFolder(const QString& Folder)
{
    ChosenFolder() = Folder;
}
