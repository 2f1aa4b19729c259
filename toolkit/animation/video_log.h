// SPDX-License-Identifier: GPL-3.0-or-later
// What FFmpeg's libraries, x264 and libvpx say while the video writer (tvideo_writer.h) works,
// kept for its error messages and never printed. FFmpeg's log is the whole process's: once the
// module is loaded it goes to a handler that keeps the errors of the step in progress and drops
// the rest. x264 tells of a failed allocation on the error output itself, past FFmpeg's log, so
// while the writer calls the encoder the error output goes to a file of the module's, and what
// x264 wrote there joins the libraries' messages (anything else written meanwhile is passed on
// after).
#pragma once

#include "terror.h"

#include <QtGlobal>

#include <mutex>

// Routes FFmpeg's log to the handler that keeps its errors. The module calls it before anything
// else it does, since FFmpeg's default handler would print to standard error, even where a size
// is only checked.
void RouteLibraryLog();
// Forgets what the libraries said before: a step of the writer begins.
void StartLibraryStep();
// Whether the libraries have said nothing since the step began.
[[nodiscard]] bool LibrariesSaidNothing();
// The error for FFmpeg's Code: in the library's own words where it said any.
[[nodiscard]] TError LibraryError(int Code);

// x264 prints a failed allocation itself ("x264 [error]: malloc of size 33588288 failed"), to
// the error output, with no way to route it: its allocator has no encoder at hand whose log it
// could use. While the encoder is called, then, the error output is a file of our own; x264's
// errors join the messages, its other lines are dropped, as FFmpeg's log drops them, and
// whatever else was written meanwhile (another thread's warning) is passed on after. x264
// allocates its frames in the calling thread; its own threads only grow a bitstream buffer that
// starts at about 1.6 bytes a pixel, more than a frame of the chart takes.
class TErrorOutputCapture {
public:
    TErrorOutputCapture();
    ~TErrorOutputCapture();
    TErrorOutputCapture(const TErrorOutputCapture&) = delete;
    TErrorOutputCapture& operator=(const TErrorOutputCapture&) = delete;

private:
#if defined(Q_OS_UNIX)
    // Hands the lines written to File on: x264's errors to the messages, x264's other lines to
    // nowhere, and everything else to ErrorOutput.
    void SortCapturedLines(int File, int ErrorOutput);

    std::unique_lock<std::mutex> m_lock;
    int m_saved = -1; // the error output as it was
#endif
};

// Calls the encoder with the error output captured, then gives its result.
template <typename TCall> int Captured(TCall Call)
{
    const TErrorOutputCapture Capture;
    return Call();
}
