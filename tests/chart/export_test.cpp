// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the chart's picture out: the context menu, the clipboard, and saved files read
// back as a user's other programs would read them.
#include "chart_export.h"
#include "chart_picture.h"
#include "chart_scene.h"
#include "error_box_watcher.h"
#include "failing_disk.h"
#include "file_formats.h"
#include "shown_chart.h"
#include "svg_module.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPolygonF>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace chart_test;

namespace {

// A test binary is not where the program is: the SVG module is where the build put it.
class TSvgModuleHere : public testing::Environment {
public:
    void SetUp() override { SetSvgModuleFolder(QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR)); }
};
[[maybe_unused]] testing::Environment* const SvgModuleHere =
    testing::AddGlobalTestEnvironment(new TSvgModuleHere);

// Shown, with the keyboard focus from a click.
std::unique_ptr<TChart> FocusedChart()
{
    auto Chart = ShownChart();
    QTest::mouseClick(Chart.get(), Qt::LeftButton, Qt::NoModifier, Chart->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), Chart.get());
    return Chart;
}

QByteArray ReadAll(const QString& FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

struct TSvgContent {
    std::vector<QPolygonF> Lines; // the polylines drawn with the pen asked for
    int Texts = 0;
    std::vector<QString> TextFamilies; // the font-family in effect at each text
    QString Width, Height;             // as the root element declares them
    bool Valid = false;
};

// Reads a saved SVG as XML: its text elements, and its polylines drawn in Stroke.
TSvgContent ReadSvg(const QString& FileName, const QString& Stroke)
{
    TSvgContent Content;
    QXmlStreamReader Xml(ReadAll(FileName));
    // The generator sets the pen on a group around the shapes it draws with it.
    std::vector<QString> Strokes{QString()};
    std::vector<QString> Families{QString()}; // and the font on a group around its texts
    // An attribute of a group, or what the group inherits.
    const auto Inherited = [&Xml](const char* Name, const std::vector<QString>& Stack) {
        return Xml.attributes().hasAttribute(Name) ? Xml.attributes().value(Name).toString()
                                                   : Stack.back();
    };
    while (!Xml.atEnd()) {
        const QXmlStreamReader::TokenType Token = Xml.readNext();
        if (Token == QXmlStreamReader::EndElement && Xml.name() == QLatin1String("g")) {
            Strokes.pop_back();
            Families.pop_back();
        }
        if (Token != QXmlStreamReader::StartElement)
            continue;
        if (Xml.name() == QLatin1String("svg")) {
            Content.Width = Xml.attributes().value("width").toString();
            Content.Height = Xml.attributes().value("height").toString();
        }
        if (Xml.name() == QLatin1String("g")) {
            Strokes.push_back(Inherited("stroke", Strokes));
            Families.push_back(Inherited("font-family", Families));
        }
        if (Xml.name() == QLatin1String("text")) {
            ++Content.Texts;
            Content.TextFamilies.push_back(Inherited("font-family", Families));
        }
        if (Xml.name() != QLatin1String("polyline") || Strokes.back() != Stroke)
            continue;
        QPolygonF Line;
        for (const auto& Pair : Xml.attributes().value("points").split(' ', Qt::SkipEmptyParts)) {
            const auto XY = Pair.split(',');
            Line << (XY.size() == 2 ? QPointF(XY[0].toDouble(), XY[1].toDouble())
                                    : QPointF(qQNaN(), qQNaN()));
        }
        Content.Lines.push_back(Line);
    }
    Content.Valid = Xml.isEndDocument() && !Xml.hasError();
    return Content;
}

// The file dialog as a user answers it: each call takes the next name, and what the
// dialog proposed is kept.
struct TScriptedDialog {
    std::vector<QString> Answers;
    std::vector<QString> Proposed;

    TSaveFileDialog::TAsker Asker()
    {
        return [this](QWidget*, const QString&, const QString& Path, const QString&, QString*) {
            Proposed.push_back(Path);
            if (Answers.empty())
                return QString();
            const QString Next = Answers.front();
            Answers.erase(Answers.begin());
            return Next;
        };
    }
};

TEST(Export, TheContextMenuOffersCopySavePictureSizeShowValuesAndRestore)
{
    const auto Chart = MakeChart();
    QStringList Texts;
    for (const QAction* Action : Chart->Menu().Menu()->actions())
        if (!Action->isSeparator())
            Texts << Action->text().section(u'\t', 0, 0); // the shortcut follows a tab
    EXPECT_EQ(Texts, (QStringList{"Copy image", "Save image…", "Picture size", "Show values…",
                                  "Restore view", "Depth", "Colours"}));
    EXPECT_EQ(Chart->Menu().CopyAction()->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(Chart->Menu().SaveAction()->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(Chart->Menu().ShowValuesAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    // What a program adds among the ways to take the picture out comes right after Save, before
    // the size they all take.
    QAction More(QStringLiteral("Save animation…"));
    Chart->Menu().InsertAfterSave(&More);
    Texts.clear();
    for (const QAction* Action : Chart->Menu().Menu()->actions())
        Texts << (Action->isSeparator() ? QStringLiteral("-")
                                        : Action->text().section(u'\t', 0, 0));
    EXPECT_EQ(Texts, (QStringList{"Copy image", "Save image…", "Save animation…", "Picture size",
                                  "-", "Show values…", "Restore view", "Depth", "Colours"}));
}

TEST(Export, RestoreViewFromTheMenuRestoresTheStoredView)
{
    const auto Chart = FocusedChart();
    QTest::keyClick(Chart.get(), Qt::Key_Left);
    QTest::keyClick(Chart.get(), Qt::Key_Plus);
    ASSERT_NE(Chart->Rotation(), 345);
    Chart->Menu().RestoreAction()->trigger();
    EXPECT_EQ(Chart->Rotation(), 345);
    EXPECT_EQ(Chart->Elevation(), 345);
    EXPECT_EQ(Chart->Zoom(), 100);
}

TEST(Export, CtrlCPutsThePictureOnTheClipboard)
{
    const auto Chart = FocusedChart();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(Chart.get(), Qt::Key_C, Qt::ControlModifier);
    const QImage Copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(Copied.isNull());
    EXPECT_EQ(Copied.size(), Chart->size() * Chart->devicePixelRatio());
    const QImage Picture = Chart->Export().Picture();
    EXPECT_EQ(Copied.convertToFormat(QImage::Format_ARGB32),
              Picture.convertToFormat(QImage::Format_ARGB32));
}

TEST(Export, SavedFilesReadBack)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    const TChartExport& Export = Chart->Export();
    const auto Saves = [&Export](const QString& FileName) {
        const TError Error = Export.SaveTo(FileName);
        return ::testing::AssertionResult(!Error) << Error.Reason().toStdString();
    };

    const QString Png = Folder.filePath("chart.png");
    ASSERT_TRUE(Saves(Png));
    const QImage Read(Png);
    ASSERT_FALSE(Read.isNull());
    EXPECT_EQ(Read.convertToFormat(QImage::Format_ARGB32),
              Export.Picture().convertToFormat(QImage::Format_ARGB32));

    const QString Svg = Folder.filePath("chart.svg");
    ASSERT_TRUE(Saves(Svg));
    const TSvgContent Content = ReadSvg(Svg, BandStroke(Red).name());
    EXPECT_TRUE(Content.Valid);
    // A series' line: one polyline through all its points.
    EXPECT_EQ(std::count_if(Content.Lines.begin(), Content.Lines.end(),
                            [](const QPolygonF& Line) { return Line.size() == 20; }),
              20);
    EXPECT_GT(Content.Texts, 3); // title, legend and labels stay text

    const QString Pdf = Folder.filePath("chart.pdf");
    ASSERT_TRUE(Saves(Pdf));
    const QByteArray PdfBytes = ReadAll(Pdf);
    EXPECT_TRUE(PdfBytes.startsWith("%PDF"));
    EXPECT_TRUE(PdfBytes.trimmed().endsWith("%%EOF"));

    // Only these three files: no temporary ones left over.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST(Export, AZoomedInDrawingIsCutToThePlotArea)
{
    // Vector devices take no clip from the painter: the cut must be in the drawing.
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    Chart->SetZoom(400);
    const QString Svg = Folder.filePath("zoomed.svg");
    const TError Error = Chart->Export().SaveTo(Svg);
    ASSERT_FALSE(Error) << Error.Reason().toStdString();
    const TChartLayout L =
        ComputeLayout(QRectF(Chart->rect()), Chart->font(), Chart->locale(), Chart->Settings(),
                      SummarizeData(Chart->Snapshot().Series));
    const QRectF Allowed = L.Clip.adjusted(-0.01, -0.01, 0.01, 0.01);
    const TSvgContent Content = ReadSvg(Svg, BandStroke(Red).name());
    EXPECT_TRUE(Content.Valid);
    int Points = 0, Outside = 0;
    for (const QPolygonF& Line : Content.Lines)
        for (const QPointF& P : Line) {
            ++Points;
            Outside += !Allowed.contains(P);
        }
    EXPECT_GT(Points, 100);
    EXPECT_EQ(Outside, 0);
}

TEST(Export, AFolderThatCannotBeWrittenLeavesNothingAndSaysSo)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    // A plain file where the folder should be: no one, root included, can write in it.
    QFile Blocker(Folder.filePath("not a folder"));
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    const QStringList Targets = {Folder.filePath("not a folder/chart.png"),
                                 Folder.filePath("missing/chart.svg"),
                                 Folder.filePath("missing/chart.pdf")};
    for (const QString& Target : Targets) {
        SCOPED_TRACE(Target.toStdString());
        const auto Chart = FocusedChart();
        TScriptedDialog Dialog{{Target}, {}};
        Chart->Export().SaveDialog().SetAsker(Dialog.Asker());
        const TErrorBoxWatcher Watcher;
        QTest::keyClick(Chart.get(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(Watcher.Seen().size(), 1u);
        EXPECT_EQ(Watcher.Seen()[0].Caption, "Save image");
        EXPECT_EQ(Watcher.Seen()[0].Icon, QMessageBox::Warning);
        EXPECT_TRUE(Watcher.Seen()[0].Text.contains(QDir::toNativeSeparators(Target)));
        EXPECT_FALSE(QFile::exists(Target));
        EXPECT_EQ(
            QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"not a folder"});
    }
}

TEST(Export, CtrlSSavesAndTheDialogRemembersTheFolder)
{
    QTemporaryDir First, Second;
    ASSERT_TRUE(First.isValid() && Second.isValid());
    const auto Chart = FocusedChart();
    TScriptedDialog Dialog{{First.filePath("one.png"), Second.filePath("two"), QString()}, {}};
    Chart->Export().SaveDialog().SetAsker(Dialog.Asker());
    const TErrorBoxWatcher Watcher;
    QTest::keyClick(Chart.get(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(Chart.get(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(Chart.get(), Qt::Key_S, Qt::ControlModifier); // cancelled
    EXPECT_TRUE(Watcher.Seen().empty());
    EXPECT_FALSE(QImage(First.filePath("one.png")).isNull());
    // Without a suffix the chosen type's is added: PNG, the first offered.
    EXPECT_FALSE(QImage(Second.filePath("two.png")).isNull());
    ASSERT_EQ(Dialog.Proposed.size(), 3u);
    EXPECT_EQ(QFileInfo(Dialog.Proposed[1]).absolutePath(),
              QFileInfo(First.path()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(Dialog.Proposed[2]).absolutePath(),
              QFileInfo(Second.path()).absoluteFilePath());
    EXPECT_EQ(QDir(Second.path()).entryList(QDir::Files).size(), 1);
}

TEST(Export, TheKeysWorkOnlyWhileTheChartHasTheFocus)
{
    QWidget Window;
    auto* Chart = MakeChart().release();
    Chart->setParent(&Window);
    auto* Other = new QWidget(&Window);
    Other->setFocusPolicy(Qt::StrongFocus);
    Other->setGeometry(0, 260, 100, 20);
    Window.resize(400, 290);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    TScriptedDialog Dialog;
    Chart->Export().SaveDialog().SetAsker(Dialog.Asker());
    Other->setFocus();
    QTest::keyClick(Other, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Dialog.Proposed.empty());
    Chart->setFocus();
    QTest::keyClick(Chart, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Dialog.Proposed.size(), 1u);
}

TEST(Export, SvgTextFallsBackToSansSerifAndShowsAtScreenSize)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    const QString Svg = Folder.filePath("chart.svg");
    const TError Error = Chart->Export().SaveTo(Svg);
    ASSERT_FALSE(Error) << Error.Reason().toStdString();
    const TSvgContent Content = ReadSvg(Svg, BandStroke(Red).name());
    ASSERT_FALSE(Content.TextFamilies.empty());
    for (const QString& Family : Content.TextFamilies) {
        SCOPED_TRACE(Family.toStdString());
        // A CSS family list whose last entry is the generic family.
        EXPECT_EQ(Family.split(',').last().trimmed(), "sans-serif");
    }
    // A viewer that takes 96 dots an inch shows it at the chart's size in pixels.
    const auto Pixels96 = [](const QString& Length) {
        EXPECT_TRUE(Length.endsWith("mm")) << Length.toStdString();
        return Length.chopped(2).toDouble() / 25.4 * 96.0;
    };
    EXPECT_NEAR(Pixels96(Content.Width), Chart->width(), 0.01); // the mm figure's rounding
    EXPECT_NEAR(Pixels96(Content.Height), Chart->height(), 0.01);
}

// A save that fails at each step of writing, for each format, through Ctrl+S as a user saves.
struct TFaultRow {
    const char* Name;
    const char* Suffix;
    TDiskFault Fault;
    // The disk is full that many bytes before the end of the file instead, so that the flush of
    // the buffered rest meets it.
    bool BeforeTheEnd;
    int Errno; // what the box must say
};

void PrintTo(const TFaultRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class TSaveFault : public ::testing::TestWithParam<TFaultRow> {};

TEST_P(TSaveFault, LeavesTheTargetAsItWasAndTheBoxSaysWhy)
{
    const TFaultRow& Row = GetParam();
    for (const bool Existing : {false, true}) {
        SCOPED_TRACE(Existing ? "over an existing file" : "a new file");
        QTemporaryDir Folder;
        ASSERT_TRUE(Folder.isValid());
        const QString Target = Folder.filePath(QStringLiteral("chart.") + Row.Suffix);
        const QByteArray Old = "the picture saved before\n";
        if (Existing) {
            QFile File(Target);
            ASSERT_TRUE(File.open(QIODevice::WriteOnly));
            ASSERT_EQ(File.write(Old), Old.size());
        }
        const auto Chart = FocusedChart();
        TDiskFault Fault = Row.Fault;
        if (Row.BeforeTheEnd) {
            QBuffer Whole;
            ASSERT_TRUE(Whole.open(QIODevice::WriteOnly));
            ASSERT_FALSE(Chart->Export().Write(Whole, QString::fromLatin1(Row.Suffix)));
            Fault.Bytes = Whole.size() - Fault.Bytes;
        }
        TScriptedDialog Dialog{{Target}, {}};
        Chart->Export().SaveDialog().SetAsker(Dialog.Asker());
        // Replacing is agreed to; the failure box has only OK.
        const TErrorBoxWatcher Boxes(QMessageBox::Yes);
        {
            const TFailingDisk Disk(Folder.path(), Fault);
            QTest::keyClick(Chart.get(), Qt::Key_S, Qt::ControlModifier);
        }
        const auto Failure =
            std::find_if(Boxes.Seen().begin(), Boxes.Seen().end(),
                         [](const auto& Box) { return Box.Icon == QMessageBox::Warning; });
        ASSERT_NE(Failure, Boxes.Seen().end());
        EXPECT_EQ(Failure->Caption, "Save image");
        EXPECT_TRUE(Failure->Text.contains(QDir::toNativeSeparators(Target)));
        EXPECT_TRUE(Failure->Text.endsWith(QString::fromLocal8Bit(std::strerror(Row.Errno))))
            << Failure->Text.toStdString();
        EXPECT_EQ(QFile::exists(Target), Existing);
        if (Existing) {
            EXPECT_EQ(ReadAll(Target), Old);
        }
        EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden).size(),
                  Existing ? 1 : 0);
    }
}

using TKind = TDiskFault::TKind;

// The disk full at the first byte, inside the file, and at the last byte of a PNG (a little
// above 10 KB at this size), and where each vector format ends (above 20 KB), which the flush of
// the buffered rest writes; then the finished file refused its name.
INSTANTIATE_TEST_SUITE_P(
    Formats, TSaveFault,
    ::testing::Values(TFaultRow{"PngFullAtOnce", "png", {TKind::Full, 0}, false, ENOSPC},
                      TFaultRow{"PngFullInside", "png", {TKind::Full, 4000}, false, ENOSPC},
                      TFaultRow{"PngFlush", "png", {TKind::Full, 1}, true, ENOSPC},
                      TFaultRow{"PngCommit", "png", {TKind::NameRefused}, false, EACCES},
                      TFaultRow{"SvgFullAtOnce", "svg", {TKind::Full, 0}, false, ENOSPC},
                      TFaultRow{"SvgFullInsideTheBody", "svg", {TKind::Full, 8000}, false, ENOSPC},
                      TFaultRow{"SvgFlush", "svg", {TKind::Full, 1}, true, ENOSPC},
                      TFaultRow{"SvgCommit", "svg", {TKind::NameRefused}, false, EACCES},
                      TFaultRow{"PdfFullAtOnce", "pdf", {TKind::Full, 0}, false, ENOSPC},
                      TFaultRow{"PdfFullInside", "pdf", {TKind::Full, 8000}, false, ENOSPC},
                      TFaultRow{"PdfFlush", "pdf", {TKind::Full, 1}, true, ENOSPC},
                      TFaultRow{"PdfCommit", "pdf", {TKind::NameRefused}, false, EACCES}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Export, ADrawingThatCannotBeStartedIsAFailure)
{
    // A device that takes no writes: the image writer refuses it, and the SVG painter cannot
    // begin on it. (The PDF writer begins on any device and leaves the failed writes to the
    // file writer's checks.)
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    for (const char* Suffix : {"png", "svg"}) {
        SCOPED_TRACE(Suffix);
        QBuffer ReadOnly;
        ASSERT_TRUE(ReadOnly.open(QIODevice::ReadOnly));
        const TError Error = Chart->Export().Write(ReadOnly, QString::fromLatin1(Suffix));
        EXPECT_TRUE(Error);
        EXPECT_FALSE(Error.Reason().isEmpty());
    }
}

TEST(Export, AVectorDrawingTooLargeForMemoryIsRefusedBeforeDrawing)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const auto Chart = FocusedChart();
    FillBell(*Chart, 100, 30);
    const std::size_t Points = 100 * 100;
    struct TCase {
        const char* Suffix;
        std::uint64_t Available;
        bool Saved;
    };
    const std::uint64_t Svg = PictureBytes(TFileFormat::Svg, {}, Points);
    const std::uint64_t Pdf = PictureBytes(TFileFormat::Pdf, {}, Points);
    // A PNG's image does not grow with the data, but with the picture's size.
    const std::uint64_t Png = PictureBytes(TFileFormat::Png, Chart->Export().Target(), 0);
    ASSERT_LT(Png, Svg);
    const TCase Cases[] = {
        {"svg", Svg - 1, false}, {"svg", Svg, true}, {"pdf", Pdf - 1, false}, {"pdf", Pdf, true},
        {"png", Png - 1, false}, {"png", Png, true}, {"svg", 0, true}}; // unknown: tried
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Suffix) + " with " + std::to_string(C.Available));
        const QString Target =
            Folder.filePath(QStringLiteral("chart%1.").arg(C.Available) + C.Suffix);
        Chart->Export().SetAvailableMemory([&] { return C.Available; });
        TScriptedDialog Dialog{{Target}, {}};
        Chart->Export().SaveDialog().SetAsker(Dialog.Asker());
        const TErrorBoxWatcher Boxes;
        // The box of the case before took the window's activation away.
        Chart->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Chart.get()));
        QTest::keyClick(Chart.get(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(QFile::exists(Target), C.Saved);
        ASSERT_EQ(Boxes.Seen().size(), C.Saved ? 0u : 1u);
        if (!C.Saved) {
            EXPECT_EQ(Boxes.Seen()[0].Caption, "Save image");
            EXPECT_TRUE(Boxes.Seen()[0].Text.endsWith("Out of memory."));
        }
    }
}

// A picture of a size chosen is asked for at that size, however small the chart on screen:
// saved, and copied.
TEST(Export, APictureOfAChosenSizeIsAskedForAtThatSize)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const auto Chart = FocusedChart();
    TChartExport& Export = Chart->Export();
    Export.SetPictureSize({3840, 2160});
    const std::uint64_t Large = PictureBytes(TFileFormat::Png, Export.Target(), 0);
    EXPECT_EQ(Large, 4 * std::uint64_t(3840) * 2160 * 4);
    Export.SetAvailableMemory([&] { return Large - 1; });
    const QString File = Folder.filePath(QStringLiteral("large.png"));
    EXPECT_EQ(Export.SaveTo(File).Kind(), TError::TKind::OutOfMemory);
    EXPECT_FALSE(QFile::exists(File));
    {
        const TErrorBoxWatcher Boxes;
        QTest::keyClick(Chart.get(), Qt::Key_C, Qt::ControlModifier);
        ASSERT_EQ(Boxes.Seen().size(), 1u);
        EXPECT_EQ(Boxes.Seen()[0].Caption, "Copy image");
        EXPECT_TRUE(Boxes.Seen()[0].Text.endsWith("Out of memory."));
    }
    Export.SetAvailableMemory([&] { return Large; });
    EXPECT_FALSE(Export.SaveTo(File));
    EXPECT_EQ(QImage(File).size(), QSize(3840, 2160));
}

// The picture writer writes the stills of the table of formats only: an animation's format is
// refused with its name, before anything is drawn, and takes no memory of the picture's.
TEST(Export, APictureOfAnAnimationsFormatIsRefused)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    TChartSnapshot Snapshot;
    Chart->Model().FillSnapshot(Snapshot);
    for (const TFileFormat Format : FormatsOf(TOutputKind::Animation)) {
        SCOPED_TRACE(FormatRow(Format).Name);
        QBuffer Device;
        ASSERT_TRUE(Device.open(QIODevice::WriteOnly));
        const TError Error = WritePicture(Device, Format, Snapshot, {{400, 250}, 1, false});
        EXPECT_EQ(Error.Kind(), TError::TKind::Limit);
        EXPECT_EQ(Error.Reason(), QStringLiteral("%1 is not a format for a still.")
                                      .arg(QLatin1String(FormatRow(Format).Title)));
        EXPECT_TRUE(Device.data().isEmpty());
        EXPECT_EQ(PictureBytes(Format, {{400, 250}, 1, false}, 400), 0u);
    }
}

} // namespace
