// SPDX-License-Identifier: GPL-3.0-or-later
#include "whole_file.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_LINUX
// The named temporary file of the WriteWholeFile in progress, for RemoveUnfinishedFile, which
// may run in a signal handler on any thread: the name is written before Named is set and read
// only after it is seen set, and the file is removed only while it is the very file noted (its
// device and inode), so that a name half rewritten meanwhile cannot remove another.
struct TUnfinishedFile {
    std::atomic<bool> Named{false};
    char Path[4096] = {};
    dev_t Device = 0;
    ino_t Inode = 0;
};
TUnfinishedFile Unfinished;
static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads it");
#endif

// Notes the temporary file File writes while it lives, when it has a name: the kernel's link of
// the descriptor names it.
class TUnfinishedNote {
public:
    explicit TUnfinishedNote(const QFileDevice& File)
    {
#ifdef Q_OS_LINUX
        struct stat Open {};
        // A file without a name (O_TMPFILE) has no link: nothing to remove.
        if (::fstat(File.handle(), &Open) != 0 || Open.st_nlink == 0)
            return;
        const QByteArray Link = "/proc/self/fd/" + QByteArray::number(File.handle());
        const ssize_t Length =
            ::readlink(Link.constData(), Unfinished.Path, sizeof Unfinished.Path - 1);
        if (Length <= 0)
            return;
        Unfinished.Path[Length] = '\0';
        struct stat Named {};
        if (::stat(Unfinished.Path, &Named) != 0 || Named.st_dev != Open.st_dev ||
            Named.st_ino != Open.st_ino)
            return;
        Unfinished.Device = Open.st_dev;
        Unfinished.Inode = Open.st_ino;
        Unfinished.Named.store(true, std::memory_order_release);
        m_noted = true;
#else
        Q_UNUSED(File);
#endif
    }
    ~TUnfinishedNote()
    {
#ifdef Q_OS_LINUX
        if (m_noted)
            Unfinished.Named.store(false, std::memory_order_release);
#endif
    }
    TUnfinishedNote(const TUnfinishedNote&) = delete;
    TUnfinishedNote& operator=(const TUnfinishedNote&) = delete;

private:
    bool m_noted = false;
};

// The system's reason why File did not take a write or a flush whole. A disk that fills up
// takes part of a write without a word (Qt then says "Unknown error"); writing out what is
// still buffered meets the error itself, with its reason. Fallback when nothing says.
QString WriteFailureReason(QFileDevice& File, int Fallback)
{
    const bool Said = File.error() != QFileDevice::NoError;
    const QString First = File.errorString();
    File.unsetError();
    if (!File.flush() && File.error() != QFileDevice::NoError)
        return File.errorString();
    return Said ? First : qt_error_string(Fallback);
}

// Forwards every write to the file, and notes the first one the file did not take whole,
// with the system's reason. Write-only and sequential: what is written cannot be read back.
class TWholeWriteDevice final : public QIODevice {
public:
    explicit TWholeWriteDevice(QFileDevice& File) : m_file(File)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    [[nodiscard]] bool isSequential() const override { return true; }
    // Why a write was not taken whole; empty while every write was.
    [[nodiscard]] const QString& Shortfall() const { return m_shortfall; }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* Data, qint64 Length) override
    {
        // After a shortfall nothing more goes in: the file is lost anyway, and a later write
        // that happens to fit must not hide the gap.
        if (!m_shortfall.isEmpty())
            return -1;
        qint64 Taken = m_file.write(Data, Length);
        // A write taken in part is tried once more with the rest, which either goes in (space came
        // free) or meets the error with its reason.
        while (Taken > 0 && Taken < Length) {
            const qint64 More = m_file.write(Data + Taken, Length - Taken);
            if (More <= 0)
                break;
            Taken += More;
        }
        if (Taken == Length)
            return Taken;
        return Fail(WriteFailureReason(m_file, EIO), Taken);
    }

private:
    qint64 Fail(const QString& Reason, qint64 Taken)
    {
        m_shortfall = Reason;
        setErrorString(Reason);
        return Taken > 0 ? Taken : -1;
    }

    QFileDevice& m_file;
    QString m_shortfall;
};

