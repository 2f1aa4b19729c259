// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: gaussbell [--unpaced] [--save-animation FILE | --save-image FILE |
// --save-sound FILE | --save-tactile FILE] with what
// shapes the saved file (its size in pixels, the scale it is drawn at, the view, the box's depth,
// the colours, the speed, the loops, the hold, a video's quality, a transparent background, the
// still's frame, the format), --help, --version and Qt's own options (-platform, -style, -display
// and the like), which the help leaves out. It is read whole before anything asks for a display, so
// a mistyped option, a value out of range or options that do not go together are answered where no
// window could open (over ssh, in a script), as command-line tools answer: one line and exit
// status 2.
#pragma once

#include "chart_settings.h"
#include "file_formats.h"
#include "tactile_page.h"
#include "tanimation_writer.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QCommandLineParser;

// The view the saved chart is seen from, instead of the stored one.
struct TViewChoice {
    int Rotation = 0;  // degrees, 0 to 360
    int Elevation = 0; // degrees, 270 (straight down) to 360 (level)
    int Zoom = 0;      // percent, 50 to 400

    friend bool operator==(const TViewChoice&, const TViewChoice&) = default;
};

struct TProgramOptions {
    // The frames go back to back, as fast as they are computed and painted, instead of one
    // display refresh each.
    bool Unpaced = false;
    // Where to write the animation or the still, without showing the window; empty for the
    // window. "-" is the standard output.
    QString SaveAnimation;
    QString SaveImage;
    // What is written (file_formats.h): --format's, or the file name's suffix's; none when
    // neither names one (the export then says which it can write).
    std::optional<TFileFormat> Format;
    // The size of the saved run: the window's starting size unless given.
    std::int32_t Size = 20;
    // The saved frame's pixels; 0 for the chart's stored width or height.
    int Width = 0;
    int Height = 0;
    // How large the chart's text, lines and marks are drawn, times the stored; 0 when not given:
    // then 1 on the stored size, and in proportion to the pixels Width and Height give.
    double Scale = 0;
    // Display refreshes at 60 Hz each frame lasts: 1, 2, 4 or 8 (--speed 1, 0.5, 0.25, 0.125).
    int RefreshesPerFrame = 1;
    // How many times the animation plays; 0 forever. Formats with a loop count only.
    int Plays = 0;
    // How long the last frame stays, in milliseconds.
    int HoldMs = 2000;
    // What a video favours: fewer bytes, the balance, or the lines closest to the frames.
    TVideoQuality Quality = TVideoQuality::Normal;
    // The view; none for the stored one.
    std::optional<TViewChoice> View;
    // The box's depth in percent, TView3DSettings::FlatDepth to MaxDepth; none for the stored.
    std::optional<int> Depth;
    // How the chart is coloured; none for the series' own colours, as stored.
    std::optional<TColourLook> Colours;
    // No background, for the formats that keep transparency.
    bool Transparent = false;
    // The frame a still shows or a sound plays, 1 to 30.
    std::int32_t Frame = 30;
    // Where to write a series as sound (a WAV file), without showing the window; "-" is the
    // standard output.
    QString SaveSound;
    // The series the sound plays, 1 to Size; 0 for the one through the bell's peak.
    std::int32_t Series = 0;
    // The X the sound plays across the series at, 0 to Size - 1; -1 to play along a series.
    std::int32_t Column = -1;
    // The pitches over the sound's own lowest to highest value, not the chart's axis.
    bool Relative = false;
    // Where to write a frame as a tactile picture (.pdf or .svg), without showing the window.
    QString SaveTactile;
    // Its paper; none for the locale's.
    std::optional<TTactilePaper> Paper;
    // Its braille table, liblouis's name of it; empty for the program's language's.
    QString BrailleTable;
    // The labels in print beside the braille too.
    bool PrintLabels = false;
};

struct TCommandLine {
    enum class TAction {
        Window,
        SaveAnimation,
        SaveImage,
        SaveSound,
        SaveTactile,
        Help,
        Version,
        UsageError
    };
    TAction Action = TAction::Window;
    TProgramOptions Options;
    // What is wrong, for UsageError: one sentence, without the program's name.
    QString Error;
};

// The most pixels a side of a saved frame may have: the smallest of the formats' limits.
inline constexpr int MaxFrameSide = SmallestMaxSide();
// The range of --scale: a quarter of the stored chart's text is too small to read, and forty
// times its 400 pixels are what the largest frame side holds.
inline constexpr double MinDrawingScale = 0.25;
inline constexpr double MaxDrawingScale = 40;
// The most plays --loop takes: what the loop count of every format that has one holds.
inline constexpr int MaxLoopPlays = SmallestMaxPlays();
// The longest hold, in seconds.
inline constexpr int MaxHoldSeconds = 60;
// The largest size a sound plays: its notes share 2.5 s, and a note shorter than a period of
// the lowest pitch (220 Hz) has no pitch to hear.
inline constexpr std::int32_t MaxSoundSize = 500;

// An argument of main's as the command line reads it. A file name is written by the bytes
// QFile::encodeName makes of its text (UTF-8), so an argument is the text QFile::decodeName makes
// of its bytes when that gives the same bytes back. Bytes that are not UTF-8 have no such text:
// each is kept as the lone surrogate KeptByteBase + byte (U+DC80 to U+DCFF), which no text
// decoded from UTF-8 holds, so that a file name of such bytes is refused, never written under
// another name (decoding turns each such byte into U+FFFD, the name of a different file).
[[nodiscard]] QString ArgumentText(const char* Bytes);
inline constexpr char16_t KeptByteBase = 0xDC00;

// Reads Arguments (the program's name first, as main gets them, through ArgumentText). Needs no
// application object.
[[nodiscard]] TCommandLine ReadCommandLine(const QStringList& Arguments);

// Sets Parser up for the program's options, and Qt's own ones hidden from the help.
void AddProgramOptions(QCommandLineParser& Parser);
// What --help prints: the usage line, the options and the environment the program reads. Needs
// the application object, whose name the usage line gives.
[[nodiscard]] QString HelpText();
// What --version prints: the version, the copyright and the licence, as GNU's tools give them.
[[nodiscard]] QString VersionText();
