// SPDX-License-Identifier: GPL-3.0-or-later
// What the program prints as a command-line tool: nothing on success; on failure one line on
// the error output, "gaussbell: " and what went wrong; while a long export runs on a terminal,
// how far it has come. The line stays one line whatever a file name or a value in it holds.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdint>

// The program's name as it was started, for the lines it prints: "gaussbell".
void SetProgramName(const char* Argv0);

// "gaussbell: Text" on the error output, Text as OneLine shows it.
void PrintErrorLine(const QString& Text);
// Text as one line a terminal shows as it is: when Text holds a control character (a newline,
// a tab, an escape), a line or paragraph separator, or a byte that is not UTF-8 (kept by
// ArgumentText), each is written as a C escape (\n, \t, \033, \377, \u2028) and a backslash
// as \\, so the escapes cannot be mistaken for the name's own characters. Any other text is
// returned as it is, backslashes and all.
[[nodiscard]] QString OneLine(const QString& Text);
// Text on the standard output, all of it written, or one line on the error output that says
// why not ("write error: No space left on device", as GNU's tools say it); false then, and the
// program exits with status 1.
[[nodiscard]] bool PrintStandardOutput(const QString& Text);
// A usage error: its line with a pointer to --help.
void PrintUsageError(const QString& Text);
// Whether the standard output is a terminal, where a file's bytes do not belong.
[[nodiscard]] bool StandardOutputIsTerminal();
// Called first thing in main, before anything opens a file: a standard descriptor (input,
// output, error) the program was started without gets /dev/null, so that nothing the program
// or Qt opens later takes its number (a file written through descriptor 1 or 2 would take every
// line meant for the terminal). StandardOutputClosed then says whether the output was closed.
void GuardStandardDescriptors();
[[nodiscard]] bool StandardOutputClosed();

// Shows "gaussbell: frame 12 of 30" on the error output, rewritten in place, once an export
// has taken longer than a second, when the error output is a terminal: a script's log gets no
// such lines. Clears the line when it goes.
class TTerminalProgress {
public:
    TTerminalProgress();
    ~TTerminalProgress();
    TTerminalProgress(const TTerminalProgress&) = delete;
    TTerminalProgress& operator=(const TTerminalProgress&) = delete;

    void Show(std::int32_t Done, std::int32_t Count);

private:
    bool m_terminal;
    bool m_shown = false;
    QElapsedTimer m_clock;
};
