// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: gaussbell [--unpaced] [--save-animation FILE [--size N]], with --help,
// --version and Qt's own options (-platform, -style, -display and the like). It is read whole
// before anything asks for a display, so a mistyped option is answered where no window could
// open (over ssh, in a script), as command-line tools answer: one line and exit status 2.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class QCommandLineParser;

struct TProgramOptions {
    // The frames go back to back, as fast as they are computed and painted, instead of one
    // display refresh each.
    bool Unpaced = false;
    // Where to write the animation, without showing the window; empty for the window.
    QString SaveAnimation;
    // The size of the saved animation's run: the window's starting size unless given.
    std::int32_t Size = 20;
};

struct TCommandLine {
    enum class TAction { Window, SaveAnimation, Help, Version, UsageError };
    TAction Action = TAction::Window;
    TProgramOptions Options;
    // What is wrong, for UsageError: one sentence, without the program's name.
    QString Error;
};

// Reads Arguments (the program's name first, as main gets them). Needs no application object.
[[nodiscard]] TCommandLine ReadCommandLine(const QStringList& Arguments);

// Sets Parser up for the program's options, and Qt's own ones hidden from the help.
void AddProgramOptions(QCommandLineParser& Parser);
