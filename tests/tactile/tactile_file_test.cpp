// SPDX-License-Identifier: GPL-3.0-or-later
// The tactile picture read back as a reader meets it, from the SVG and from the PDF alike: the
// dots grouped into cells by the standard spacing, each label back-translated with liblouis to
// the text it stands for, in English and in German; the profile's peak read off the height
// scale; the rings measured against the outline of the grid; and the guidelines' numbers
// (line widths, the space between elements, the margins, the styles and their key) held
// against everything on the page.
#include "page_rules.h"

#include "bell_animation.h"
#include "failing_disk.h"
#include "language_scope.h"
#include "tactile_export.h"
#include "tactile_writers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct TFileCase {
    const char* Name;
    const char* Locale; // the program's language
    TTactilePaper Paper;
    std::int32_t Size;
    std::int32_t Frame;
    bool Print;
    // The heights whose rings fit on the page, and the labels as liblouis reads them back,
    // top to bottom and left to right (German braille writes no capitals).
    std::vector<double> Rings;
    std::vector<QString> Labels;
};

const TFileCase FileCases[] = {
    {"EnglishOnA4",
     "en_GB",
     TTactilePaper::A4,
     20,
     30,
     false,
     {6, 10},
     {"Gaussian bell", "Size 20, frame 30", "Side view", "20", "15", "10", "5", "0", "0", "19",
      "Top view", "height 6", "height 10", "edge of the grid"}},
    {"GermanOnLetter",
     "de_DE",
     TTactilePaper::Letter,
     40,
     30,
     false,
     {2, 6, 10},
     {"gaußsche glocke", "größe 40, bild 30", "seitenansicht", "20", "15", "10", "5", "0", "0",
      "39", "draufsicht", "höhe 2", "höhe 6", "höhe 10", "rand des gitters"}},
    {"EarlyFrameReachesNoRing",
     "en_US",
     TTactilePaper::Letter,
     20,
     3,
     false,
     {},
     {"Gaussian bell", "Size 20, frame 3", "Side view", "20", "15", "10", "5", "0", "0", "19",
      "Top view", "edge of the grid"}},
    // The rings of a large grid are small: the smallest is too small to be felt as a ring.
    {"LargeGridKeepsTheRingsThatCanBeFelt",
     "en_GB",
     TTactilePaper::A4,
     100,
     30,
     false,
     {2, 6},
     {"Gaussian bell", "Size 100, frame 30", "Side view", "20", "15", "10", "5", "0", "0", "99",
      "Top view", "height 2", "height 6", "edge of the grid"}},
    {"WithPrintForTheTeacher",
     "de_DE",
     TTactilePaper::A4,
     30,
     20,
     true,
     {2, 6},
     {"gaußsche glocke", "größe 30, bild 20", "seitenansicht", "20", "15", "10", "5", "0", "0",
      "29", "draufsicht", "höhe 2", "höhe 6", "rand des gitters"}},
};

