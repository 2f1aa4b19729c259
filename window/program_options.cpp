#include "program_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace {

const QString UnpacedName = QStringLiteral("unpaced");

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
}

void AnswerHelpAndVersion(int Argc, char** Argv)
{
    QStringList Arguments;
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
    if (Help)
        Parser.showHelp(0);
    Parser.showVersion();
}

TProgramOptions ProgramOptionsOf(const QCommandLineParser& Parser)
{
    return {.Unpaced = Parser.isSet(UnpacedName)};
}
