// Taking the chart's picture out: the context menu, the clipboard, and saved files read
// back as a user's other programs would read them.
#include "chart_export.h"
#include "chart_scene.h"
#include "error_box_watcher.h"
#include "shown_chart.h"

#include <QAction>
#include <QApplication>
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
#include <memory>
#include <vector>

using namespace chart_test;

namespace {

// Shown, with the keyboard focus from a click.
std::unique_ptr<TChart> FocusedChart()
{
    auto Chart = ShownChart();
    QTest::mouseClick(Chart.get(), Qt::LeftButton, Qt::NoModifier, Chart->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), Chart.get());
    return Chart;
}

TChartExport& ExportOf(const TChart& Chart)
{
    auto* Export = Chart.findChild<TChartExport*>();
    EXPECT_NE(Export, nullptr);
    return *Export;
}

QByteArray ReadAll(const QString& FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

struct TSvgContent {
    std::vector<QPolygonF> Lines; // the polylines drawn with the pen asked for
    int Texts = 0;
    bool Valid = false;
};

// Reads a saved SVG as XML: its text elements, and its polylines drawn in Stroke.
TSvgContent ReadSvg(const QString& FileName, const QString& Stroke)
{
    TSvgContent Content;
    QXmlStreamReader Xml(ReadAll(FileName));
    // The generator sets the pen on a group around the shapes it draws with it.
    std::vector<QString> Strokes{QString()};
    while (!Xml.atEnd()) {
        const QXmlStreamReader::TokenType Token = Xml.readNext();
        if (Token == QXmlStreamReader::EndElement && Xml.name() == QLatin1String("g"))
            Strokes.pop_back();
        if (Token != QXmlStreamReader::StartElement)
            continue;
        if (Xml.name() == QLatin1String("g"))
            Strokes.push_back(Xml.attributes().hasAttribute("stroke")
                                  ? Xml.attributes().value("stroke").toString()
                                  : Strokes.back());
        if (Xml.name() == QLatin1String("text"))
            ++Content.Texts;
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

    TChartExport::TFileNameAsker Asker()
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

TEST(Export, TheContextMenuOffersCopySaveAndRestore)
{
    const auto Chart = MakeChart();
    QStringList Texts;
    for (const QAction* Action : ExportOf(*Chart).Menu()->actions())
        if (!Action->isSeparator())
            Texts << Action->text().section(u'\t', 0, 0); // the shortcut follows a tab
    EXPECT_EQ(Texts, (QStringList{"Copy image", "Save image…", "Restore view"}));
    TChartExport& Export = ExportOf(*Chart);
    EXPECT_EQ(Export.CopyAction()->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(Export.SaveAction()->shortcut(), QKeySequence(QKeySequence::Save));
}

TEST(Export, RestoreViewFromTheMenuRestoresTheStoredView)
{
    const auto Chart = FocusedChart();
    QTest::keyClick(Chart.get(), Qt::Key_Left);
    QTest::keyClick(Chart.get(), Qt::Key_Plus);
    ASSERT_NE(Chart->Rotation(), 345);
    ExportOf(*Chart).RestoreAction()->trigger();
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
    const QImage Picture = ExportOf(*Chart).Picture();
    EXPECT_EQ(Copied.convertToFormat(QImage::Format_ARGB32),
              Picture.convertToFormat(QImage::Format_ARGB32));
}

TEST(Export, SavedFilesReadBack)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    const TChartExport& Export = ExportOf(*Chart);
    QString Error;

    const QString Png = Folder.filePath("chart.png");
    ASSERT_TRUE(Export.SaveTo(Png, Error)) << Error.toStdString();
    const QImage Read(Png);
    ASSERT_FALSE(Read.isNull());
    EXPECT_EQ(Read.convertToFormat(QImage::Format_ARGB32),
              Export.Picture().convertToFormat(QImage::Format_ARGB32));

    const QString Svg = Folder.filePath("chart.svg");
    ASSERT_TRUE(Export.SaveTo(Svg, Error)) << Error.toStdString();
    const TSvgContent Content = ReadSvg(Svg, BandStroke(Red).name());
    EXPECT_TRUE(Content.Valid);
    // A series' line: one polyline through all its points.
    EXPECT_EQ(std::count_if(Content.Lines.begin(), Content.Lines.end(),
                            [](const QPolygonF& Line) { return Line.size() == 20; }),
              20);
    EXPECT_GT(Content.Texts, 3); // title, legend and labels stay text

    const QString Pdf = Folder.filePath("chart.pdf");
    ASSERT_TRUE(Export.SaveTo(Pdf, Error)) << Error.toStdString();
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
    QString Error;
    const QString Svg = Folder.filePath("zoomed.svg");
    ASSERT_TRUE(ExportOf(*Chart).SaveTo(Svg, Error)) << Error.toStdString();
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
        ExportOf(*Chart).SetFileNameAsker(Dialog.Asker());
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
    ExportOf(*Chart).SetFileNameAsker(Dialog.Asker());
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
    ExportOf(*Chart).SetFileNameAsker(Dialog.Asker());
    Other->setFocus();
    QTest::keyClick(Other, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Dialog.Proposed.empty());
    Chart->setFocus();
    QTest::keyClick(Chart, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Dialog.Proposed.size(), 1u);
}

} // namespace
