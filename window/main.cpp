// SPDX-License-Identifier: GPL-3.0-or-later
// gaussbell: one window that animates a growing Gaussian bell in a 3-D chart.
#include "animation_export.h"
#include "application_start.h"
#include "bell_animation.h"
#include "command_output.h"
#include "program_options.h"
#include "session_settings.h"
#include "sonification.h"
#include "still_export.h"
#include "stored_form.h"
#include "tactile_export.h"
#include "tchart_model.h"
#include "termination.h"
#include "translations.h"
#include "wav_file.h"
#include "whole_file.h"
#include "window_module.h"
#include "worker_threads.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QScreen>
#include <QSizeF>
#include <QStringList>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// --help and --version print and end here; the help text takes the program's name from the
// application object. A text that cannot be written (a full disk, a closed pipe) is an error.
int AnswerHelpOrVersion(TCommandLine::TAction Action)
{
    return PrintStandardOutput(Action == TCommandLine::TAction::Help ? HelpText() : VersionText())
               ? 0
               : 1;
}

// The chart as the stored description gives it, seen from the view, at the depth and in the
// colours the options name, on a model of its own; no window, no widget.
void SetUpStoredChart(const TProgramOptions& Options, TChartModel& Model, TRenderTarget& Target)
{
    const TStoredChart Stored = StoredChart();
    TChartSettings Settings = Stored.Settings;
    if (Options.View) {
        Settings.View.Rotation = Options.View->Rotation % 360;
        Settings.View.Elevation = Options.View->Elevation;
        Settings.View.Zoom = Options.View->Zoom;
    }
    if (Options.Depth)
        Settings.View.Chart3DPercent = *Options.Depth;
    if (Options.Colours)
        Settings.Colours = *Options.Colours;
    Model.SetSettings(Settings);
    Model.SetLook({Stored.Font, QGuiApplication::palette(), QLocale()});
    // The stored size at --scale, at the screen's pixel ratio, unless the options give the
    // frame's pixels: then one to one, with the chart in proportion to them unless --scale says
    // how large it is drawn.
    const double Scale = Options.Scale > 0 ? Options.Scale : 1;
    Target = {(QSizeF(Stored.Size) * Scale).toSize(),
              QGuiApplication::primaryScreen()->devicePixelRatio(), Options.Transparent, Scale};
    if (Options.Width > 0 || Options.Height > 0) {
        const QSize Pixels = Target.DevicePixels();
        Target.Size = {Options.Width > 0 ? Options.Width : Pixels.width(),
                       Options.Height > 0 ? Options.Height : Pixels.height()};
        Target.PixelRatio = 1;
        Target.Scale = Options.Scale > 0 ? Options.Scale : FittedScale(Target.Size, Stored.Size);
    }
}

// Writes Body to FileName whole (WriteWholeFile), or to the standard output for "-".
TError WriteTarget(const QString& FileName, const TWriteBody& Body, const TCancelled& Cancelled)
{
    if (FileName == QLatin1String("-"))
        return WriteStandardOutput(Body);
    return WriteWholeFile(FileName, Body, Cancelled);
}

QString TargetName(const QString& FileName)
{
    return FileName == QLatin1String("-")
               ? QCoreApplication::translate("Main", "the standard output")
               : QDir::toNativeSeparators(FileName);
}

// The exit status for Error, and its one line on the error output; Failed says what could not
// be saved where (%1) and why (%2).
int Report(const TError& Error, const TProgramOptions& Options, const QString& Failed,
           const QString& FileName)
{
    if (!Error || Error.Kind() == TError::TKind::Cancelled)
        return 0;
    // The run's own errors come from the size it was given.
    if (Error.Kind() == TError::TKind::Run)
        PrintErrorLine(QCoreApplication::translate("Main", "--size %1: %2")
                           .arg(QString::number(Options.Size), Error.Reason()));
    else
        PrintErrorLine(Failed.arg(TargetName(FileName), Error.Reason()));
    return 1;
}