TError WriteError(const QString& Reason)
{
    return {TError::TKind::Write, Reason};
}

// What the body's device and the file say after the body ran: a shortfall first, since a
// writer that drops what was not taken may still report success, and one that notices says
// less than the file does; then the buffered rest, which commit() or close() would write
// without looking at how that went.
TError BodyAndFlush(QFileDevice& File, const TWriteBody& Body)
{
    TWholeWriteDevice Device(File);
    TError Error = Body(Device);
    if (!Device.Shortfall().isEmpty())
        return WriteError(Device.Shortfall());
    if (Error)
        return Error.Reason().isEmpty() && Error.Kind() != TError::TKind::Cancelled
                   ? WriteError(qt_error_string(EIO))
                   : Error;
    if (!File.flush() || File.error() != QFileDevice::NoError)
        return WriteError(WriteFailureReason(File, EIO));
    return {};
}

// Whether FileName names something that is there and is not a regular file, following
// symbolic links: a FIFO, a device, a socket. Those are written into, never replaced.
bool IsStream(const QString& FileName)
{
#ifdef Q_OS_UNIX
    struct stat Status {};
    return ::stat(QFile::encodeName(FileName).constData(), &Status) == 0 &&
           !S_ISREG(Status.st_mode) && !S_ISDIR(Status.st_mode);
#else
    Q_UNUSED(FileName);
    return false;
#endif
}

// Writes the content into the stream FileName names, in place: there is nothing to put
// back, so a failure only stops the writing.
TError WriteStream(const QString& FileName, const TWriteBody& Body)
{
    QFile File(FileName);
    // Opening a FIFO waits for its reader, as every program that writes one does.
    if (!File.open(QIODevice::WriteOnly | QIODevice::ExistingOnly))
        return WriteError(File.errorString());
    // The stream is flushed and checked here, so that closing a pipe or a device has nothing left
    // to fail on.
    return BodyAndFlush(File, Body);
}

// The permissions of the file FileName replaces go to File, which takes its place: a
// read-only file stays read-only. A new file takes the default for new files.
void KeepPermissions(const QString& FileName, QSaveFile& File)
{
#ifdef Q_OS_UNIX
    struct stat Status {};
    if (::stat(QFile::encodeName(FileName).constData(), &Status) == 0)
        (void)::fchmod(File.handle(), Status.st_mode & 07777);
#else
    Q_UNUSED(FileName);
    Q_UNUSED(File);
#endif
}

} // namespace

void RemoveUnfinishedFile()
{
#ifdef Q_OS_LINUX
    if (!Unfinished.Named.load(std::memory_order_acquire))
        return;
    struct stat Status {};
    if (::stat(Unfinished.Path, &Status) == 0 && Status.st_dev == Unfinished.Device &&
        Status.st_ino == Unfinished.Inode)
        (void)::unlink(Unfinished.Path);
#endif
}

TError WriteStandardOutput(const TWriteBody& Body)
{
    QFile File;
    // The descriptor stays the process's: closing the QFile leaves it open.
    if (!File.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered,
                   QFileDevice::DontCloseHandle))
        return WriteError(File.errorString());
    return BodyAndFlush(File, Body);
}

TError WriteWholeFile(const QString& FileName, const TWriteBody& Body, const TCancelled& Cancelled)
{
    if (IsStream(FileName))
        return WriteStream(FileName, Body);
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        return WriteError(File.errorString());
    const TUnfinishedNote Unfinished(File);
    const auto GiveUp = [&File](TError Error) {
        File.cancelWriting();
        return Error;
    };
    if (TError Error = BodyAndFlush(File, Body))
        return GiveUp(std::move(Error));
    KeepPermissions(FileName, File);
    // The last moment the user's Cancel can still leave the target as it was.
    if (Cancelled && Cancelled())
        return GiveUp(TError::Cancelled());
    if (!File.commit())
        return WriteError(File.error() != QFileDevice::NoError ? File.errorString()
                                                               : qt_error_string(EIO));
    return {};
}
