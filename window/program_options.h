// The command line: gaussbell [--unpaced] (and Qt's own options, --help and --version).
#pragma once

class QCommandLineParser;

struct TProgramOptions {
    // The frames go back to back, as fast as they are computed and painted, instead of one
    // display refresh each.
    bool Unpaced = false;
};

// Sets Parser up for the program's options.
void AddProgramOptions(QCommandLineParser& Parser);
// The options Parser has read.
[[nodiscard]] TProgramOptions ProgramOptionsOf(const QCommandLineParser& Parser);
