// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_output.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Stands until SetProgramName finds a name, and begins each line written to the error output here.
QString ProgramName = QStringLiteral("gaussbell");

// Worth telling only after this long: shorter exports end before anyone looks.
constexpr qint64 QuietMs = 1000;

// Asks about the error output, where progress is drawn, so redirecting standard output doesn't
// silence it. Off Unix the answer is no, and no progress shows.
bool ErrorOutputIsTerminal()
{
#ifdef Q_OS_UNIX
    return ::isatty(STDERR_FILENO) == 1;
#else
    return false;
#endif
}

} // namespace

bool StandardOutputIsTerminal()
{
#ifdef Q_OS_UNIX
    return ::isatty(STDOUT_FILENO) == 1;
#else
    return false;
#endif
}

void SetProgramName(const char* Argv0)
{
    // "/usr/bin/tool" gives "tool"; an empty path, or one ending in a slash, gives no name and the
    // present one stays.
    const QString Name = QFileInfo(QString::fromLocal8Bit(Argv0)).fileName();
    if (!Name.isEmpty())
        ProgramName = Name;
}

void PrintErrorLine(const QString& Text)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(ProgramName), qUtf8Printable(Text));
    std::fflush(stderr);
}

void PrintUsageError(const QString& Text)
{
    // Both markers are filled in one call, so a "%2" inside Text is left as it is.
    PrintErrorLine(
        QCoreApplication::translate("CommandOutput", "%1 See '%2 --help'.").arg(Text, ProgramName));
}

TTerminalProgress::TTerminalProgress() : m_terminal(ErrorOutputIsTerminal())
{
    m_clock.start();
}

TTerminalProgress::~TTerminalProgress()
{
    // Nothing is sent unless a frame was shown, which keeps the escape sequence out of a
    // redirected file.
    if (m_shown) {
        // Back to the start of the line, and the line cleared: the shell's prompt follows.
        std::fprintf(stderr, "\r\033[K");
        std::fflush(stderr);
    }
}

void TTerminalProgress::Show(std::int32_t Done, std::int32_t Count)
{
    if (!m_terminal || m_clock.elapsed() < QuietMs)
        return;
    const QString Frame =
        QCoreApplication::translate("CommandOutput", "frame %L1 of %L2").arg(Done).arg(Count);
    // No line break: each call overwrites the last, and the closing sequence clears what a longer
    // text left behind.
    std::fprintf(stderr, "\r%s: %s\033[K", qUtf8Printable(ProgramName), qUtf8Printable(Frame));
    std::fflush(stderr);
    m_shown = true;
}
