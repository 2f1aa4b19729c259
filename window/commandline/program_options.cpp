// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_options.h"

#include "bell_animation.h"
#include "braille_table.h"
#include "chart_view_control.h"
#include "int_text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

const QString HelpName = QStringLiteral("help");
const QString VersionName = QStringLiteral("version");
const QString UnpacedName = QStringLiteral("unpaced");
const QString SaveAnimationName = QStringLiteral("save-animation");
const QString SaveImageName = QStringLiteral("save-image");
const QString SizeName = QStringLiteral("size");
const QString WidthName = QStringLiteral("width");
const QString HeightName = QStringLiteral("height");
const QString ScaleName = QStringLiteral("scale");
const QString SpeedName = QStringLiteral("speed");
const QString LoopName = QStringLiteral("loop");
const QString HoldName = QStringLiteral("hold");
const QString QualityName = QStringLiteral("quality");
const QString ViewName = QStringLiteral("view");
const QString DepthName = QStringLiteral("depth");
const QString ColourName = QStringLiteral("colour");
const QString TransparentName = QStringLiteral("transparent");
const QString FrameName = QStringLiteral("frame");
const QString FormatName = QStringLiteral("format");
const QString SaveSoundName = QStringLiteral("save-sound");
const QString SeriesName = QStringLiteral("series");
const QString ColumnName = QStringLiteral("column");
const QString RelativeName = QStringLiteral("relative");
const QString SaveTactileName = QStringLiteral("save-tactile");
const QString PaperName = QStringLiteral("paper");
const QString BrailleTableName = QStringLiteral("braille-table");
const QString PrintLabelsName = QStringLiteral("print-labels");
const QString StandardOutput = QStringLiteral("-");

// The kinds --format chooses among: those of --save-animation and --save-image. The tactile
// picture and the sound are told by their files' suffixes alone.
constexpr TOutputKind FormatOptionKinds[] = {TOutputKind::Animation, TOutputKind::Still};

QString NameOf(TFileFormat Format)
{
    return QString::fromLatin1(FormatRow(Format).Name);
}

// The animations that are pictures, and the videos.
std::vector<TFileFormat> Animations(bool Videos)
{
    return FormatsWhere([Videos](const TFormatRow& Row) {
        return Row.Kind == TOutputKind::Animation && Row.Video == Videos;
    });
}

// The speeds a frame can have: one display refresh at 60 Hz, or two, four or eight.
struct TSpeed {
    // Compared with == in ReadSpeed, which works because the factors are powers of two and so
    // exact as doubles. A factor such as 0.1 would hold only its nearest double.
    double Factor;
    // The inverse of Factor: 0.25 of the speed keeps each frame for 4 refreshes.
    int Refreshes;
};
constexpr TSpeed Speeds[] = {{1, 1}, {0.5, 2}, {0.25, 4}, {0.125, 8}};

// Qt's own options, which the application object takes off the command line once it is made:
// named here so that reading the command line before it knows them. Those that take a value
// take the next argument.
struct TQtOption {
    const char* Name;
    // Decides whether the parser swallows the next argument. With false for an option that has a
    // value, that value would be left over as a positional argument and refused by
    // ReadCommandLine.
    bool TakesValue;
};
// An option of Qt's that is not listed here is unknown to the parser, and the whole command line
// is then refused.
constexpr TQtOption QtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"reverse", false},      {"session", true},
    {"display", true},       {"geometry", true},
    {"title", true},         {"name", true},
    {"visual", true},        {"dialogs", true},
    {"fontengine", true},    {"nograb", false},
    {"dograb", false},       {"sync", false},
    {"style", true},         {"stylesheet", true},
    {"widgetcount", false},
};

// Whether Text holds a byte ArgumentText kept: the lone surrogates it makes.
bool HoldsKeptBytes(const QString& Text)
{
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const char16_t Code = Text.at(I).unicode();
        if (Code >= KeptByteBase + 0x80 && Code <= KeptByteBase + 0xFF &&
            (I == 0 || !Text.at(I - 1).isHighSurrogate()))
            return true;
    }
    return false;
}

// Line starts from the defaults, so options that were already read when the error turned up do not
// travel with it.
TCommandLine UsageError(QString Error)
{
    TCommandLine Line;
    Line.Action = TCommandLine::TAction::UsageError;
    Line.Error = std::move(Error);
    return Line;
}

// A whole decimal number; none when Text is not one.
std::optional<int> WholeNumber(const QString& Text)
{
    bool Ok = false;
    // Ok is also false for a number that does not fit an int: 99999999999 counts as no whole
    // number here, just as "2.5" and an empty text do.
    const int Value = Text.toInt(&Ok, 10);
    return Ok ? std::optional<int>(Value) : std::nullopt;
}

// Option's value as a whole number from Least to Most, into Value; the usage error otherwise.
std::optional<QString> ReadWhole(const QCommandLineParser& Parser, const QString& Option, int Least,
                                 int Most, int& Value)
{
    // When an option is given more than once the parser hands back its last value, so "--width 300
    // --width 500" reads 500.
    const QString Text = Parser.value(Option);
    const std::optional<int> Read = WholeNumber(Text);
    // The two-argument form of arg fills both places in one pass, so a "%1" or "%2" typed by the
    // user is printed as it is and not replaced in turn.
    if (!Read)
        return QCoreApplication::translate("ProgramOptions", "--%1: \"%2\" is not a whole number.")
            .arg(Option, Text);
    // Least and Most are themselves allowed. With 1 to 30, both 1 and 30 pass, and 0 and 31 give
    // the message.
    if (*Read < Least || *Read > Most)
        return QCoreApplication::translate("ProgramOptions",
                                           "--%1: %2 is out of range: give %3 to %4.")
            .arg(Option)
            .arg(*Read)
            .arg(Least)
            .arg(Most);
    // Written only once both checks have passed; on an error the caller's default stays as it was.
    Value = *Read;
    return std::nullopt;
}