// --save-animation. One line on the error output says why it failed.
int SaveAnimationAndExit(const TProgramOptions& Options)
{
    const QString What =
        QCoreApplication::translate("Main", "The animation could not be saved to %1: %2");
    if (!Options.Format)
        return Report({TError::TKind::Limit, AnimationTypesText()}, Options, What,
                      Options.SaveAnimation);
    const TFileFormat Format = *Options.Format;
    TChartModel Model;
    TRenderTarget Target;
    SetUpStoredChart(Options, Model, Target);
    TAnimationExport Export(Model, Target);
    Export.SetTiming({Options.RefreshesPerFrame, Options.HoldMs, Options.Plays});
    Export.SetQuality(Options.Quality);
    // A frame the format cannot hold, or one there is no memory for, is refused before the file is
    // touched.
    if (const TError Error = Export.Check(Format))
        return Report(Error, Options, What, Options.SaveAnimation);
    TTerminalProgress Progress;
    const auto Step = [&](std::int32_t Done) {
        Progress.Show(std::min(Done, FrameCount), FrameCount);
        return !TTermination::Requested();
    };
    const TError Error = WriteTarget(
        Options.SaveAnimation,
        [&](QIODevice& Device) { return Export.Write(Device, Format, Options.Size, Step); },
        [&] { return !Step(TAnimationExport::ExportSteps); });
    return Report(Error, Options, What, Options.SaveAnimation);
}

// --save-image: frame --frame of the run, as a still.
int SaveImageAndExit(const TProgramOptions& Options)
{
    const QString What =
        QCoreApplication::translate("Main", "The image could not be saved to %1: %2");
    if (!Options.Format)
        return Report({TError::TKind::Limit, PictureTypesText()}, Options, What, Options.SaveImage);
    const TFileFormat Format = *Options.Format;
    TChartModel Model;
    TRenderTarget Target;
    SetUpStoredChart(Options, Model, Target);
    TStillExport Export(Model, Target);
    TError Error = Export.Draw(Options.Size, Options.Frame);
    if (!Error)
        Error = Export.Check(Format);
    if (!Error)
        Error = WriteTarget(
            Options.SaveImage, [&](QIODevice& Device) { return Export.Write(Device, Format); },
            [] { return TTermination::Requested(); });
    return Report(Error, Options, What, Options.SaveImage);
}

// --save-sound: a series of frame --frame as the notes S plays on the chart, or the series
// across at X --column as C plays them, on the stored vertical axis or (--relative) over the
// sound's own values. Only those values are computed, point for point as the frame's grid has
// them.
int SaveSoundAndExit(const TProgramOptions& Options)
{
    const std::int32_t N = Options.Size;
    const std::int32_t Middle = (N - 1) / 2;
    const bool Across = Options.Column >= 0;
    const std::int32_t Row = Options.Series > 0 ? Options.Series - 1 : Middle;
    std::vector<double> Values, Pans;
    Values.reserve(std::size_t(N));
    for (std::int32_t K = 0; K < N; ++K) {
        Values.push_back(Across ? BellHeight(Options.Frame, K - Middle, Options.Column - Middle)
                                : BellHeight(Options.Frame, Row - Middle, K - Middle));
        // Along a series each note where its X is; across, all where the column's X is.
        Pans.push_back(PanAt(std::size_t(Across ? Options.Column : K), std::size_t(N)));
    }
    const TAxisSettings& Axis = StoredChart().Settings.LeftAxis;
    const TToneRange Range =
        Options.Relative ? OwnRange(Values) : TToneRange{Axis.Minimum, Axis.Maximum};
    const std::vector<float> Samples =
        SonifyNotes(Values, Pans, Range, NoteSeconds(Values.size(), 1));
    const TError Error = WriteTarget(
        Options.SaveSound, [&](QIODevice& Device) { return WriteWav(Device, Samples); },
        [] { return TTermination::Requested(); });
    return Report(Error, Options,
                  QCoreApplication::translate("Main", "The sound could not be saved to %1: %2"),
                  Options.SaveSound);
}

// --save-tactile: frame --frame of the run as a page made for touch, on the paper asked for or
// the locale's.
int SaveTactileAndExit(const TProgramOptions& Options)
{
    TTactileChoice Choice;
    Choice.Size = Options.Size;
    Choice.Frame = Options.Frame;
    Choice.Paper = Options.Paper.value_or(PaperFor(QLocale::system()));
    Choice.Table = Options.BrailleTable;
    Choice.PrintLabels = Options.PrintLabels;
    return Report(
        SaveTactile(Options.SaveTactile, Choice), Options,
        QCoreApplication::translate("Main", "The tactile picture could not be saved to %1: %2"),
        Options.SaveTactile);
}

// Qt draws large pictures with the worker threads the application made as it started; with none
// it would wait for ever, so what draws is refused with one line instead. A sound draws nothing.
int RefuseDrawingWithoutThreads(const TCommandLine& Command)
{
    const QString Why = NoThreadText();
    if (Command.Action == TCommandLine::TAction::SaveAnimation)
        return Report(
            {TError::TKind::Limit, Why}, Command.Options,
            QCoreApplication::translate("Main", "The animation could not be saved to %1: %2"),
            Command.Options.SaveAnimation);
    return Report({TError::TKind::Limit, Why}, Command.Options,
                  QCoreApplication::translate("Main", "The image could not be saved to %1: %2"),
                  Command.Options.SaveImage);
}

} // namespace

