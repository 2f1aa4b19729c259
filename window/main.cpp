// gaussbell: one window that animates a growing Gaussian bell in a 3-D chart.
#include "program_options.h"
#include "tapplication.h"
#include "tform1.h"
#include "unit1.h"

#include <QCommandLineParser>

int main(int Argc, char** Argv)
{
    TApplication Application(Argc, Argv);
    TApplication::setApplicationVersion(QStringLiteral(GAUSSBELL_VERSION));
    QCommandLineParser Parser;
    AddProgramOptions(Parser);
    // --help, --version and an unknown option print their text and end the program here.
    Parser.process(Application);

    Application.CreateForm(Form1);
    Form1->SetPaced(!ProgramOptionsOf(Parser).Unpaced);
    const int ExitCode = Application.Run();
    FinalizeUnit1();
    // The application destroys the form and its components when it goes out of scope.
    return ExitCode;
}