// --view's three numbers into View; the usage error otherwise.
std::optional<QString> ReadView(const QString& Text, TViewChoice& View)
{
    const QStringList Parts = Text.split(QLatin1Char(','));
    std::optional<int> Numbers[3];
    if (Parts.size() == 3)
        for (int I = 0; I < 3; ++I)
            Numbers[I] = WholeNumber(Parts[I]);
    if (Parts.size() != 3 || !Numbers[0] || !Numbers[1] || !Numbers[2])
        return QCoreApplication::translate(
                   "ProgramOptions", "--view: \"%1\" is not ROTATION,ELEVATION,ZOOM, three whole "
                                     "numbers such as 345,345,100.")
            .arg(Text);
    // The views the chart's own keys and mouse reach. A sentence for each part: languages place
    // the part's name differently around the value.
    struct TPart {
        int Value;
        int Least;
        int Most;
        QString OutOfRange;
    };
    const TPart Checked[] = {
        {*Numbers[0], 0, TViewLimits::FullTurn,
         QCoreApplication::translate("ProgramOptions",
                                     "--view: rotation %1 is out of range: give %2 to %3.")},
        {*Numbers[1], TViewLimits::MinElevation, TViewLimits::MaxElevation,
         QCoreApplication::translate("ProgramOptions",
                                     "--view: elevation %1 is out of range: give %2 to %3.")},
        {*Numbers[2], TViewLimits::MinUserZoom, TView3DSettings::MaxZoom,
         QCoreApplication::translate("ProgramOptions",
                                     "--view: zoom %1 is out of range: give %2 to %3.")}};
    for (const TPart& Part : Checked)
        if (Part.Value < Part.Least || Part.Value > Part.Most)
            return Part.OutOfRange.arg(Part.Value).arg(Part.Least).arg(Part.Most);
    View = {*Numbers[0], *Numbers[1], *Numbers[2]};
    return std::nullopt;
}

// The looks --colour names, as it takes them.
struct TColourName {
    const char* Name;
    TColourLook Look;
};
constexpr TColourName ColourNames[] = {
    {"series", TColourLook::Series},
    {"height", TColourLook::Height},
    {"contrast", TColourLook::HighContrast},
};

// --colour's name into Look; the usage error otherwise.
std::optional<QString> ReadColour(const QString& Text, std::optional<TColourLook>& Look)
{
    for (const TColourName& Named : ColourNames)
        if (Text.compare(QLatin1String(Named.Name), Qt::CaseInsensitive) == 0) {
            Look = Named.Look;
            return std::nullopt;
        }
    return QCoreApplication::translate(
               "ProgramOptions", "--colour: \"%1\" is not one of series, height and contrast.")
        .arg(Text);
}

// The qualities --quality names, as it takes them.
struct TQualityName {
    const char* Name;
    TVideoQuality Quality;
};
constexpr TQualityName QualityNames[] = {
    {"small", TVideoQuality::Small},
    {"normal", TVideoQuality::Normal},
    {"sharp", TVideoQuality::Sharp},
};

// --quality's name into Quality; the usage error otherwise.
std::optional<QString> ReadQuality(const QString& Text, TVideoQuality& Quality)
{
    for (const TQualityName& Named : QualityNames)
        if (Text.compare(QLatin1String(Named.Name), Qt::CaseInsensitive) == 0) {
            Quality = Named.Quality;
            return std::nullopt;
        }
    return QCoreApplication::translate("ProgramOptions",
                                       "--quality: \"%1\" is not one of small, normal and sharp.")
        .arg(Text);
}

// --hold's seconds as milliseconds into HoldMs; the usage error otherwise.
std::optional<QString> ReadHold(const QString& Text, int& HoldMs)
{
    bool Ok = false;
    // The C locale makes the decimal sign a point whatever the user's language, so a script's
    // "2.5" means the same on each machine.
    const double Seconds = QLocale::c().toDouble(Text, &Ok);
    // Not-a-number has to be stopped here: it compares false with both limits below and would
    // reach the rounding.
    if (!Ok || !std::isfinite(Seconds))
        return QCoreApplication::translate("ProgramOptions",
                                           "--hold: \"%1\" is not a number of seconds.")
            .arg(Text);
    // Text has already been read as a number, so it holds no place marker that the second arg
    // could fill by mistake.
    if (Seconds < 0 || Seconds > MaxHoldSeconds)
        return QCoreApplication::translate("ProgramOptions",
                                           "--hold: %1 is out of range: give 0 to %2 seconds.")
            .arg(Text)
            .arg(MaxHoldSeconds);
    // Rounds to the nearest millisecond: 2.5 gives 2500 and 0.0004 gives 0. The range check comes
    // first and keeps the result at 60000 or less, well within an int.
    HoldMs = int(std::lround(Seconds * 1000));
    return std::nullopt;
}

// --scale's factor into Scale; the usage error otherwise.
std::optional<QString> ReadScale(const QString& Text, double& Scale)
{
    bool Ok = false;
    const double Factor = QLocale::c().toDouble(Text, &Ok);
    if (!Ok || !std::isfinite(Factor))
        return QCoreApplication::translate("ProgramOptions", "--scale: \"%1\" is not a number.")
            .arg(Text);
    if (Factor < MinDrawingScale || Factor > MaxDrawingScale)
        return QCoreApplication::translate("ProgramOptions",
                                           "--scale: %1 is out of range: give %2 to %3.")
            .arg(Text, QLocale::c().toString(MinDrawingScale),
                 QLocale::c().toString(MaxDrawingScale));
    Scale = Factor;
    return std::nullopt;
}