int main(int Argc, char** Argv)
{
    // Before anything is opened: a closed standard descriptor would be taken by the first file
    // opened, and Qt's own descriptors or a file being saved would then get the lines meant
    // for the terminal, or the bytes meant for the standard output.
    GuardStandardDescriptors();
#ifdef Q_OS_UNIX
    // A file-size limit (ulimit -f) makes the write that passes it fail with "File too large",
    // as a full disk does, instead of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    SetProgramName(Argv[0]);
    QCoreApplication::setApplicationVersion(QStringLiteral(GAUSSBELL_VERSION));
    QStringList Arguments;
    for (int I = 0; I < Argc; ++I)
        Arguments << ArgumentText(Argv[I]);
    StoreNoQtSettings();
    TCommandLine Command;
    TShowWindow ShowWindow = nullptr;
    QString WindowError;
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
            return AnswerHelpOrVersion(Command.Action);
        case TCommandLine::TAction::SaveAnimation:
        case TCommandLine::TAction::SaveImage:
        case TCommandLine::TAction::SaveSound:
        case TCommandLine::TAction::SaveTactile: {
            const bool ToStandardOutput = Command.Options.SaveAnimation == QLatin1String("-") ||
                                          Command.Options.SaveImage == QLatin1String("-") ||
                                          Command.Options.SaveSound == QLatin1String("-");
            if (ToStandardOutput && StandardOutputClosed()) {
                PrintErrorLine(QCoreApplication::translate(
                    "Main", "The standard output is closed: there is nowhere to write the file."));
                return 1;
            }
            // A picture or a sound on a terminal is noise that may upset it.
            if (ToStandardOutput && StandardOutputIsTerminal()) {
                PrintUsageError(QCoreApplication::translate(
                    "Main", "The standard output is a terminal: redirect it to a file or a pipe."));
                return 2;
            }
            // A file needs no display: scripts run it where there is none.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            break;
        }
        case TCommandLine::TAction::Window:
            // The window's module, loaded now: its folder is found from the program's, which
            // takes an application object.
            ShowWindow = LoadWindowModule(WindowError);
            break;
        }
        if (const std::optional<QString> Problem = DisplayScaleProblem(StoredChartSize())) {
            PrintErrorLine(*Problem);
            return 2;
        }
    }

    // The desktop entry's name, which Wayland compositors take as the window's app id to find
    // its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(GAUSSBELL_APP_ID));
    if (Command.Action == TCommandLine::TAction::Window) {
        if (ShowWindow)
            return ShowWindow(&Argc, Argv, !Command.Options.Unpaced);
        PrintErrorLine(
            QCoreApplication::translate("ApplicationStart", "The window cannot be shown: %1")
                .arg(WindowError));
        return 1;
    }

    // A file needs no widget: the application object is Qt Gui's, and Qt Widgets is never
    // loaded. Its worker threads are made at once, as the window's application object makes
    // them.
    const std::unique_ptr<QGuiApplication> Application =
        StartApplication<QGuiApplication>(Argc, Argv);
    PrepareWorkerThreads();
    InstallTranslations(QLocale::system());
    // A forced end (a second signal) takes an unfinished file with it. There is no window to
    // close: the export asks whether a signal came between its steps.
    const TTermination Termination([] {}, &RemoveUnfinishedFile);
    int ExitCode = 0;
    // A sound draws nothing, and a tactile picture only lines and dots of a vector page.
    const bool Draws = Command.Action != TCommandLine::TAction::SaveSound &&
                       Command.Action != TCommandLine::TAction::SaveTactile;
    if (Draws && PrepareWorkerThreads().Started == 0) {
        ExitCode = RefuseDrawingWithoutThreads(Command);
    } else if (Command.Action == TCommandLine::TAction::SaveAnimation) {
        ExitCode = SaveAnimationAndExit(Command.Options);
    } else if (Command.Action == TCommandLine::TAction::SaveImage) {
        ExitCode = SaveImageAndExit(Command.Options);
    } else if (Command.Action == TCommandLine::TAction::SaveSound) {
        ExitCode = SaveSoundAndExit(Command.Options);
    } else {
        ExitCode = SaveTactileAndExit(Command.Options);
    }
    Termination.EndAsSignalled();
    // A thread the system refused to the pool counts as busy for ever, and the application's
    // destructor would wait for it. Every file is written by now, and nothing else is kept at
    // exit, so the program ends without destroying it.
    if (PrepareWorkerThreads().Lost) {
        std::fflush(nullptr);
        std::_Exit(ExitCode);
    }
    return ExitCode;
}
