// SPDX-License-Identifier: GPL-3.0-or-later
// The video file assembled in memory for FFmpeg's muxers (tvideo_writer.h). They seek back and
// read what they wrote: MP4's index goes before the frames once they are written, WebM's sizes
// and cues are filled in at the end. So the file is kept here, seekable, and the writer hands it
// to its device, which may be sequential, whole at the end.
#pragma once

extern "C" {
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/mem.h>
}

#include <cstdint>
#include <memory>
#include <vector>

// The file as the muxer writes it: it seeks back to fill in sizes, and MP4's faststart reads
// it again to move the index to the front.
struct TMemoryFile {
    std::vector<std::uint8_t> Bytes;
    bool OutOfMemory = false;
};

// A position in the file: the muxer's own, and the faststart pass's reader's.
struct TMemoryCursor {
    TMemoryFile* File = nullptr;
    std::int64_t Position = 0;
};

struct TIoDeleter {
    void operator()(AVIOContext* Io) const
    {
        // The context's buffer may have been replaced by the library; it is freed from there.
        av_freep(&Io->buffer);
        avio_context_free(&Io);
    }
};
using TIo = std::unique_ptr<AVIOContext, TIoDeleter>;

// An I/O context over the file at Cursor: writing, for the muxer, or reading, for MP4's
// faststart pass. None when there is no memory for it.
[[nodiscard]] TIo MakeIo(TMemoryCursor& Cursor, bool Writing);

// The muxer's hooks for opening and closing the file again: MP4's faststart pass reads it while
// it moves the frames back behind the index. The format's opaque pointer is the TMemoryFile.
int OpenReader(AVFormatContext* Format, AVIOContext** Io, const char* Url, int Flags,
               AVDictionary** Options);
int CloseReader(AVFormatContext* Format, AVIOContext* Io);