// --speed's factor as refreshes a frame into Refreshes; the usage error otherwise.
std::optional<QString> ReadSpeed(const QString& Text, int& Refreshes)
{
    bool Ok = false;
    const double Factor = QLocale::c().toDouble(Text, &Ok);
    // The number is compared, not the text, so "0.50" is as good as "0.5" and gives 2 refreshes. A
    // value between two speeds, such as 0.3, is refused rather than rounded to one of them.
    for (const TSpeed& Speed : Speeds)
        if (Ok && Factor == Speed.Factor) {
            Refreshes = Speed.Refreshes;
            return std::nullopt;
        }
    return QCoreApplication::translate("ProgramOptions",
                                       "--speed: \"%1\" is not one of 1, 0.5, 0.25 and 0.125.")
        .arg(Text);
}

// The format of FileName, with --format's Named (empty when not given), into Format, for the
// option that writes files of Kind; the usage error when they disagree or the format is of
// another kind. A file name with no suffix of a format --format names takes --format's; one
// with a suffix of the other kind and no --format is left without a format, for the export to
// say what it writes.
std::optional<QString> ReadFormat(const QString& Option, const QString& FileName,
                                  const QString& Named, TOutputKind Kind,
                                  std::optional<TFileFormat>& Format)
{
    const std::optional<TFileFormat> OfName =
        FileName == StandardOutput ? std::nullopt : FormatOfFile(FileName, FormatOptionKinds);
    if (Named.isEmpty()) {
        if (FileName == StandardOutput)
            return QCoreApplication::translate("ProgramOptions",
                                               "--%1 - (the standard output) needs --format.")
                .arg(Option);
        if (OfName && FormatRow(*OfName).Kind == Kind)
            Format = OfName;
        return std::nullopt;
    }
    const std::optional<TFileFormat> Given = FormatNamed(Named, FormatOptionKinds);
    if (!Given)
        //: %2 lists the format names, as in "gif, webp and png".
        return QCoreApplication::translate("ProgramOptions", "--format: \"%1\" is not one of %2.")
            .arg(Named, FormatList(FormatsOf(FormatOptionKinds), TListItem::Name, TListWords::And));
    if (FormatRow(*Given).Kind != Kind)
        return FormatRow(*Given).Kind == TOutputKind::Still
                   ? QCoreApplication::translate(
                         "ProgramOptions", "--format %1 is a still: give it with --save-image.")
                         .arg(NameOf(*Given))
                   : QCoreApplication::translate("ProgramOptions",
                                                 "--format %1 is an animation: give it with "
                                                 "--save-animation.")
                         .arg(NameOf(*Given));
    if (OfName && *OfName != *Given)
        return QCoreApplication::translate("ProgramOptions",
                                           "--format %1 does not agree with the file name \"%2\".")
            .arg(NameOf(*Given), FileName);
    Format = Given;
    return std::nullopt;
}

// --size into Size, when given: a 32-bit integer from 1 (no smaller frame has anything to draw)
// to Most, when there is one.
std::optional<QString> ReadSize(const QCommandLineParser& Parser, std::optional<std::int32_t> Most,
                                std::int32_t& Size)
{
    // Without --size the caller's default of 20 stays in Size.
    if (!Parser.isSet(SizeName))
        return std::nullopt;
    const QString Text = Parser.value(SizeName);
    // The view points into Text without copying it, so Text has to be a named variable that lives
    // until the number is read.
    const std::optional<std::int32_t> Read =
        TextToInt(std::u16string_view(QStringView(Text).utf16(), std::size_t(Text.size())));
    if (!Read)
        return QCoreApplication::translate("ProgramOptions",
                                           "--size: \"%1\" is not a 32-bit integer.")
            .arg(Text);
    if (*Read < 1)
        return QCoreApplication::translate("ProgramOptions",
                                           "--size: %1 is out of range: give 1 or more.")
            .arg(*Read);
    // Most is given only for a sound, where it is MaxSoundSize: 500 passes and 501 does not.
    if (Most && *Read > *Most)
        return QCoreApplication::translate("ProgramOptions",
                                           "--size: %1 is out of range for a sound: give 1 to %2.")
            .arg(*Read)
            .arg(*Most);
    Size = *Read;
    return std::nullopt;
}

// --save-sound with what it takes: the size, the series and the frame; what shapes a picture
// has no part in a sound.
TCommandLine ReadSoundOptions(const QCommandLineParser& Parser)
{
    for (const QString& Name :
         {WidthName, HeightName, ScaleName, ViewName, DepthName, ColourName, TransparentName,
          FormatName, SpeedName, LoopName, HoldName, QualityName})
        if (Parser.isSet(Name))
            return UsageError(
                QCoreApplication::translate("ProgramOptions", "--%1 does not go with --save-sound.")
                    .arg(Name));
    TCommandLine Line;
    Line.Action = TCommandLine::TAction::SaveSound;
    TProgramOptions& Options = Line.Options;
    Options.Unpaced = Parser.isSet(UnpacedName);
    Options.SaveSound = Parser.value(SaveSoundName);
    if (Options.SaveSound != StandardOutput && !FormatOfFile(Options.SaveSound, TOutputKind::Sound))
        //: %1 lists the suffixes of the sound's files, as in ".wav", %2 is the file name.
        return UsageError(QCoreApplication::translate("ProgramOptions",
                                                      "--save-sound writes a %1 file, not \"%2\".")
                              .arg(FormatList(FormatsOf(TOutputKind::Sound), TListItem::Suffix,
                                              TListWords::OrBeforeNoun),
                                   Options.SaveSound));
    std::optional<QString> Error = ReadSize(Parser, MaxSoundSize, Options.Size);
    if (!Error && Parser.isSet(SeriesName) && Parser.isSet(ColumnName))
        Error = QCoreApplication::translate(
            "ProgramOptions", "--series and --column go one at a time: a sound runs one way.");
    if (!Error && Parser.isSet(SeriesName))
        Error = ReadWhole(Parser, SeriesName, 1, Options.Size, Options.Series);
    if (!Error && Parser.isSet(ColumnName))
        Error = ReadWhole(Parser, ColumnName, 0, Options.Size - 1, Options.Column);
    Options.Relative = Parser.isSet(RelativeName);
    if (!Error && Parser.isSet(FrameName))
        Error = ReadWhole(Parser, FrameName, 1, FrameCount, Options.Frame);
    if (Error)
        return UsageError(*Error);
    return Line;
}

