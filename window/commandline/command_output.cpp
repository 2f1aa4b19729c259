// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_output.h"

#include "program_options.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Writes the program's messages to the standard streams and, while a long job runs on a terminal,
// a progress line. Error lines go through OneLine and carry ProgramName in front, so
// SetProgramName has to run before the first message that should show the started name.
// GuardStandardDescriptors leaves its finding in OutputWasClosed for StandardOutputClosed, which
// answers false until the guard has run.
QString ProgramName = QStringLiteral("gaussbell");

bool OutputWasClosed = false;

// What OneLine writes as an escape: controls, line and paragraph separators, and a surrogate
// that stands alone (a byte ArgumentText kept, or a broken pair).
bool NeedsEscape(const QString& Text, qsizetype At)
{
    const QChar C = Text.at(At);
    if (C.category() == QChar::Other_Control || C == QChar::LineSeparator ||
        C == QChar::ParagraphSeparator)
        return true;
    // Both halves of a whole pair pass unescaped: D83D followed by DE00 is one character. D83D
    // before anything else, or at the end, is escaped.
    if (C.isHighSurrogate())
        return At + 1 >= Text.size() || !Text.at(At + 1).isLowSurrogate();
    if (C.isLowSurrogate())
        return At == 0 || !Text.at(At - 1).isHighSurrogate();
    return false;
}

// A character as three octal digits, as C and GNU's tools write a byte.
QString Octal(unsigned Value)
{
    // Padded to three digits so a digit that follows is not read into the escape: 27 before "1"
    // gives \0331.
    return QStringLiteral("\\%1").arg(Value, 3, 8, QLatin1Char('0'));
}

// Progress is worth telling only after this long: shorter exports end before anyone looks.
constexpr qint64 QuietMs = 1000;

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
    const QString Name = QFileInfo(QString::fromLocal8Bit(Argv0)).fileName();
    if (!Name.isEmpty())
        ProgramName = Name;
}

QString OneLine(const QString& Text)
{
    bool Any = false;
    // Backslashes do not count here: a\b alone comes back unchanged, but with a newline after it,
    // it becomes a\\b\n.
    for (qsizetype I = 0; I < Text.size() && !Any; ++I)
        Any = NeedsEscape(Text, I);
    if (!Any)
        return Text;
    QString Shown;
    Shown.reserve(Text.size() + 8);
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const QChar C = Text.at(I);
        const char16_t Code = C.unicode();
        if (C == QLatin1Char('\\')) {
            Shown += QLatin1String("\\\\");
            continue;
        }
        if (!NeedsEscape(Text, I)) {
            Shown += C;
            continue;
        }
        switch (Code) {
        case u'\a':
            Shown += QLatin1String("\\a");
            break;
        case u'\b':
            Shown += QLatin1String("\\b");
            break;
        case u'\t':
            Shown += QLatin1String("\\t");
            break;
        case u'\n':
            Shown += QLatin1String("\\n");
            break;
        case u'\v':
            Shown += QLatin1String("\\v");
            break;
        case u'\f':
            Shown += QLatin1String("\\f");
            break;
        case u'\r':
            Shown += QLatin1String("\\r");
            break;
        default:
            if (Code < 0x80)
                Shown += Octal(Code);
            else if (Code >= KeptByteBase + 0x80 && Code <= KeptByteBase + 0xFF)
                Shown += Octal(Code - KeptByteBase); // the byte itself
            else
                Shown += QStringLiteral("\\u%1").arg(unsigned(Code), 4, 16, QLatin1Char('0'));
        }
    }
    return Shown;
}

void PrintErrorLine(const QString& Text)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(ProgramName), qUtf8Printable(OneLine(Text)));
    std::fflush(stderr);
}

bool PrintStandardOutput(const QString& Text)
{
    const QByteArray Bytes = Text.toUtf8();
    errno = 0;
    // The flush belongs to the test: on a full disk fwrite may only fill the buffer and report
    // success. After a short write it is skipped, so errno still tells of fwrite.
    const bool Written = std::fwrite(Bytes.constData(), 1, std::size_t(Bytes.size()), stdout) ==
                             std::size_t(Bytes.size()) &&
                         std::fflush(stdout) == 0;
    if (Written)
        return true;
    // Taken before the translation and the printing, which may change errno.
    const int Reason = errno;
    PrintErrorLine(QCoreApplication::translate("CommandOutput", "write error: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(Reason))));
    return false;
}

void GuardStandardDescriptors()
{
#ifdef Q_OS_UNIX
    // Ascending order matters, since open returns the lowest free number: with 0 and 1 both
    // closed, 0 is filled first, then 1.
    for (const int Descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(Descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Noted before open fills the number, after which it no longer looks closed.
        if (Descriptor == STDOUT_FILENO)
            OutputWasClosed = true;
        // The lowest free number is the one just found closed.
        const int Null = ::open("/dev/null", O_RDWR);
        // When Null is Descriptor itself it must stay open; closing it would undo the repair.
        if (Null >= 0 && Null != Descriptor) {
            (void)::dup2(Null, Descriptor);
            ::close(Null);
        }
    }
#endif
}

bool StandardOutputClosed()
{
    return OutputWasClosed;
}

void PrintUsageError(const QString& Text)
{
    // Both values go in with one arg call, so a "%2" inside Text is printed, not replaced by the
    // program's name.
    PrintErrorLine(
        QCoreApplication::translate("CommandOutput", "%1 See '%2 --help'.").arg(Text, ProgramName));
}

// The quiet second counts from construction, not from the first Show.
TTerminalProgress::TTerminalProgress() : m_terminal(ErrorOutputIsTerminal())
{
    m_clock.start();
}

TTerminalProgress::~TTerminalProgress()
{
    if (m_shown) {
        // The cursor goes back to the start of the line and the line is cleared, since the shell's
        // prompt follows.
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
    // The return rewrites the line in place, and \033[K clears what a longer earlier text left
    // behind.
    std::fprintf(stderr, "\r%s: %s\033[K", qUtf8Printable(ProgramName), qUtf8Printable(Frame));
    std::fflush(stderr);
    m_shown = true;
}
