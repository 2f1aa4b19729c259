// gaussbell: one window that animates a growing Gaussian bell in a 3-D chart.
#include "tapplication.h"
#include "tform1.h"
#include "unit1.h"

int main(int Argc, char** Argv)
{
    TApplication Application(Argc, Argv);
    Application.CreateForm(Form1);
    const int ExitCode = Application.Run();
    FinalizeUnit1();
    // The application destroys the form and its components when it goes out of scope.
    return ExitCode;
}