// --save-tactile with what it takes: the size, the frame, the paper, the braille table and the
// print; what shapes a picture of the chart has no part in a page made for touch.
TCommandLine ReadTactileOptions(const QCommandLineParser& Parser)
{
    for (const QString& Name :
         {WidthName, HeightName, ScaleName, ViewName, DepthName, ColourName, TransparentName,
          FormatName, SpeedName, LoopName, HoldName, QualityName, SeriesName})
        if (Parser.isSet(Name))
            return UsageError(QCoreApplication::translate("ProgramOptions",
                                                          "--%1 does not go with --save-tactile.")
                                  .arg(Name));
    TCommandLine Line;
    Line.Action = TCommandLine::TAction::SaveTactile;
    TProgramOptions& Options = Line.Options;
    Options.Unpaced = Parser.isSet(UnpacedName);
    Options.SaveTactile = Parser.value(SaveTactileName);
    if (!FormatOfFile(Options.SaveTactile, TOutputKind::Tactile))
        //: %1 lists the suffixes of the tactile picture's files, as in ".pdf or .svg", %2 is the
        //: file name.
        return UsageError(QCoreApplication::translate(
                              "ProgramOptions", "--save-tactile writes a %1 file, not \"%2\".")
                              .arg(FormatList(FormatsOf(TOutputKind::Tactile), TListItem::Suffix,
                                              TListWords::OrBeforeNoun),
                                   Options.SaveTactile));
    std::optional<QString> Error = ReadSize(Parser, std::nullopt, Options.Size);
    if (!Error && Parser.isSet(FrameName))
        Error = ReadWhole(Parser, FrameName, 1, FrameCount, Options.Frame);
    if (Error)
        return UsageError(*Error);
    if (Parser.isSet(PaperName)) {
        const QString Paper = Parser.value(PaperName);
        if (Paper.compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0)
            Options.Paper = TTactilePaper::A4;
        else if (Paper.compare(QLatin1String("letter"), Qt::CaseInsensitive) == 0)
            Options.Paper = TTactilePaper::Letter;
        else
            return UsageError(QCoreApplication::translate(
                                  "ProgramOptions", "--paper: \"%1\" is not one of a4 and letter.")
                                  .arg(Paper));
    }
    if (Parser.isSet(BrailleTableName)) {
        Options.BrailleTable = Parser.value(BrailleTableName);
        // Asked of liblouis now, before anything is drawn: a mistyped name is a usage error.
        if (!TBrailleTable::Open(Options.BrailleTable))
            return UsageError(QCoreApplication::translate(
                                  "ProgramOptions",
                                  "--braille-table: there is no braille table \"%1\" (liblouis's "
                                  "tables are in /usr/share/liblouis/tables).")
                                  .arg(Options.BrailleTable));
    }
    Options.PrintLabels = Parser.isSet(PrintLabelsName);
    return Line;
}

} // namespace

QString ArgumentText(const char* Bytes)
{
    const QByteArray Argument(Bytes);
    QString Text = QFile::decodeName(Argument);
#ifdef Q_OS_UNIX
    if (QFile::encodeName(Text) == Argument)
        return Text;
    // Runs of whole UTF-8 characters decoded, each byte between them kept.
    Text.clear();
    qsizetype Run = 0;
    qsizetype At = 0;
    const auto EndRun = [&] { Text += QFile::decodeName(Argument.mid(Run, At - Run)); };
    while (At < Argument.size()) {
        qsizetype Length = 0;
        for (qsizetype Try = 1; Try <= 4 && At + Try <= Argument.size() && Length == 0; ++Try)
            if (QByteArrayView(Argument.constData() + At, Try).isValidUtf8())
                Length = Try;
        if (Length > 0) {
            At += Length;
            continue;
        }
        EndRun();
        Text += QChar(char16_t(KeptByteBase + static_cast<unsigned char>(Argument.at(At))));
        Run = ++At;
    }
    EndRun();
#endif
    return Text;
}

