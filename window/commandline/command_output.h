// SPDX-License-Identifier: GPL-3.0-or-later
// What the program prints as a command-line tool: nothing on success; on failure one line on
// the error output, "gaussbell: " and what went wrong; while a long export runs on a terminal,
// how far it has come.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdint>

// The program's name as it was started, for the lines it prints: "gaussbell".
void SetProgramName(const char* Argv0);

// "gaussbell: Text" on the error output.
void PrintErrorLine(const QString& Text);
// A usage error: its line with a pointer to --help.
void PrintUsageError(const QString& Text);
// Whether the standard output is a terminal, where a file's bytes do not belong.
[[nodiscard]] bool StandardOutputIsTerminal();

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
