// SPDX-License-Identifier: GPL-3.0-or-later
// The window, built as a module of its own (gaussbell-window), which main loads only when it
// shows the window: Qt Widgets, the form and its components are mapped and set up for the
// window alone, and a file saved from the command line does without them
// (window_module.h says why).
#include "window_module.h"

#include "application_start.h"
#include "command_output.h"
#include "start_trace.h"
#include "tapplication.h"
#include "termination.h"
#include "tform1.h"
#include "translations.h"
#include "unit1.h"
#include "whole_file.h"
#include "worker_threads.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QObject>
#include <QtPlugin>

#include <cstdio>
#include <cstdlib>
#include <memory>

extern "C" Q_DECL_EXPORT int GaussbellShowWindow(int* Argc, char** Argv, bool Paced)
{
    // The module has its own copy of what prints the program's lines.
    SetProgramName(Argv[0]);
    const std::unique_ptr<TApplication> Application = StartApplication<TApplication>(*Argc, Argv);
    InstallTranslations(QLocale::system());
    // A forced end (a second signal) takes an unfinished file with it.
    const TTermination Termination([] { QApplication::closeAllWindows(); }, &RemoveUnfinishedFile);
    int ExitCode = 0;
    // Qt draws large pictures with the worker threads the application made as it started; with
    // none it would wait for ever, so the window is refused with one line instead.
    if (PrepareWorkerThreads().Started == 0) {
        PrintErrorLine(
            QCoreApplication::translate("ApplicationStart", "The window cannot be shown: %1")
                .arg(NoThreadText()));
        ExitCode = 1;
    } else {
        Application->CreateForm(Form1);
        Form1->SetPaced(Paced);
        TraceFirstPaint(*Form1->Chart1);
        ExitCode = Application->Run();
    }
    FinalizeUnit1();
    Termination.EndAsSignalled();
    // A thread the system refused to the pool counts as busy for ever, and the application's
    // destructor would wait for it. Nothing is kept at exit, so the program ends without
    // destroying it.
    if (PrepareWorkerThreads().Lost) {
        std::fflush(nullptr);
        std::_Exit(ExitCode);
    }
    // The application destroys the form and its components when it goes out of scope.
    return ExitCode;
}

namespace {

// A Qt plugin, as the video module is, so that main loads it through QPluginLoader, which reads
// the file against its headers first. Its object offers nothing.
class TWindowModule final : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.gaussbell.WindowModule/1")
};

} // namespace

#include "window_module.moc"