void AddProgramOptions(QCommandLineParser& Parser)
{
    // Qt's options come with one dash, and so may ours: "-platform", never "-p -l -a ...".
    Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The description is two paragraphs, each translated as a text of its own.
    Parser.setApplicationDescription(
        QCoreApplication::translate("ProgramOptions",
                                    "Animates a growing Gaussian bell in a 3-D line chart.") +
        QStringLiteral("\n\n") +
        QCoreApplication::translate(
            "ProgramOptions",
            "With --save-animation, --save-image, --save-sound or --save-tactile it writes a file "
            "and exits, without showing the window and without a display. <file> may be - for "
            "the standard output (a pipe or a file, not a terminal), with --format for a picture "
            "or an animation, but not for a tactile picture."));
    // Help on the program's own options only: Qt's are those of every Qt program, and the
    // man page of none.
    Parser.addOption(QCommandLineOption(
        {QStringLiteral("h"), HelpName},
        QCoreApplication::translate("ProgramOptions", "Show this help and exit.")));
    Parser.addOption(QCommandLineOption(
        {QStringLiteral("v"), VersionName},
        QCoreApplication::translate("ProgramOptions",
                                    "Show the version, the copyright and the licence, and exit.")));
    const auto Add = [&Parser](const QString& Name, const QString& Help,
                               const QString& Value = {}) {
        QCommandLineOption Option(Name, Help);
        if (!Value.isEmpty())
            Option.setValueName(Value);
        Parser.addOption(Option);
    };
    // The value names are the words between < and > in the help; each option's text names its
    // own value so.
    //: The value name of --save-animation, --save-image, --save-sound and --save-tactile, as the
    //: help shows it: <file>.
    const QString File = QCoreApplication::translate("ProgramOptions", "file");
    Add(UnpacedName, QCoreApplication::translate(
                         "ProgramOptions", "Draw the thirty frames of a run back to back, as fast "
                                           "as they are computed, instead of one display refresh "
                                           "each."));
    Add(SaveAnimationName,
        //: %1 lists the suffixes of the animated pictures, as in ".gif or .webp", %2 those of
        //: the videos, as in ".mp4 or .webm".
        QCoreApplication::translate("ProgramOptions",
                                    "Write the thirty frames of a run to <file> (an animated %1, "
                                    "or a %2 video) and exit.")
            .arg(FormatList(Animations(false), TListItem::Suffix, TListWords::Or),
                 FormatList(Animations(true), TListItem::Suffix, TListWords::OrBeforeNoun)),
        File);
    Add(SaveImageName,
        //: %1 lists the suffixes of the stills, as in ".png, .svg or .pdf".
        QCoreApplication::translate("ProgramOptions",
                                    "Write one frame of a run (--frame) to <file> as a still "
                                    "(%1) and exit.")
            .arg(FormatList(FormatsOf(TOutputKind::Still), TListItem::Suffix, TListWords::Or)),
        File);
    Add(SizeName,
        QCoreApplication::translate(
            "ProgramOptions",
            "The grid size of the saved run: <n> lines of <n> points, read as the size field "
            "reads it (default 20). The window's size field takes 20 to 100; larger sizes are "
            "drawn too, at a time and memory that grow with the square of <n>: 1000 takes about "
            "a second and 80 MB, 5000 about half a minute and 1.2 GB."),
        //: The value name of --size and --loop, as the help shows it: <n>.
        QCoreApplication::translate("ProgramOptions", "n"));
    //: The value name of --width and --height, as the help shows it: <pixels>.
    const QString Pixels = QCoreApplication::translate("ProgramOptions", "pixels");
    // The formats whose encoders limit the area, as the first of them does.
    const TFormatRow& Limited = *std::find_if(FormatRows.begin(), FormatRows.end(),
                                              [](const TFormatRow& Row) { return Row.Area; });
    const std::vector<TFileFormat> SameArea = FormatsWhere([&](const TFormatRow& Row) {
        return Row.Area && Row.Area->Margin == Limited.Area->Margin &&
               Row.Area->Below == Limited.Area->Below;
    });
    const int Widest = std::min(MaxFrameSide, Limited.MaxSide);
    Add(WidthName,
        //: %1 is the most pixels a side may have; %2 lists the videos' formats, as in "MP4,
        //: WebM"; %3 to %7 are the numbers of their limit.
        QCoreApplication::translate(
            "ProgramOptions",
            "The saved frame's width in pixels, 1 to %1 (default: the chart's, 400, times "
            "--scale); the chart is drawn in proportion to the frame (--scale). A video "
            "(%2) also needs (width + %3) × (height + %3) below %4, an odd side counting one "
            "more: %5 × %5 at most as a square, %6 × %7 as the widest.")
            .arg(QString::number(MaxFrameSide),
                 FormatList(SameArea, TListItem::Title, TListWords::Commas),
                 QString::number(Limited.Area->Margin), QString::number(Limited.Area->Below),
                 QString::number(LargestSquareSide(Limited)), QString::number(Widest),
                 QString::number(TallestSide(Limited, Widest))),
        Pixels);
    Add(HeightName,
        QCoreApplication::translate(
            "ProgramOptions",
            "The saved frame's height in pixels, 1 to %1 (default: the chart's, 250, times "
            "--scale); a "
            "video's area is limited as --width says.")
            .arg(MaxFrameSide),
        Pixels);
    Add(ScaleName,
        QCoreApplication::translate(
            "ProgramOptions",
            "How large the chart's text, lines and marks are drawn: <factor> times the stored "
            "chart's, 0.25 to 40. Alone it sets the frame too: --scale 2 gives 800 × 500. With "
            "--width or --height the frame keeps their pixels and the chart is laid out on them "
            "at <factor> (default: in proportion to the frame, the smaller of width / 400 and "
            "height / 250, so a 1920 × 1080 frame is drawn at 4.32)."),
        QCoreApplication::translate("ProgramOptions", "factor"));
    Add(ViewName,
        QCoreApplication::translate(
            "ProgramOptions",
            "The view: rotation 0 to 360 degrees, elevation 270 (from straight above) to 360 "
            "(level), zoom 50 to 400 percent (default: the stored view, 345,345,100)."),
        //: The value name of --view, as the help shows it: <r,e,z>, the rotation, elevation and
        //: zoom, separated by commas.
        QCoreApplication::translate("ProgramOptions", "r,e,z"));
    Add(DepthName,
        QCoreApplication::translate(
            "ProgramOptions",
            "The box's depth: 15, the stored strip, to 100 percent of its width, a square floor "
            "on which the bell is round seen from above (default 15). Deeper than 15, the depth "
            "has a scale of the series' numbers."),
        //: The value name of --depth, as the help shows it: <percent>.
        QCoreApplication::translate("ProgramOptions", "percent"));
    Add(ColourName,
        QCoreApplication::translate(
            "ProgramOptions",
            "The colours: series, the series' own red (default); height, the lines by their "
            "height on the colour-blind-safe viridis map, with its scale beside the plot; "
            "contrast, black on white with heavier lines."),
        //: The value name of --colour, as the help shows it: <name>.
        QCoreApplication::translate("ProgramOptions", "name"));
    // The stills first, then the animations; each format that keeps one bit of alpha says so.
    std::vector<TFileFormat> Transparent = FormatsOf(TOutputKind::Still, true);
    for (const TFileFormat Format : FormatsOf(TOutputKind::Animation, true))
        Transparent.push_back(Format);
    QString Kept = FormatList(Transparent, TListItem::Title, TListWords::Commas);
    for (const TFileFormat Format : Transparent)
        if (FormatRow(Format).Transparency == TTransparency::OneBit)
            //: Follows the list of formats that keep transparency: %2 is one of them.
            Kept = QCoreApplication::translate("ProgramOptions", "%1; a %2 keeps one bit of alpha")
                       .arg(Kept, QString::fromLatin1(FormatRow(Format).Title));
    Add(TransparentName,
        //: %1 lists the formats that keep transparency, as in "PNG, SVG, GIF; a GIF keeps one
        //: bit of alpha", %2 those that do not, as in "MP4 or WebM".
        QCoreApplication::translate(
            "ProgramOptions", "No background: the chart on transparent pixels (%1). Not with %2.")
            .arg(Kept, FormatList(FormatsOf(TOutputKind::Animation, false), TListItem::Title,
                                  TListWords::Or)));
    Add(SpeedName,
        QCoreApplication::translate(
            "ProgramOptions",
            "The animation's speed: 1 shows a frame every display refresh at 60 Hz, 0.5 every "
            "second, 0.25 every fourth, 0.125 every eighth (default 1)."),
        //: The value name of --speed, as the help shows it: <factor>.
        QCoreApplication::translate("ProgramOptions", "factor"));
    Add(LoopName,
        //: %1 lists the formats with a loop count, as in "GIF and WebP".
        QCoreApplication::translate(
            "ProgramOptions",
            "%1: the animation plays <n> times, 1 to %2, or 0 for forever (default 0). Videos "
            "play as their player chooses.")
            .arg(FormatList(FormatsWhere([](const TFormatRow& Row) { return Row.MaxPlays > 0; }),
                            TListItem::Title, TListWords::And),
                 QString::number(MaxLoopPlays)),
        QCoreApplication::translate("ProgramOptions", "n"));
    Add(HoldName,
        QCoreApplication::translate(
            "ProgramOptions",
            "Seconds the last frame stays, 0 to 60, at least a frame's time (default 2)."),
        //: The value name of --hold, as the help shows it: <seconds>.
        QCoreApplication::translate("ProgramOptions", "seconds"));
    Add(QualityName,
        //: %1 lists the videos' formats, as in "MP4, WebM", %2 the other animations', as in
        //: "GIF and WebP". small, normal and sharp are the names the option takes, untranslated.
        QCoreApplication::translate(
            "ProgramOptions",
            "The video's quality (%1): small, fewer bytes and the lines a little softer; normal "
            "(default); sharp, the lines closest to the frames, for more bytes. %2 are written "
            "at one quality.")
            .arg(FormatList(Animations(true), TListItem::Title, TListWords::Commas),
                 FormatList(Animations(false), TListItem::Title, TListWords::And)),
        //: The value name of --quality, as the help shows it: <name>.
        QCoreApplication::translate("ProgramOptions", "name"));
    Add(SaveSoundName,
        //: %1 lists the suffixes of the sound's files, as in ".wav".
        QCoreApplication::translate(
            "ProgramOptions",
            "Write a series of a run's frame as sound to <file> (%1: 16-bit stereo at 44.1 "
            "kHz) and exit: one note a point, 220 Hz at 0 to 880 Hz at 20, left to right across "
            "X, 2.5 seconds in all; what S plays on the chart.")
            .arg(FormatList(FormatsOf(TOutputKind::Sound), TListItem::Suffix, TListWords::Or)),
        File);
    Add(SeriesName,
        QCoreApplication::translate(
            "ProgramOptions",
            "The series --save-sound plays, 1 to --size (default: the one through the peak)."),
        //: The value name of --series, as the help shows it: <k>.
        QCoreApplication::translate("ProgramOptions", "k"));
    Add(ColumnName,
        QCoreApplication::translate(
            "ProgramOptions",
            "--save-sound plays across the series at X <j>, 0 to --size - 1, front to back, "
            "instead of along a series; what C plays on the chart."),
        //: The value name of --column, as the help shows it: <j>.
        QCoreApplication::translate("ProgramOptions", "j"));
    Add(RelativeName,
        QCoreApplication::translate(
            "ProgramOptions", "--save-sound spreads the two octaves over the sound's own lowest to "
                              "highest value instead of 0 to 20, as R switches it on the chart."));
    Add(SaveTactileName,
        //: %1 lists the suffixes of the tactile picture's files, as in ".pdf or .svg".
        QCoreApplication::translate(
            "ProgramOptions",
            "Write a frame of a run (--frame) to <file> as a tactile picture (%1) and exit: the "
            "bell's profile over a scale of heights and its rings of equal height seen from "
            "above, labelled in braille, for swell paper or a graphics embosser.")
            .arg(FormatList(FormatsOf(TOutputKind::Tactile), TListItem::Suffix, TListWords::Or)),
        File);
    Add(PaperName,
        QCoreApplication::translate(
            "ProgramOptions",
            "The tactile picture's paper: a4 or letter (default: the locale's, letter where it "
            "measures in inches)."),
        //: The value name of --paper, as the help shows it: <size>.
        QCoreApplication::translate("ProgramOptions", "size"));
    Add(BrailleTableName,
        QCoreApplication::translate(
            "ProgramOptions",
            "The tactile picture's braille: a liblouis table such as en-ueb-g1.ctb (Unified "
            "English Braille, uncontracted; the default) or de-g0.utb (German Basisschrift, the "
            "default for German)."),
        //: The value name of --braille-table, as the help shows it: <table>.
        QCoreApplication::translate("ProgramOptions", "table"));
    Add(PrintLabelsName,
        QCoreApplication::translate(
            "ProgramOptions",
            "The tactile picture's labels also in small grey print beside the braille, for a "
            "sighted teacher."));
    Add(FrameName,
        QCoreApplication::translate(
            "ProgramOptions",
            "The frame --save-image or --save-tactile shows or --save-sound plays, 1 to 30 "
            "(default 30, the last)."),
        //: The value name of --frame, as the help shows it: <a>.
        QCoreApplication::translate("ProgramOptions", "a"));
    Add(FormatName,
        //: %1 lists the animations' format names, as in "gif, webp or mp4", %2 the stills'.
        QCoreApplication::translate(
            "ProgramOptions",
            "The file's format: %1 for --save-animation, %2 for --save-image. Needed with - as "
            "<file>; otherwise it must agree with the file's suffix.")
            .arg(FormatList(FormatsOf(TOutputKind::Animation), TListItem::Name, TListWords::Or),
                 FormatList(FormatsOf(TOutputKind::Still), TListItem::Name, TListWords::Or)),
        //: The value name of --format, as the help shows it: <name>.
        QCoreApplication::translate("ProgramOptions", "name"));
    for (const TQtOption& Qt : QtOptions) {
        QCommandLineOption Option(QString::fromLatin1(Qt.Name));
        if (Qt.TakesValue)
            Option.setValueName(QStringLiteral("value"));
        Option.setFlags(QCommandLineOption::HiddenFromHelp);
        Parser.addOption(Option);
    }
}