void PrintTo(const TFileCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const char* FormatName(TFileFormat Format)
{
    return Format == TFileFormat::TactileSvg ? "Svg" : "Pdf";
}

using TParam = std::tuple<TFileCase, TFileFormat>;

class TTactileFile : public ::testing::TestWithParam<TParam> {
protected:
    void SetUp() override
    {
        const auto& [Case, Format] = GetParam();
        const TLanguageScope Language{QLocale(QString::fromLatin1(Case.Locale))};
        m_tableName = BrailleTableFor(QLocale());
        const std::optional<TBrailleTable> Table = TBrailleTable::Open(m_tableName);
        ASSERT_TRUE(Table) << m_tableName.toStdString();
        ASSERT_TRUE(m_folder.isValid());
        const QString File = m_folder.filePath(QStringLiteral("page.") + SuffixOf(Format));
        TTactileChoice Choice;
        Choice.Size = Case.Size;
        Choice.Frame = Case.Frame;
        Choice.Paper = Case.Paper;
        Choice.PrintLabels = Case.Print;
        const TError Error = SaveTactile(File, Choice);
        ASSERT_FALSE(Error) << Error.Reason().toStdString();
        TReadPage Read;
        if (Format == TFileFormat::TactileSvg) {
            QFile Svg(File);
            ASSERT_TRUE(Svg.open(QIODevice::ReadOnly));
            Read = ReadSvgPage(Svg.readAll());
        } else {
            Read = ReadPdfPage(File);
        }
        ASSERT_TRUE(Read.Error.isEmpty()) << Read.Error.toStdString();
        m_page = SortPage(std::move(Read), *Table);
        ASSERT_TRUE(m_page.Problem.isEmpty()) << m_page.Problem.toStdString();
    }

    [[nodiscard]] const TFileCase& Case() const { return std::get<0>(GetParam()); }

    // The label that reads Text, or null.
    [[nodiscard]] const TPageLabel* LabelReading(const QString& Text) const
    {
        for (const TPageLabel& Label : m_page.Labels)
            if (Label.Text == Text)
                return &Label;
        return nullptr;
    }

    // The thin, short, level strokes left of the scale's axis: its ticks, by height on the page.
    [[nodiscard]] std::vector<const TReadStroke*> FindTicks() const
    {
        std::vector<const TReadStroke*> Found;
        for (const TReadStroke& Stroke : m_page.Read.Strokes) {
            const QRectF B = Stroke.Bounds();
            if (Stroke.Width < 1.01 && B.height() < 0.01 && B.width() < 5 && B.width() > 3)
                Found.push_back(&Stroke);
        }
        std::sort(Found.begin(), Found.end(), [](const TReadStroke* A, const TReadStroke* B) {
            return A->Bounds().top() < B->Bounds().top();
        });
        return Found;
    }

    // The grid's outline: the thin closed stroke as wide as high.
    [[nodiscard]] const TReadStroke* FindOutline() const
    {
        const TReadStroke* Found = nullptr;
        for (const TReadStroke& Stroke : m_page.Read.Strokes) {
            const QRectF B = Stroke.Bounds();
            if (Stroke.Width < 1.01 && B.width() > 20 && std::abs(B.width() - B.height()) < 0.01)
                Found = &Stroke;
        }
        return Found;
    }

    QString m_tableName;
    QTemporaryDir m_folder;
    TSortedPage m_page;
};

TEST_P(TTactileFile, EveryLabelReadsBackAsItsText)
{
    std::vector<QString> Read;
    for (const TPageLabel& Label : m_page.Labels)
        Read.push_back(Label.Text);
    EXPECT_EQ(Read, Case().Labels);
    // Numbers in the table's number sign (dots 3456), which both codes write.
    const TPageLabel* Nineteen = LabelReading(Case().Labels[9]);
    ASSERT_NE(Nineteen, nullptr);
    EXPECT_EQ(Nineteen->Braille.Cells.front(), 0x3C) << Nineteen->Braille.Unicode().toStdString();
}

TEST_P(TTactileFile, ProfilePeaksAtTheFramesPeakOnTheHeightScale)
{
    // The scale as a reader finds it: each number beside its tick.
    const std::vector<const TReadStroke*> Ticks = FindTicks();
    ASSERT_EQ(Ticks.size(), 5U);
    const double Values[] = {20, 15, 10, 5, 0};
    for (std::size_t I = 0; I < Ticks.size(); ++I) {
        SCOPED_TRACE(Values[I]);
        const TPageLabel* Number = nullptr;
        for (const TPageLabel& Label : m_page.Labels)
            if (Label.Text == QString::number(Values[I]) &&
                Label.Braille.Ink.right() < Ticks[I]->Bounds().left())
                Number = &Label;
        ASSERT_NE(Number, nullptr);
        EXPECT_NEAR(Number->Braille.Ink.center().y(), Ticks[I]->Bounds().center().y(), 0.01);
    }
    const double Top = Ticks.front()->Bounds().center().y();
    const double Bottom = Ticks.back()->Bounds().center().y();
    const auto HeightAt = [&](double Y) { return (Bottom - Y) / (Bottom - Top) * 20; };

    // The profile: the heavy line of the most points.
    const TReadStroke* Profile = nullptr;
    for (const TReadStroke& Stroke : m_page.Read.Strokes)
        if (Stroke.Width > 1.99 && (!Profile || Stroke.PointCount() > Profile->PointCount()))
            Profile = &Stroke;
    ASSERT_NE(Profile, nullptr);
    const QRectF Bounds = Profile->Bounds();
    // The writers keep a thousandth of a millimetre, a 2500th of a unit of height.
    EXPECT_NEAR(HeightAt(Bounds.top()), BellHeight(Case().Frame, 0, 0), 0.001);
    if (Case().Frame == 30) {
        EXPECT_NEAR(HeightAt(Bounds.top()), 11.97, 0.005);
    }
    // Its ends: the first and last columns of the row through the peak.
    const std::int32_t Middle = (Case().Size - 1) / 2;
    const QPolygonF& Line = Profile->Centrelines.front();
    EXPECT_NEAR(HeightAt(Line.front().y()), BellHeight(Case().Frame, 0, -Middle), 0.001);
    EXPECT_NEAR(HeightAt(Line.back().y()), BellHeight(Case().Frame, 0, Case().Size - 1 - Middle),
                0.001);
    // And it lies right of the scale.
    EXPECT_GT(Bounds.left(), Ticks.front()->Bounds().right());
}

TEST_P(TTactileFile, RingsAreRoundAndWhereTheFormulaPutsThem)
{
    const TReadStroke* Outline = FindOutline();
    ASSERT_NE(Outline, nullptr);
    const QRectF Grid = Outline->Bounds();
    const double Step = Grid.width() / Case().Size;
    const std::int32_t Middle = (Case().Size - 1) / 2;
    const QPointF Peak = Grid.topLeft() + QPointF(Middle + 0.5, Middle + 0.5) * Step;

    // The key: a short stretch of each style, and right of it what it stands for.
    std::vector<std::pair<TStrokeStyle, QString>> Key;
    for (const TReadStroke& Stroke : m_page.Read.Strokes) {
        const QRectF B = Stroke.Bounds();
        if (B.height() > 0.01 || B.width() < 15 || B.width() > 17 || B.top() < Grid.bottom())
            continue;
        for (const TPageLabel& Label : m_page.Labels)
            if (std::abs(Label.Braille.Ink.center().y() - B.center().y()) < 0.01 &&
                Label.Braille.Ink.left() > B.right())
                Key.emplace_back(StyleOf(Stroke), Label.Text);
    }

    std::vector<double> Heights;
    for (const TReadStroke& Stroke : m_page.Read.Strokes) {
        const QRectF B = Stroke.Bounds();
        if (&Stroke == Outline || !Grid.contains(B))
            continue;
        SCOPED_TRACE(testing::Message() << "the ring of radius " << B.width() / 2);
        EXPECT_NEAR(B.width(), B.height(), 0.01) << "round: as wide as high";
        EXPECT_NEAR((B.center() - Peak).manhattanLength(), 0, 0.01) << "centred on the peak";
        // Which height it stands for, by the key.
        std::optional<double> Height;
        for (const auto& [Style, Text] : Key)
            if (SameStyle(Style, StyleOf(Stroke)))
                Height = Text.section(u' ', -1).toDouble();
        ASSERT_TRUE(Height) << "the ring's style is in the key";
        Heights.push_back(*Height);
        const double Peaked = Case().Frame / std::sqrt(2 * M_PI);
        EXPECT_NEAR(B.width() / 2 / Step, 10 * std::sqrt(std::log(Peaked / *Height)), 0.002)
            << "in steps of the grid";
    }
    std::sort(Heights.begin(), Heights.end());
    EXPECT_EQ(Heights, Case().Rings);
    // One key row for each ring and the outline's.
    EXPECT_EQ(Key.size(), Case().Rings.size() + 1);
}

TEST_P(TTactileFile, KeepsTheGuidelinesNumbers)
{
    const TSortedPage& Page = m_page;
    const QSizeF Paper = Page.Read.Size;
    const QSizeF Expected =
        Case().Paper == TTactilePaper::A4 ? QSizeF(595, 842) * (25.4 / 72) : QSizeF(215.9, 279.4);
    EXPECT_NEAR(Paper.width(), Expected.width(), 0.01);
    EXPECT_NEAR(Paper.height(), Expected.height(), 0.01);
    const QRectF Within = QRectF(QPointF(), Paper).adjusted(15, 15, -15, -15);
    const auto Inside = [&](const QRectF& Ink) {
        return Ink.left() >= Within.left() - 1e-3 && Ink.top() >= Within.top() - 1e-3 &&
               Ink.right() <= Within.right() + 1e-3 && Ink.bottom() <= Within.bottom() + 1e-3;
    };

    // Black lines at least 1 mm wide, within the margins, in at most five styles.
    std::vector<TStrokeStyle> Styles;
    for (const TReadStroke& Stroke : Page.Read.Strokes) {
        EXPECT_GE(Stroke.Width, 1 - 1e-6);
        EXPECT_EQ(Stroke.Color, QColor(Qt::black));
        EXPECT_TRUE(Inside(InkOf(Stroke)))
            << InkOf(Stroke).left() << ", " << InkOf(Stroke).top() << ", " << InkOf(Stroke).right()
            << ", " << InkOf(Stroke).bottom();
        if (std::none_of(Styles.begin(), Styles.end(),
                         [&](const TStrokeStyle& S) { return SameStyle(S, StyleOf(Stroke)); }))
            Styles.push_back(StyleOf(Stroke));
    }
    EXPECT_LE(Styles.size(), 5U);
    for (const TPageLabel& Label : Page.Labels)
        EXPECT_TRUE(Inside(Label.Braille.Ink)) << Label.Text.toStdString();

    // Every two elements at least 3 mm apart. Only thin lines may touch: a scale and its ticks
    // are one element.
    const double Least = 3 - 1e-3;
    const auto& Strokes = Page.Read.Strokes;
    for (std::size_t I = 0; I < Strokes.size(); ++I)
        for (std::size_t J = I + 1; J < Strokes.size(); ++J) {
            const double Gap = InkGap(Strokes[I], Strokes[J]);
            if (Gap <= 0 && Strokes[I].Width < 1.01 && Strokes[J].Width < 1.01)
                continue;
            EXPECT_GE(Gap, Least) << "strokes at " << InkOf(Strokes[I]).center().x() << ", "
                                  << InkOf(Strokes[I]).center().y() << " and "
                                  << InkOf(Strokes[J]).center().x() << ", "
                                  << InkOf(Strokes[J]).center().y();
        }
    for (std::size_t I = 0; I < Page.Labels.size(); ++I) {
        for (const TReadStroke& Stroke : Strokes)
            EXPECT_GE(InkGap(Stroke, Page.Labels[I], Page.Dots), Least)
                << Page.Labels[I].Text.toStdString();
        for (std::size_t J = I + 1; J < Page.Labels.size(); ++J) {
            EXPECT_GE(InkGap(Page.Labels[I], Page.Labels[J]), Least)
                << Page.Labels[I].Text.toStdString() << ", " << Page.Labels[J].Text.toStdString();
            // Lines of braille one above the other are at least a line apart.
            const QRectF& A = Page.Labels[I].Braille.Ink;
            const QRectF& B = Page.Labels[J].Braille.Ink;
            if (A.left() < B.right() && B.left() < A.right()) {
                EXPECT_GE(std::abs(A.top() - B.top()), 10 - 1e-3);
            }
        }
    }
}

TEST_P(TTactileFile, PrintOnlyForTheTeacherBesideItsBraille)
{
    const TSortedPage& Page = m_page;
    if (!Case().Print) {
        EXPECT_TRUE(Page.Read.Texts.empty());
        return;
    }
    const auto Format = std::get<1>(GetParam());
    // The print says what the braille says, each label once; grey, small, beside its label.
    // (The texts are as written, in capitals where the language has them.)
    ASSERT_EQ(Page.Read.Texts.size(), Page.Labels.size());
    const QRectF Within = QRectF(QPointF(), Page.Read.Size).adjusted(15, 15, -15, -15);
    for (const TReadText& Text : Page.Read.Texts) {
        SCOPED_TRACE(Text.Text.toStdString());
        EXPECT_EQ(Text.Color, QColor(0x80, 0x80, 0x80));
        // The label of that text nearest the print ("0" is both on the scale and under it).
        const TPageLabel* Label = nullptr;
        const auto Apart = [&](const TPageLabel& L) {
            return (L.Braille.Ink.center() - Text.Box.center()).manhattanLength();
        };
        for (const TPageLabel& Candidate : Page.Labels)
            if (Candidate.Text.compare(Text.Text, Qt::CaseInsensitive) == 0 &&
                (!Label || Apart(Candidate) < Apart(*Label)))
                Label = &Candidate;
        ASSERT_NE(Label, nullptr);
        EXPECT_NEAR(Text.Box.center().y(), Label->Braille.Ink.center().y(), 1.5);
        EXPECT_LT(Text.Box.height(), 4);
        if (Format == TFileFormat::TactilePdf) {
            // Poppler gives each character's place: the print is where it is said to be.
            EXPECT_TRUE(Within.contains(Text.Box));
            EXPECT_GE(InkGap(Text.Box, *Label), 1);
            for (const TReadStroke& Stroke : Page.Read.Strokes)
                EXPECT_GT(InkGap(Text.Box, Stroke), 0.5);
            for (const TPageLabel& Other : Page.Labels)
                EXPECT_GT(InkGap(Text.Box, Other), 0.5);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TTactileFile,
                         ::testing::Combine(::testing::ValuesIn(FileCases),
                                            ::testing::ValuesIn(FormatsOf(TOutputKind::Tactile))),
                         [](const auto& Info) {
                             return std::string(std::get<0>(Info.param).Name) +
                                    FormatName(std::get<1>(Info.param));
                         });

TEST(TactileExport, WhatCannotBeWrittenLeavesNoFile)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    struct TCase {
        const char* Name;
        const char* File;
        const char* Table;
        const char* Reason;
    };
    for (const TCase& C : {TCase{"AnotherKindOfFile", "page.png", "",
                                 "A tactile picture is written as PDF (.pdf) or SVG (.svg)."},
                           TCase{"ATableThatIsNotThere", "page.pdf", "xx-g9.ctb",
                                 "There is no braille table xx-g9.ctb."}}) {
        SCOPED_TRACE(C.Name);
        TTactileChoice Choice;
        Choice.Table = QString::fromLatin1(C.Table);
        const TError Error = SaveTactile(Folder.filePath(C.File), Choice);
        EXPECT_EQ(Error.Kind(), TError::TKind::Limit);
        EXPECT_EQ(Error.Reason().toStdString(), C.Reason);
        EXPECT_TRUE(QDir(Folder.path()).isEmpty());
    }
}

// The save dialog's types, in the table's order and in the program's language.
TEST(TactileExport, TheDialogsTypesAreTheTablesInTheProgramsLanguage)
{
    const auto Texts = [] {
        std::string Text;
        for (const TSaveFileType& Type : TactileFileTypes())
            Text += Type.Suffix.toStdString() + ": " + Type.Filter.toStdString() + "\n";
        return Text;
    };
    EXPECT_EQ(Texts(), "pdf: PDF for swell paper or an embosser (*.pdf)\n"
                       "svg: SVG for swell paper or an embosser (*.svg)\n");
    const TLanguageScope German{QLocale(QLocale::German, QLocale::Germany)};
    EXPECT_EQ(Texts(), "pdf: PDF für Schwellpapier oder einen Prägedrucker (*.pdf)\n"
                       "svg: SVG für Schwellpapier oder einen Prägedrucker (*.svg)\n");
}

// Only the tactile picture's formats of the table have a writer here: a still's or a sound's
// format is refused, and nothing reaches the device.
TEST(TactileExport, AFormatOfAnotherKindIsRefusedAndWritesNothing)
{
    for (const TFileFormat Format : {TFileFormat::Pdf, TFileFormat::Png, TFileFormat::Wav}) {
        const TFormatRow& Row = FormatRow(Format);
        SCOPED_TRACE(Row.Name);
        QBuffer Buffer;
        ASSERT_TRUE(Buffer.open(QIODevice::WriteOnly));
        const TError Error = WriteTactile(Buffer, Format, TTactileChoice());
        EXPECT_EQ(Error.Kind(), TError::TKind::Limit);
        EXPECT_EQ(Error.Reason().toStdString(),
                  std::string(Row.Title) + " is not a format for a tactile picture.");
        EXPECT_EQ(Buffer.size(), 0);
    }
}

// A disk that fills up, or a folder that refuses the finished file's name: the save says why,
// and the old file, if any, stays byte for byte; no new one is left.
TEST(TactileExport, AFailingDiskLeavesTheTargetAsItWas)
{
    struct TCase {
        const char* Name;
        const char* File;
        TDiskFault Fault;
        int Errno;
    };
    for (const TCase& C :
         {TCase{"FullDiskSvg", "page.svg", {TDiskFault::TKind::Full, 1000}, ENOSPC},
          TCase{"FullDiskPdf", "page.pdf", {TDiskFault::TKind::Full, 1000}, ENOSPC},
          TCase{"NameRefusedPdf", "page.pdf", {TDiskFault::TKind::NameRefused}, EACCES}}) {
        SCOPED_TRACE(C.Name);
        for (const bool Old : {false, true}) {
            QTemporaryDir Folder;
            ASSERT_TRUE(Folder.isValid());
            const QString File = Folder.filePath(C.File);
            if (Old) {
                QFile Earlier(File);
                ASSERT_TRUE(Earlier.open(QIODevice::WriteOnly));
                Earlier.write("an earlier file");
            }
            TError Error;
            {
                const TFailingDisk Disk(Folder.path(), C.Fault);
                Error = SaveTactile(File, TTactileChoice());
            }
            EXPECT_EQ(Error.Kind(), TError::TKind::Write);
            EXPECT_EQ(Error.Reason().toStdString(), std::strerror(C.Errno));
            QFile Left(File);
            if (Old) {
                ASSERT_TRUE(Left.open(QIODevice::ReadOnly));
                EXPECT_EQ(Left.readAll(), "an earlier file");
            } else {
                EXPECT_FALSE(Left.exists());
            }
            EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files).size(), Old ? 1 : 0);
        }
    }
}

} // namespace
