#include "program_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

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

TProgramOptions ProgramOptionsOf(const QCommandLineParser& Parser)
{
    return {.Unpaced = Parser.isSet(UnpacedName)};
}