TCommandLine ReadCommandLine(const QStringList& Arguments)
{
    QCommandLineParser Parser;
    AddProgramOptions(Parser);
    if (!Parser.parse(Arguments))
        return UsageError(Parser.errorText());
    if (Parser.isSet(HelpName))
        return {TCommandLine::TAction::Help, {}, {}};
    if (Parser.isSet(VersionName))
        return {TCommandLine::TAction::Version, {}, {}};
    if (!Parser.positionalArguments().isEmpty())
        return UsageError(QCoreApplication::translate("ProgramOptions", "Unexpected argument '%1'.")
                              .arg(Parser.positionalArguments().front()));

    TCommandLine Line;
    TProgramOptions& Options = Line.Options;
    Options.Unpaced = Parser.isSet(UnpacedName);
    const bool Animation = Parser.isSet(SaveAnimationName);
    const bool Image = Parser.isSet(SaveImageName);
    const bool Sound = Parser.isSet(SaveSoundName);
    const bool Tactile = Parser.isSet(SaveTactileName);
    if (int(Animation) + int(Image) + int(Sound) + int(Tactile) > 1)
        return UsageError(QCoreApplication::translate(
            "ProgramOptions",
            "--save-animation, --save-image, --save-sound and --save-tactile go one at a time."));
    for (const QString& Name : {SaveAnimationName, SaveImageName, SaveSoundName, SaveTactileName}) {
        if (!Parser.isSet(Name))
            continue;
        const QString File = Parser.value(Name);
        if (File.isEmpty())
            return UsageError(
                QCoreApplication::translate("ProgramOptions", "--%1 needs a file name.").arg(Name));
        if (HoldsKeptBytes(File))
            return UsageError(QCoreApplication::translate(
                                  "ProgramOptions",
                                  "--%1: the file name \"%2\" is not UTF-8, and only a UTF-8 "
                                  "name can be written as it is given.")
                                  .arg(Name, File));
    }
    for (const QString& Name : {PaperName, BrailleTableName, PrintLabelsName})
        if (Parser.isSet(Name) && !Tactile)
            return UsageError(
                QCoreApplication::translate("ProgramOptions", "--%1 goes with --save-tactile.")
                    .arg(Name));
    if (Sound)
        return ReadSoundOptions(Parser);
    if (Tactile)
        return ReadTactileOptions(Parser);
    // What shapes a saved file goes with a save, and what only one kind has with that kind.
    if (Parser.isSet(SizeName) && !Animation && !Image)
        return UsageError(QCoreApplication::translate(
            "ProgramOptions",
            "--size goes with --save-animation, --save-image, --save-sound or --save-tactile."));
    for (const QString& Name : {WidthName, HeightName, ScaleName, ViewName, DepthName, ColourName,
                                TransparentName, FormatName})
        if (Parser.isSet(Name) && !Animation && !Image)
            return UsageError(
                QCoreApplication::translate("ProgramOptions",
                                            "--%1 goes with --save-animation or --save-image.")
                    .arg(Name));
    for (const QString& Name : {SpeedName, LoopName, HoldName, QualityName})
        if (Parser.isSet(Name) && !Animation)
            return UsageError(
                QCoreApplication::translate("ProgramOptions", "--%1 goes with --save-animation.")
                    .arg(Name));
    for (const QString& Name : {SeriesName, ColumnName, RelativeName})
        if (Parser.isSet(Name))
            return UsageError(
                QCoreApplication::translate("ProgramOptions", "--%1 goes with --save-sound.")
                    .arg(Name));
    if (Parser.isSet(FrameName) && !Image)
        return UsageError(QCoreApplication::translate(
            "ProgramOptions", "--frame goes with --save-image, --save-sound or --save-tactile."));
    if (!Animation && !Image)
        return Line;

    Line.Action =
        Animation ? TCommandLine::TAction::SaveAnimation : TCommandLine::TAction::SaveImage;
    const QString Option = Animation ? SaveAnimationName : SaveImageName;
    (Animation ? Options.SaveAnimation : Options.SaveImage) = Parser.value(Option);
    if (const std::optional<QString> Error =
            ReadFormat(Option, Parser.value(Option),
                       Parser.isSet(FormatName) ? Parser.value(FormatName) : QString(),
                       Animation ? TOutputKind::Animation : TOutputKind::Still, Options.Format))
        return UsageError(*Error);
    std::optional<QString> Error = ReadSize(Parser, std::nullopt, Options.Size);
    if (!Error && Parser.isSet(WidthName))
        Error = ReadWhole(Parser, WidthName, 1, MaxFrameSide, Options.Width);
    if (!Error && Parser.isSet(HeightName))
        Error = ReadWhole(Parser, HeightName, 1, MaxFrameSide, Options.Height);
    if (!Error && Parser.isSet(ScaleName))
        Error = ReadScale(Parser.value(ScaleName), Options.Scale);
    if (!Error && Parser.isSet(ViewName)) {
        TViewChoice View;
        Error = ReadView(Parser.value(ViewName), View);
        Options.View = View;
    }
    if (!Error && Parser.isSet(DepthName)) {
        int Depth = 0;
        Error = ReadWhole(Parser, DepthName, TView3DSettings::FlatDepth, TView3DSettings::MaxDepth,
                          Depth);
        Options.Depth = Depth;
    }
    if (!Error && Parser.isSet(ColourName))
        Error = ReadColour(Parser.value(ColourName), Options.Colours);
    if (!Error && Parser.isSet(SpeedName))
        Error = ReadSpeed(Parser.value(SpeedName), Options.RefreshesPerFrame);
    if (!Error && Parser.isSet(LoopName))
        Error = ReadWhole(Parser, LoopName, 0, MaxLoopPlays, Options.Plays);
    if (!Error && Parser.isSet(HoldName))
        Error = ReadHold(Parser.value(HoldName), Options.HoldMs);
    if (!Error && Parser.isSet(QualityName))
        Error = ReadQuality(Parser.value(QualityName), Options.Quality);
    if (!Error && Parser.isSet(FrameName))
        Error = ReadWhole(Parser, FrameName, 1, FrameCount, Options.Frame);
    if (Error)
        return UsageError(*Error);
    // A GIF and a WebP are written one way: a quality asked of them would be ignored in silence.
    if (Parser.isSet(QualityName) && Options.Format && !FormatRow(*Options.Format).Video)
        //: %1 lists the videos' formats, as in "MP4 and WebM", %2 the other animations' formats,
        //: as in "GIF and WebP".
        return UsageError(
            QCoreApplication::translate(
                "ProgramOptions",
                "--quality is for %1 videos: %2 animations are written at one quality.")
                .arg(FormatList(Animations(true), TListItem::Title, TListWords::AndBeforeNoun),
                     FormatList(Animations(false), TListItem::Title, TListWords::AndBeforeNoun)));
    Options.Transparent = Parser.isSet(TransparentName);
    if (Options.Transparent && Options.Format &&
        FormatRow(*Options.Format).Transparency == TTransparency::None)
        //: %1 lists the videos' formats, as in "MP4 and WebM", %2 the animations' formats that
        //: keep transparency, as in "GIF and WebP".
        return UsageError(
            QCoreApplication::translate(
                "ProgramOptions",
                "--transparent: %1 videos have no transparency; %2 animations can have it.")
                .arg(FormatList(FormatsOf(TOutputKind::Animation, false), TListItem::Title,
                                TListWords::AndBeforeNoun),
                     FormatList(FormatsOf(TOutputKind::Animation, true), TListItem::Title,
                                TListWords::AndBeforeNoun)));
    return Line;
}

