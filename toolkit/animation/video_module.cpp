// SPDX-License-Identifier: GPL-3.0-or-later
#include "video_module.h"

#include "module_library.h"
#include "tanimation_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

using TMake = TAnimationWriter* (*)(QIODevice*, int, int, int, int);
using TFits = bool (*)(int, int);
using TLibraries = const char* (*)();

// The outcome of the one attempt to load the module. Error stays empty only if both Make and Fits
// were found, and callers test the pointer they need before calling it.
struct TModule {
    TMake Make = nullptr;
    TFits Fits = nullptr;
    TLibraries Libraries = nullptr; // a module before it had this reports no versions
    QString Error;                  // why there is none
};

// A static inside a function, so it exists whenever it is first asked for; the reference lets
// SetVideoModuleFolder assign to it. Empty means the default folder.
QString& ChosenFolder()
{
    static QString Folder;
    return Folder;
}

// The module's file in the folder where it lies: set by a test, or beside the program's
// libraries, relative to the program's own folder.
QString ModuleFile()
{
    const QString Folder = !ChosenFolder().isEmpty()
                               ? ChosenFolder()
                               : QDir(QCoreApplication::applicationDirPath())
                                     .filePath(QStringLiteral(GAUSSBELL_MODULE_FOLDER));
    return QDir(Folder).filePath(QStringLiteral("gaussbell-video"));
}

// Loaded once and kept to the end: the writers it makes run its code.
const TModule& Module()
{
    // The first caller runs the loading while other threads wait for it. A failure is kept like a
    // success: later calls give the same error and do not try again.
    static const TModule Loaded = [] {
        TModule Module;
        const auto CouldNotLoad = [](const QString& Reason) {
            return QCoreApplication::translate("TError",
                                               "The video encoder could not be loaded: %1")
                .arg(Reason);
        };
        // QLibrary's destructor does not unload the library, so the pointers resolved below stay
        // valid after this local is gone.
        QLibrary Library;
        if (QString Reason; !LoadModule(ModuleFile(), Library, Reason)) {
            Module.Error = CouldNotLoad(Reason);
            return Module;
        }
        // Found by name and cast, with no check by the compiler: the module's exported names and
        // parameter lists must match these types exactly.
        Module.Make = reinterpret_cast<TMake>(Library.resolve("GaussbellMakeVideoWriterOfQuality"));
        Module.Fits = reinterpret_cast<TFits>(Library.resolve("GaussbellVideoPictureFits"));
        Module.Libraries = reinterpret_cast<TLibraries>(Library.resolve("GaussbellVideoLibraries"));
        if (!Module.Make || !Module.Fits)
            Module.Error = QCoreApplication::translate("TError", "The video encoder could not be "
                                                                 "loaded: %1 is not the "
                                                                 "module it should be.")
                               .arg(Library.fileName());
        return Module;
    }();
    return Loaded;
}

TError Missing()
{
    return {TError::TKind::Encoder, Module().Error};
}

} // namespace

TError CheckVideoPicture(QSize Size)
{
    if (!Module().Fits)
        return Missing();
    if (Module().Fits(Size.width(), Size.height()))
        return {};
    return {
        TError::TKind::Limit,
        QCoreApplication::translate("TError", "A frame of %L1 × %L2 pixels is too large for video.")
            .arg(Size.width())
            .arg(Size.height())};
}

TError MakeVideoWriter(QIODevice& Device, QSize Size, TVideoCodec Codec, TVideoQuality Quality,
                       std::unique_ptr<TAnimationWriter>& Writer)
{
    if (!Module().Make)
        return Missing();
    // The module returns a raw pointer that Writer now owns, and whatever Writer held is
    // destroyed. The enums cross as ints, so the module must number their values alike. Null is
    // reported as out of memory.
    Writer.reset(Module().Make(&Device, Size.width(), Size.height(), int(Codec), int(Quality)));
    return Writer ? TError() : TError::OutOfMemory();
}

QString VideoLibraries()
{
    if (!Module().Make)
        return Module().Error;
    return Module().Libraries ? QString::fromUtf8(Module().Libraries()) : QStringLiteral("FFmpeg");
}

// Takes effect only before the first call that needs the module, since Module reads the folder
// once.
void SetVideoModuleFolder(const QString& Folder)
{
    ChosenFolder() = Folder;
}
