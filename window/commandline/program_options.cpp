// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_options.h"

#include "int_text.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringView>

#include <optional>

namespace {

const QString UnpacedName = QStringLiteral("unpaced");
const QString SaveAnimationName = QStringLiteral("save-animation");
const QString SizeName = QStringLiteral("size");

// Qt's own options, which the application object takes off the command line once it is made:
// named here so that reading the command line before it knows them. Those that take a value
// take the next argument.
struct TQtOption {
    const char* Name;
    bool TakesValue;
};
constexpr TQtOption QtOptions[] = {
    {"platform", true},  {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},    {"qmljsdebugger", true},      {"qwindowgeometry", true},
    {"qwindowicon", true}, {"qwindowtitle", true},     {"reverse", false},
    {"session", true},   {"display", true},            {"geometry", true},
    {"title", true},     {"name", true},               {"visual", true},
    {"dialogs", true},   {"fontengine", true},         {"nograb", false},
    {"dograb", false},   {"sync", false},              {"style", true},
    {"stylesheet", true}, {"widgetcount", false},
};

TCommandLine UsageError(QString Error)
{
    TCommandLine Line;
    Line.Action = TCommandLine::TAction::UsageError;
    Line.Error = std::move(Error);
    return Line;
}

} // namespace

void AddProgramOptions(QCommandLineParser& Parser)
{
    // Qt's options come with one dash, and so may ours: "-platform", never "-p -l -a ...".
    Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    Parser.setApplicationDescription(QCoreApplication::translate(
        "ProgramOptions", "Animates a growing Gaussian bell in a 3-D line chart."));
    Parser.addHelpOption();
    Parser.addVersionOption();
    Parser.addOption(QCommandLineOption(
        UnpacedName, QCoreApplication::translate("ProgramOptions",
                                                 "Draw the thirty frames of a run back to back, as "
                                                 "fast as they are computed, instead of one "
                                                 "display refresh each.")));
    Parser.addOption(QCommandLineOption(
        SaveAnimationName,
        QCoreApplication::translate(
            "ProgramOptions",
            "Write the thirty frames of a run, seen from the stored view, to <file> "
            "(an animated .gif or .webp, or a .mp4 or .webm video) and exit, without "
            "showing the window."),
        //: The value name of --save-animation, as the help shows it: <file>.
        QCoreApplication::translate("ProgramOptions", "file")));
    Parser.addOption(QCommandLineOption(
        SizeName,
        QCoreApplication::translate(
            "ProgramOptions",
            "The grid size of the saved animation's run: <n> lines of <n> points, "
            "read as the size field reads it (default 20). The window's size field "
            "takes 20 to 100; larger sizes are drawn too, at a time and memory that "
            "grow with the square of <n>: 1000 takes about a second and 80 MB, 5000 "
            "about half a minute and 1.2 GB."),
        //: The value name of --size, as the help shows it: <n>.
        QCoreApplication::translate("ProgramOptions", "n")));
    for (const TQtOption& Qt : QtOptions) {
        QCommandLineOption Option(QString::fromLatin1(Qt.Name));
        if (Qt.TakesValue)
            Option.setValueName(QStringLiteral("value"));
        Option.setFlags(QCommandLineOption::HiddenFromHelp);
        Parser.addOption(Option);
    }
}

TCommandLine ReadCommandLine(const QStringList& Arguments)
{
    QCommandLineParser Parser;
    AddProgramOptions(Parser);
    if (!Parser.parse(Arguments))
        return UsageError(Parser.errorText());
    if (Parser.isSet(QStringLiteral("help")) || Parser.isSet(QStringLiteral("help-all")))
        return {TCommandLine::TAction::Help, {}, {}};
    if (Parser.isSet(QStringLiteral("version")))
        return {TCommandLine::TAction::Version, {}, {}};
    if (!Parser.positionalArguments().isEmpty())
        return UsageError(QCoreApplication::translate("ProgramOptions", "Unexpected argument '%1'.")
                              .arg(Parser.positionalArguments().front()));

    TCommandLine Line;
    TProgramOptions& Options = Line.Options;
    Options.Unpaced = Parser.isSet(UnpacedName);
    if (Parser.isSet(SaveAnimationName)) {
        Options.SaveAnimation = Parser.value(SaveAnimationName);
        if (Options.SaveAnimation.isEmpty())
            return UsageError(QCoreApplication::translate("ProgramOptions",
                                                          "--save-animation needs a file name."));
        Line.Action = TCommandLine::TAction::SaveAnimation;
    }
    if (!Parser.isSet(SizeName))
        return Line;
    if (Line.Action != TCommandLine::TAction::SaveAnimation)
        return UsageError(
            QCoreApplication::translate("ProgramOptions", "--size goes with --save-animation."));
    const QString Text = Parser.value(SizeName);
    const std::optional<std::int32_t> Size =
        TextToInt(std::u16string_view(QStringView(Text).utf16(), std::size_t(Text.size())));
    if (!Size)
        return UsageError(
            QCoreApplication::translate("ProgramOptions", "--size: \"%1\" is not a 32-bit integer.")
                .arg(Text));
    // No frame of a smaller size has anything to draw.
    if (*Size < 1)
        return UsageError(QCoreApplication::translate("ProgramOptions",
                                                      "--size: %1 is out of range: give 1 or more.")
                              .arg(*Size));
    Options.Size = *Size;
    return Line;
}
