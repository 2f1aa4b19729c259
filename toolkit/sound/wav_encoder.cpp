// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV encoder: libsndfile, in a module of its own (gaussbell-wav), which the program loads at
// its first WAV file (wav_file.h says why).
#include "sonification.h"
#include "terror.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QtPlugin>

#include <sndfile.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <span>
#include <vector>

namespace {

// A file in memory for libsndfile's virtual I/O: it grows as it is written and can be sought
// back into, which the WAV header needs.
struct TMemoryFile {
    std::vector<char> Bytes;
    sf_count_t Position = 0;
    bool OutOfMemory = false;
};

TMemoryFile& FileOf(void* User)
{
    return *static_cast<TMemoryFile*>(User);
}

sf_count_t Length(void* User)
{
    return sf_count_t(FileOf(User).Bytes.size());
}

sf_count_t Seek(sf_count_t Offset, int Whence, void* User)
{
    TMemoryFile& File = FileOf(User);
    sf_count_t Base = 0;
    if (Whence == SEEK_CUR)
        Base = File.Position;
    else if (Whence == SEEK_END)
        Base = sf_count_t(File.Bytes.size());
    else if (Whence != SEEK_SET)
        return -1;
    if (Base + Offset < 0)
        return -1;
    File.Position = Base + Offset;
    return File.Position;
}

sf_count_t Read(void* Data, sf_count_t Count, void* User)
{
    TMemoryFile& File = FileOf(User);
    const auto Size = sf_count_t(File.Bytes.size());
    const sf_count_t Taken = std::clamp<sf_count_t>(Size - File.Position, 0, Count);
    if (Taken > 0)
        std::memcpy(Data, File.Bytes.data() + File.Position, std::size_t(Taken));
    File.Position += Taken;
    return Taken;
}

sf_count_t Write(const void* Data, sf_count_t Count, void* User)
{
    TMemoryFile& File = FileOf(User);
    const auto End = std::size_t(File.Position + Count);
    // No exception may cross libsndfile's C code: a failed allocation is a short write, and
    // the caller tells it apart by the flag.
    try {
        if (End > File.Bytes.size())
            File.Bytes.resize(End);
    } catch (const std::bad_alloc&) {
        File.OutOfMemory = true;
        return 0;
    }
    std::memcpy(File.Bytes.data() + File.Position, Data, std::size_t(Count));
    File.Position += Count;
    return Count;
}

sf_count_t Tell(void* User)
{
    return FileOf(User).Position;
}

// Frames clipped and handed to libsndfile at a time.
constexpr sf_count_t PieceFrames = 4096;

TError EncoderError(SNDFILE* Sound, const TMemoryFile& File)
{
    if (File.OutOfMemory)
        return TError::OutOfMemory();
    const char* Text = sf_strerror(Sound);
    return {TError::TKind::Encoder,
            Text && *Text ? QString::fromUtf8(Text)
                          : QCoreApplication::translate("TError", "The WAV encoder failed.")};
}

// The WAV file of Interleaved, in File.
TError Encode(TMemoryFile& File, std::span<const float> Interleaved)
{
    const auto Frames = sf_count_t(Interleaved.size() / SoundChannels);
    // 16-bit samples and the header (44 bytes for plain PCM), so the buffer grows once at most.
    File.Bytes.reserve(std::size_t(Frames) * SoundChannels * sizeof(short) + 1024);

    SF_VIRTUAL_IO Io{Length, Seek, Read, Write, Tell};
    SF_INFO Info{};
    Info.samplerate = SoundSampleRate;
    Info.channels = SoundChannels;
    Info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* Sound = sf_open_virtual(&Io, SFM_WRITE, &Info, &File);
    if (!Sound)
        return EncoderError(nullptr, File);
    // libsndfile rounds a float to the nearest 16-bit step but wraps one beyond full scale
    // round to the other end; its own clipping would truncate instead of rounding. So the
    // samples are clipped here, a piece at a time.
    std::vector<float> Piece(std::size_t(PieceFrames) * SoundChannels);
    bool Written = true;
    for (sf_count_t Done = 0; Written && Done < Frames; Done += PieceFrames) {
        const sf_count_t Count = std::min(PieceFrames, Frames - Done);
        const auto From = Interleaved.begin() + Done * SoundChannels;
        std::transform(From, From + Count * SoundChannels, Piece.begin(),
                       [](float Sample) { return std::clamp(Sample, -1.0f, 1.0f); });
        Written = sf_writef_float(Sound, Piece.data(), Count) == Count;
    }
    TError Error = Written ? TError() : EncoderError(Sound, File);
    // Closing writes the sizes into the header.
    if (sf_close(Sound) != 0 && !Error)
        Error = EncoderError(nullptr, File);
    return Error;
}

} // namespace

// The module's entry points, which the program looks up by name once it has loaded the module.
// The WAV file of Count samples (whole stereo frames) into Bytes; Error says why not.
extern "C" Q_DECL_EXPORT void GaussbellEncodeWav(const float* Samples, std::size_t Count,
                                                 std::vector<char>* Bytes, TError* Error)
{
    TMemoryFile File;
    try {
        *Error = Encode(File, std::span<const float>(Samples, Count));
        if (!*Error)
            *Bytes = std::move(File.Bytes);
    } catch (const std::bad_alloc&) {
        *Error = TError::OutOfMemory();
    }
}

// libsndfile's version as it tells it: "libsndfile-1.2.0".
extern "C" Q_DECL_EXPORT const char* GaussbellSoundFileLibrary()
{
    return sf_version_string();
}

// A Qt plugin, as the other modules are, so that the program loads it through QPluginLoader,
// which reads the file against its headers first. Its object offers nothing.
class TWavModule final : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.gaussbell.WavModule/1")
};

#include "wav_encoder.moc"
