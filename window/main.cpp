// gaussbell: one window that animates a growing Gaussian bell in a 3-D chart.
#include "program_options.h"
#include "session_settings.h"
#include "tapplication.h"
#include "tform1.h"
#include "unit1.h"

#include <QCommandLineParser>

int main(int Argc, char** Argv)
{
    TApplication::setApplicationVersion(QStringLiteral(GAUSSBELL_VERSION));
    AnswerHelpAndVersion(Argc, Argv);
    // Before the application object, and outliving it with every file dialog.
    const TSessionSettings NothingStored;
    TApplication Application(Argc, Argv);
    QCommandLineParser Parser;
    AddProgramOptions(Parser);
    // An unknown option prints its error and ends the program here (and --help-all).
    Parser.process(Application);

    Application.CreateForm(Form1);
    Form1->SetPaced(!ProgramOptionsOf(Parser).Unpaced);
    const int ExitCode = Application.Run();
    FinalizeUnit1();
    // The application destroys the form and its components when it goes out of scope.
    return ExitCode;
}
