// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: gaussbell [--unpaced] [--save-animation FILE [--size N]] (and Qt's own
// options, --help and --version). Every option of the program is declared here, and read in
// two steps: --help and --version before the application object, which needs a display, and
// the rest after it, once Qt has taken its own options (-platform, -style and the like) off
// the command line.
#pragma once

#include <QString>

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
    // What is wrong with the options, in one line; empty when nothing is.
    QString Error;
};

// Sets Parser up for the program's options.
void AddProgramOptions(QCommandLineParser& Parser);
// Prints the help or the version and ends the program when the command line asks for either;
// returns otherwise. Needs no display: over ssh, and for tools that read --help. Call it
// before the application object is made, with main's arguments. (--help-all, which lists
// Qt's own options too, is left to the application object.)
void AnswerHelpAndVersion(int Argc, char** Argv);
// The options Parser has read.
[[nodiscard]] TProgramOptions ProgramOptionsOf(const QCommandLineParser& Parser);
// Whether the arguments ask for an animation file rather than the window, before any parser
// exists: the program then needs no display.
[[nodiscard]] bool AsksForAnimationFile(int Argc, const char* const* Argv);
