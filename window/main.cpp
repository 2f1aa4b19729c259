// SPDX-License-Identifier: GPL-3.0-or-later
// gaussbell: one window that animates a growing Gaussian bell in a 3-D chart.
#include "animation_export.h"
#include "application_start.h"
#include "command_output.h"
#include "program_options.h"
#include "session_settings.h"
#include "stored_form.h"
#include "tapplication.h"
#include "tchart_model.h"
#include "termination.h"
#include "tform1.h"
#include "translations.h"
#include "unit1.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QStringList>

#include <algorithm>

namespace {

// --help, --help-all and --version print and end here; the help text takes the program's name
// from the application object.
int AnswerHelpOrVersion(QCoreApplication& Core)
{
    QCommandLineParser Parser;
    AddProgramOptions(Parser);
    Parser.process(Core);
    return 0;
}

// --save-animation: the chart as the stored description gives it, drawn on a model of its own
// at the screen's pixel ratio; no window, no widget. One line on the error output says why it
// failed.
int SaveAnimationAndExit(const TProgramOptions& Options)
{
    const TStoredChart Stored = StoredChart();
    TChartModel Model;
    Model.SetSettings(Stored.Settings);
    Model.SetLook({Stored.Font, QApplication::palette(), QLocale()});
    TAnimationExport Export(Model,
                            {Stored.Size, QGuiApplication::primaryScreen()->devicePixelRatio()});
    TTerminalProgress Progress;
    const TError Error = Export.Save(Options.SaveAnimation, Options.Size, [&](std::int32_t Done) {
        Progress.Show(std::min(Done, FrameCount), FrameCount);
        return !TTermination::Requested();
    });
    if (!Error || Error.Kind() == TError::TKind::Cancelled)
        return 0;
    // The run's own errors come from the size it was given.
    if (Error.Kind() == TError::TKind::Run)
        PrintErrorLine(QCoreApplication::translate("Main", "--size %1: %2")
                           .arg(QString::number(Options.Size), Error.Reason()));
    else
        PrintErrorLine(
            QCoreApplication::translate("Main", "The animation could not be saved to %1: %2")
                .arg(QDir::toNativeSeparators(Options.SaveAnimation), Error.Reason()));
    return 1;
}

} // namespace

int main(int Argc, char** Argv)
{
    SetProgramName(Argv[0]);
    TApplication::setApplicationVersion(QStringLiteral(GAUSSBELL_VERSION));
    QStringList Arguments;
    for (int I = 0; I < Argc; ++I)
        Arguments << QString::fromLocal8Bit(Argv[I]);
    StoreNoQtSettings();
    TCommandLine Command;
    {
        // The command line answers in the user's language, and the translations need an
        // application object: a core one, which needs no display.
        QCoreApplication Core(Argc, Argv);
        InstallTranslations(QLocale::system());
        Command = ReadCommandLine(Arguments);
        switch (Command.Action) {
        case TCommandLine::TAction::UsageError:
            PrintUsageError(Command.Error);
            return 2;
        case TCommandLine::TAction::Help:
        case TCommandLine::TAction::Version:
            return AnswerHelpOrVersion(Core);
        case TCommandLine::TAction::SaveAnimation:
            // A file needs no display: scripts run it where there is none.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            break;
        case TCommandLine::TAction::Window:
            break;
        }
    }

    const std::unique_ptr<TApplication> Application = StartApplication(Argc, Argv);
    InstallTranslations(QLocale::system());
    const TTermination Termination([] { QApplication::closeAllWindows(); });
    int ExitCode = 0;
    if (Command.Action == TCommandLine::TAction::SaveAnimation) {
        ExitCode = SaveAnimationAndExit(Command.Options);
    } else {
        Application->CreateForm(Form1);
        Form1->SetPaced(!Command.Options.Unpaced);
        ExitCode = Application->Run();
    }
    FinalizeUnit1();
    // The application destroys the form and its components when it goes out of scope.
    Termination.EndAsSignalled();
    return ExitCode;
}
