// SPDX-License-Identifier: GPL-3.0-or-later
// gaussbell: one window that animates a growing Gaussian bell in a 3-D chart.
#include "program_options.h"
#include "session_settings.h"
#include "tapplication.h"
#include "tform1.h"
#include "unit1.h"

#include <QCommandLineParser>
#include <QDir>

#include <cstdio>

namespace {

// --save-animation: the form is built as for the window, from its stored description, and
// never shown. One line on the error output says why it failed.
int SaveAnimationAndExit(const TProgramOptions& Options)
{
    const TError Error = Form1->SaveAnimationTo(Options.SaveAnimation, Options.Size, {});
    if (!Error)
        return 0;
    const QString Line =
        Error.Kind() == TError::TKind::Run || Error.Kind() == TError::TKind::OutOfMemory
            ? Error.Reason()
            : QStringLiteral("The animation could not be saved to %1: %2")
                  .arg(QDir::toNativeSeparators(Options.SaveAnimation), Error.Reason());
    std::fprintf(stderr, "%s\n", qUtf8Printable(Line));
    return 1;
}

} // namespace

int main(int Argc, char** Argv)
{
    // A file needs no display: scripts run it where there is none.
    if (AsksForAnimationFile(Argc, Argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication::setApplicationVersion(QStringLiteral(GAUSSBELL_VERSION));
    AnswerHelpAndVersion(Argc, Argv);
    // Before the application object, and outliving it with every file dialog.
    const TSessionSettings NothingStored;
    TApplication Application(Argc, Argv);
    QCommandLineParser Parser;
    AddProgramOptions(Parser);
    // An unknown option prints its error and ends the program here (and --help-all).
    Parser.process(Application);
    const TProgramOptions Options = ProgramOptionsOf(Parser);
    if (!Options.Error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(Options.Error));
        return 1;
    }

    Application.CreateForm(Form1);
    int ExitCode = 0;
    if (!Options.SaveAnimation.isEmpty()) {
        ExitCode = SaveAnimationAndExit(Options);
    } else {
        Form1->SetPaced(!Options.Unpaced);
        ExitCode = Application.Run();
    }
    FinalizeUnit1();
    // The application destroys the form and its components when it goes out of scope.
    return ExitCode;
}
