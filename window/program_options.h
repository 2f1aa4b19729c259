// The command line: gaussbell [--unpaced] [--save-animation FILE [--size N]] (and Qt's own
// options, --help and --version).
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
// The options Parser has read.
[[nodiscard]] TProgramOptions ProgramOptionsOf(const QCommandLineParser& Parser);
// Whether the arguments ask for an animation file rather than the window, before any parser
// exists: the program then needs no display.
[[nodiscard]] bool AsksForAnimationFile(int Argc, const char* const* Argv);
