// SPDX-License-Identifier: GPL-3.0-or-later
#include "video_memory_file.h"

extern "C" {
#include <libavutil/error.h>
}

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace {

// The muxer's and the faststart reader's buffers.
constexpr int IoBufferSize = 64 * 1024;

// Overwrites from the cursor and grows the file only for what lies past its end: with 100 bytes
// held and the cursor at 40, a write of 80 replaces 60 bytes and adds 20.
int WriteToMemory(void* Opaque, std::uint8_t* Data, int Size)
{
    auto& Cursor = *static_cast<TMemoryCursor*>(Opaque);
    std::vector<std::uint8_t>& Bytes = Cursor.File->Bytes;
    const auto End = std::size_t(Cursor.Position) + std::size_t(Size);
    try {
        // resize grows the capacity geometrically: appends cost little on average.
        if (End > Bytes.size())
            Bytes.resize(End);
    } catch (const std::exception&) {
        // An exception must not unwind through FFmpeg's C code, so it ends here as an error code;
        // the flag keeps the cause with the file.
        Cursor.File->OutOfMemory = true;
        return AVERROR(ENOMEM);
    }
    std::memcpy(Bytes.data() + Cursor.Position, Data, std::size_t(Size));
    Cursor.Position += Size;
    return Size;
}

int ReadFromMemory(void* Opaque, std::uint8_t* Data, int Size)
{
    auto& Cursor = *static_cast<TMemoryCursor*>(Opaque);
    const std::vector<std::uint8_t>& Bytes = Cursor.File->Bytes;
    const auto Left = std::int64_t(Bytes.size()) - Cursor.Position;
    if (Left <= 0)
        return AVERROR_EOF;
    // A short read is normal: of 100000 bytes, requests for 65536 give 65536, then 34464, then
    // AVERROR_EOF.
    const int Count = int(std::min<std::int64_t>(Size, Left));
    std::memcpy(Data, Bytes.data() + Cursor.Position, std::size_t(Count));
    Cursor.Position += Count;
    return Count;
}

std::int64_t SeekInMemory(void* Opaque, std::int64_t Offset, int Whence)
{
    auto& Cursor = *static_cast<TMemoryCursor*>(Opaque);
    const auto Size = std::int64_t(Cursor.File->Bytes.size());
    std::int64_t Base = 0;
    // AVSEEK_FORCE is a flag that may be added to the mode, so it is masked off first. AVSEEK_SIZE
    // asks for the length and leaves the cursor alone.
    switch (Whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return Size;
    case SEEK_SET:
        break;
    case SEEK_CUR:
        Base = Cursor.Position;
        break;
    case SEEK_END:
        Base = Size;
        break;
    default:
        return AVERROR(EINVAL);
    }
    // Past the end is allowed: the next write fills the gap.
    if (Offset < -Base || Offset > INT64_MAX / 2)
        return AVERROR(EINVAL);
    // With 1000 bytes and SEEK_END, an Offset of -1000 lands at 0; -1001 was refused above.
    Cursor.Position = Base + Offset;
    return Cursor.Position;
}

} // namespace

// The context keeps Cursor's address as its opaque pointer, so the cursor must outlive it and stay
// in place.
TIo MakeIo(TMemoryCursor& Cursor, bool Writing)
{
    auto* Buffer = static_cast<unsigned char*>(av_malloc(IoBufferSize));
    if (!Buffer)
        return nullptr;
    AVIOContext* Io = avio_alloc_context(Buffer, IoBufferSize, Writing ? 1 : 0, &Cursor,
                                         Writing ? nullptr : ReadFromMemory,
                                         Writing ? WriteToMemory : nullptr, SeekInMemory);
    // Once made, the context owns the buffer and TIoDeleter frees both; until then it is freed
    // here.
    if (!Io)
        av_free(Buffer);
    return TIo(Io);
}

// The reader is one of its own over the same bytes.
int OpenReader(AVFormatContext* Format, AVIOContext** Io, const char* /*Url*/, int Flags,
               AVDictionary** /*Options*/)
{
    if (Flags & AVIO_FLAG_WRITE)
        return AVERROR(EPERM);
    // On the heap because it outlives this call: it travels as the context's opaque pointer to
    // CloseReader, which deletes it.
    auto* Cursor = new (std::nothrow) TMemoryCursor{static_cast<TMemoryFile*>(Format->opaque), 0};
    if (!Cursor)
        return AVERROR(ENOMEM);
    TIo Reader = MakeIo(*Cursor, false);
    if (!Reader) {
        delete Cursor;
        return AVERROR(ENOMEM);
    }
    *Io = Reader.release();
    return 0;
}

int CloseReader(AVFormatContext* /*Format*/, AVIOContext* Io)
{
    delete static_cast<TMemoryCursor*>(Io->opaque);
    TIo Closed(Io);
    return 0;
}
