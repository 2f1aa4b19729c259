// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav_file.h"

#include "sonification.h"
#include "sound_module.h"
#include "whole_file.h"

#include <QCoreApplication>
#include <QIODevice>

#include <cstddef>
#include <vector>

namespace {

// Has the encoder module build the complete WAV file in a byte vector, then passes those bytes to
// the device in one write. Module functions are looked up by name and cast to the pointer types
// below, which must match the exported signatures exactly because the cast checks nothing. Saving
// under a file name runs the same writer inside WriteWholeFile.
const QString WavModule = QStringLiteral("gaussbell-wav");

using TEncodeWav = void (*)(const float*, std::size_t, std::vector<char>*, TError*);
using TLibraryName = const char* (*)();

} // namespace

TError WriteWav(QIODevice& Device, std::span<const float> Interleaved)
{
    // The encoder divides the count by the channels and would silently drop a remainder: 5 samples
    // would give 2 frames.
    if (Interleaved.size() % SoundChannels != 0)
        return {TError::TKind::Encoder,
                QCoreApplication::translate("TError", "The sound is not whole stereo frames.")};
    const auto Encode =
        reinterpret_cast<TEncodeWav>(SoundModuleEntry(WavModule, "GaussbellEncodeWav"));
    if (!Encode)
        return {TError::TKind::Encoder,
                QCoreApplication::translate("TError", "The WAV encoder could not be loaded: %1")
                    .arg(SoundModuleError(WavModule))};
    std::vector<char> Bytes;
    TError Error;
    // The module fills Bytes only on success, so Error is looked at before Bytes is used.
    Encode(Interleaved.data(), Interleaved.size(), &Bytes, &Error);
    if (Error)
        return Error;
    const auto Size = qint64(Bytes.size());
    // A partial count fails just as -1 does.
    if (Device.write(Bytes.data(), Size) != Size) {
        const QString Reason = Device.errorString();
        return {TError::TKind::Write,
                Reason.isEmpty()
                    ? QCoreApplication::translate("TError", "The sound was not written whole.")
                    : Reason};
    }
    return {};
}

TError SaveWav(const QString& FileName, std::span<const float> Interleaved)
{
    return WriteWholeFile(
        FileName, [Interleaved](QIODevice& Device) { return WriteWav(Device, Interleaved); });
}

QString SoundFileLibrary()
{
    const auto Library =
        reinterpret_cast<TLibraryName>(SoundModuleEntry(WavModule, "GaussbellSoundFileLibrary"));
    if (!Library)
        return QCoreApplication::translate("TError", "The WAV encoder could not be loaded: %1")
            .arg(SoundModuleError(WavModule));
    // libsndfile tells its version as "libsndfile-1.2.0".
    QString Version = QString::fromLatin1(Library());
    Version.replace(QLatin1String("libsndfile-"), QLatin1String("libsndfile "));
    return Version;
}