QString HelpText()
{
    QCommandLineParser Parser;
    AddProgramOptions(Parser);
    // After the options, what the environment changes: help2man makes the man page's
    // ENVIRONMENT section of this paragraph.
    return Parser.helpText() + u'\n' +
           QCoreApplication::translate(
               "ProgramOptions",
               "Environment:\n"
               "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG\n"
               "                           The language of the window and of these texts "
               "(English\n"
               "                           or German), as the system gives it.\n"
               "  QT_SCALE_FACTOR          The window's scale, and a saved picture's pixels "
               "unless\n"
               "                           --width or --height give them: 2 draws everything "
               "twice\n"
               "                           as large.\n"
               "  QT_QPA_PLATFORM          Where the window is shown: xcb (X11), wayland, or\n"
               "                           offscreen; a save without a display takes "
               "offscreen.\n"
               "  SOURCE_DATE_EPOCH        The date a PDF gives as its creation, in seconds "
               "since\n"
               "                           1970; without it a PDF names none.\n");
}

QString VersionText()
{
    // As GNU's tools give it: the name and version, the copyright, the licence in short.
    return QStringLiteral("gaussbell %1\n").arg(QCoreApplication::applicationVersion()) +
           QCoreApplication::translate(
               "ProgramOptions",
               "Copyright (C) 2026 gaussbell developers\n"
               "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n");
}
