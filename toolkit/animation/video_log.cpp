// SPDX-License-Identifier: GPL-3.0-or-later
#include "video_log.h"

#include <QString>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// What FFmpeg's libraries said at error level on this thread since the last step began: x264
// and libvpx explain a refusal only there, the error code says little ("Invalid argument").
// Nothing goes to standard error; the program reports failures itself.
thread_local std::array<char, 1024> LibraryMessages{};

// Appends Length bytes of Text to the messages, when they fit.
void KeepMessage(const char* Text, std::size_t Length)
{
    while (Length > 0 && (*Text == ' ' || *Text == '\n')) {
        ++Text;
        --Length;
    }
    while (Length > 0 && (Text[Length - 1] == '\n' || Text[Length - 1] == ' '))
        --Length;
    std::size_t Used = std::strlen(LibraryMessages.data());
    if (Length == 0 || Used + Length + 2 >= LibraryMessages.size())
        return;
    if (Used > 0)
        LibraryMessages[Used++] = ' ';
    std::memcpy(LibraryMessages.data() + Used, Text, Length);
    LibraryMessages[Used + Length] = '\0';
}

// FFmpeg's log, and through it x264's and libvpx's: errors are kept, everything else dropped.
void KeepLibraryMessage(void* Object, int Level, const char* Format, va_list Arguments)
{
    if (Level > AV_LOG_ERROR)
        return;
    std::array<char, 512> Line{};
    int PrintPrefix = 0; // without "[libx264 @ 0x...]"
    if (av_log_format_line2(Object, Level, Format, Arguments, Line.data(), int(Line.size()),
                            &PrintPrefix) < 0)
        return;
    KeepMessage(Line.data(), std::strlen(Line.data()));
}

// Whether the messages tell of memory that could not be had: x264's allocator says "malloc of
// size N failed" (on the error output, below), libvpx's errors carry "Memory allocation error"
// (its text for VPX_CODEC_MEM_ERROR), and a thread libvpx could not start, which under an
// address-space limit is a stack that could not be mapped, "thread creation failed".
bool MessagesTellOfMemory()
{
    const char* Messages = LibraryMessages.data();
    for (const char* Sign : {"malloc of size", "Memory allocation error", "thread creation failed"})
        if (std::strstr(Messages, Sign))
            return true;
    return false;
}

} // namespace

void RouteLibraryLog()
{
    static std::once_flag Installed;
    std::call_once(Installed, [] { av_log_set_callback(KeepLibraryMessage); });
}

void StartLibraryStep()
{
    RouteLibraryLog();
    LibraryMessages[0] = '\0';
}

bool LibrariesSaidNothing()
{
    return LibraryMessages[0] == '\0';
}

TError LibraryError(int Code)
{
    if (Code == AVERROR(ENOMEM) || MessagesTellOfMemory())
        return TError::OutOfMemory();
    QString Text = QString::fromUtf8(LibraryMessages.data());
    if (Text.isEmpty()) {
        std::array<char, AV_ERROR_MAX_STRING_SIZE> Buffer{};
        av_strerror(Code, Buffer.data(), Buffer.size());
        Text = QString::fromUtf8(Buffer.data());
    }
    return {TError::TKind::Encoder, Text};
}

#if defined(Q_OS_UNIX)
namespace {

// One writer at a time takes the error output; the file stays open for the next.
std::mutex ErrorOutputLock;

int CaptureFile()
{
    static const int File = [] {
#if defined(Q_OS_LINUX)
        const int Memory = memfd_create("gaussbell-video-errors", MFD_CLOEXEC);
        if (Memory >= 0)
            return Memory;
#endif
        // Elsewhere, or where memfd_create is refused: a nameless temporary file.
        FILE* Temporary = std::tmpfile();
        return Temporary ? fileno(Temporary) : -1;
    }();
    return File;
}

} // namespace

TErrorOutputCapture::TErrorOutputCapture() : m_lock(ErrorOutputLock)
{
    const int File = CaptureFile();
    if (File < 0 || ftruncate(File, 0) != 0 || lseek(File, 0, SEEK_SET) != 0)
        return;
    std::fflush(stderr);
    // Without an error output there is nothing to keep x264's lines from.
    m_saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (m_saved >= 0 && dup2(File, STDERR_FILENO) < 0) {
        close(m_saved);
        m_saved = -1;
    }
}

TErrorOutputCapture::~TErrorOutputCapture()
{
    if (m_saved < 0)
        return;
    std::fflush(stderr);
    while (dup2(m_saved, STDERR_FILENO) < 0 && errno == EINTR) {
    }
    SortCapturedLines(CaptureFile(), m_saved);
    close(m_saved);
}

void TErrorOutputCapture::SortCapturedLines(int File, int ErrorOutput)
{
    // The buffer is a fixed one because this runs after failed allocations too. Text past it is
    // passed on as it is.
    static std::array<char, 16384> Text;
    const ssize_t Read = pread(File, Text.data(), Text.size(), 0);
    if (Read <= 0)
        return;
    const auto PassOn = [ErrorOutput](const char* Data, std::size_t Size) {
        while (Size > 0) {
            const ssize_t Written = write(ErrorOutput, Data, Size);
            if (Written < 0 && errno == EINTR)
                continue;
            if (Written <= 0)
                return;
            Data += Written;
            Size -= std::size_t(Written);
        }
    };
    constexpr std::string_view X264 = "x264 [";
    constexpr std::string_view X264Error = "x264 [error]: ";
    const std::string_view All(Text.data(), std::size_t(Read));
    for (std::size_t Start = 0; Start < All.size();) {
        const std::size_t Newline = All.find('\n', Start);
        const std::size_t End = Newline == std::string_view::npos ? All.size() : Newline + 1;
        const std::string_view Line = All.substr(Start, End - Start);
        if (Line.substr(0, X264Error.size()) == X264Error)
            KeepMessage(Line.data() + X264Error.size(), Line.size() - X264Error.size());
        else if (Line.substr(0, X264.size()) != X264)
            PassOn(Line.data(), Line.size());
        Start = End;
    }
    // What did not fit the buffer is passed on as it is.
    std::array<char, 4096> Rest;
    for (off_t At = Read; std::size_t(Read) == Text.size();) {
        const ssize_t More = pread(File, Rest.data(), Rest.size(), At);
        if (More <= 0)
            break;
        PassOn(Rest.data(), std::size_t(More));
        At += More;
    }
}
#else
// Where the error output cannot be taken over, x264's lines reach it.
TErrorOutputCapture::TErrorOutputCapture() = default;
TErrorOutputCapture::~TErrorOutputCapture() = default;
#endif
