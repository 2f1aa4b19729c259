// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_options.h"

#include "int_text.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <string_view>

namespace {

// Declares the program's command-line options and turns them into a TProgramOptions or a one-line
// error. The raw arguments can be asked two early questions: AsksForAnimationFile scans them
// without a parser, and AnswerHelpAndVersion parses them with a parser of its own.
// ProgramOptionsOf expects a parser that was set up by AddProgramOptions and has already read the
// command line. Declaring and reading share the name constants, but AsksForAnimationFile spells
// its option out, so a renaming has to be made there too.
const QString UnpacedName = QStringLiteral("unpaced");
const QString SaveAnimationName = QStringLiteral("save-animation");
const QString SizeName = QStringLiteral("size");

} // namespace

void AddProgramOptions(QCommandLineParser& Parser)
{
    Parser.setApplicationDescription(
        QStringLiteral("Animates a growing Gaussian bell in a 3-D line chart."));
    Parser.addHelpOption();
    Parser.addVersionOption();
    Parser.addOption(QCommandLineOption(
        UnpacedName, QStringLiteral("Draw the thirty frames of a run back to back, as fast as "
                                    "they are computed, instead of one display refresh each.")));
    Parser.addOption(QCommandLineOption(
        SaveAnimationName,
        QStringLiteral("Write the thirty frames of a run, seen from the stored view, to <file> "
                       "(an animated .gif or .webp, or a .mp4 or .webm video) and exit, without "
                       "showing the window."),
        QStringLiteral("file")));
    Parser.addOption(QCommandLineOption(
        SizeName,
        QStringLiteral("The grid size of the saved animation's run, read as the size field "
                       "reads it (default 20)."),
        QStringLiteral("n")));
}

void AnswerHelpAndVersion(int Argc, char** Argv)
{
    QStringList Arguments;
    // The program's name at index 0 is copied too: parse() takes the first entry for it and skips
    // it.
    for (int I = 0; I < Argc; ++I)
        Arguments << QString::fromLocal8Bit(Argv[I]);
    QCommandLineParser Parser;
    AddProgramOptions(Parser);
    // Errors wait for the full reading: Qt's own options are unknown here.
    (void)Parser.parse(Arguments);
    const bool Help = Parser.isSet(QStringLiteral("help"));
    if (!Help && !Parser.isSet(QStringLiteral("version")))
        return;
    // A core application object needs no display; the help text takes the program's name
    // from it.
    QCoreApplication Core(Argc, Argv);
    // Help wins when both are asked for, since showHelp ends the process and never returns.
    if (Help)
        Parser.showHelp(0);
    Parser.showVersion();
}

TProgramOptions ProgramOptionsOf(const QCommandLineParser& Parser)
{
    TProgramOptions Options;
    Options.Unpaced = Parser.isSet(UnpacedName);
    Options.SaveAnimation = Parser.value(SaveAnimationName);
    // value() is empty both for an absent option and for "--save-animation=", so isSet tells the
    // two apart.
    if (Parser.isSet(SaveAnimationName) && Options.SaveAnimation.isEmpty())
        Options.Error = QStringLiteral("--save-animation needs a file name.");
    if (!Parser.isSet(SizeName))
        return Options;
    if (!Parser.isSet(SaveAnimationName)) {
        Options.Error = QStringLiteral("--size goes with --save-animation.");
        return Options;
    }
    const QString Text = Parser.value(SizeName);
    // The view borrows Text's characters without copying them, so Text has to stay a named
    // variable that outlives the call.
    const std::optional<std::int32_t> Size =
        TextToInt(std::u16string_view(QStringView(Text).utf16(), std::size_t(Text.size())));
    if (Size)
        Options.Size = *Size;
    else
        Options.Error = QStringLiteral("--size: \"%1\" is not a 32-bit integer.").arg(Text);
    return Options;
}

bool AsksForAnimationFile(int Argc, const char* const* Argv)
{
    for (int I = 1; I < Argc; ++I) {
        const std::string_view Argument(Argv[I]);
        // What follows "--" is positional, so a "--save-animation" after it is no option.
        if (Argument == "--")
            return false;
        if (Argument == "--save-animation" || Argument.starts_with("--save-animation="))
            return true;
    }
    return false;
}
