// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_module.h"

#include "module_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <map>
#include <memory>

namespace {

// Loads sound modules on demand and hands out their entry points. Each lookup goes through Module,
// which tries a name once and keeps the outcome, library or reason, in a static map.
// SetSoundModuleFolder therefore has to come before a module's first lookup: later ones reuse the
// stored outcome.
struct TModule {
    std::unique_ptr<QLibrary> Library; // loaded; none when it could not be
    QString Error;                     // why not
};

QString& ChosenFolder()
{
    static QString Folder;
    return Folder;
}

// Each module loaded once and kept to the end. Only the main thread asks.
const TModule& Module(const QString& Name)
{
    static std::map<QString, TModule> Loaded;
    if (const auto Found = Loaded.find(Name); Found != Loaded.end())
        return Found->second;
    // Entered before the load is tried, so a failure is remembered too and later calls return the
    // same reason without a new attempt. References into a std::map stay valid as other modules
    // are added.
    TModule& Module = Loaded[Name];
    const QString Folder = !ChosenFolder().isEmpty()
                               ? ChosenFolder()
                               : QDir(QCoreApplication::applicationDirPath())
                                     .filePath(QStringLiteral(GAUSSBELL_MODULE_FOLDER));
    auto Library = std::make_unique<QLibrary>();
    if (!LoadModule(QDir(Folder).filePath(Name), *Library, Module.Error))
        return Module;
    Module.Library = std::move(Library);
    return Module;
}

} // namespace

QFunctionPointer SoundModuleEntry(const QString& Name, const char* Entry)
{
    const TModule& Loaded = Module(Name);
    return Loaded.Library ? Loaded.Library->resolve(Entry) : nullptr;
}

QString SoundModuleError(const QString& Name)
{
    return Module(Name).Error;
}

TSoundHasOutput SoundModuleHasOutput()
{
    // A null from a failed load or an absent symbol stays null through the cast, so callers test
    // the pointer before calling.
    return reinterpret_cast<TSoundHasOutput>(
        SoundModuleEntry(QStringLiteral("gaussbell-sound"), "GaussbellSoundHasOutput"));
}

TSoundMakeSink SoundModuleMakeSink()
{
    return reinterpret_cast<TSoundMakeSink>(
        SoundModuleEntry(QStringLiteral("gaussbell-sound"), "GaussbellMakeSoundSink"));
}

void SetSoundModuleFolder(const QString& Folder)
{
    ChosenFolder() = Folder;
}
