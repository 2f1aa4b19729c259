// SPDX-License-Identifier: GPL-3.0-or-later
// The tactile page's own rules, on figures made for them: a cell's dots at the standard
// spacing, the paper of a locale, what cannot go on a page, the rings left out when they would
// crowd, and the SVG's bytes.
#include "tactile_page.h"
#include "tactile_writers.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TBrailleTable English()
{
    return *TBrailleTable::Open(QStringLiteral("en-ueb-g1.ctb"));
}

// A figure of a 20 x 20 grid with its peak at (9, 9), every text a short word.
TTactileFigure SmallFigure()
{
    TTactileFigure Figure;
    Figure.Title = QStringLiteral("title");
    Figure.Caption = QStringLiteral("caption");
    Figure.Side.Heading = QStringLiteral("side");
    Figure.Side.Columns = 20;
    for (int Column = 0; Column < 20; ++Column)
        Figure.Side.Profile.push_back({double(Column), 10.0 - std::abs(Column - 9)});
    Figure.Side.Minimum = 0;
    Figure.Side.Maximum = 20;
    Figure.Side.Ticks = {0, 10, 20};
    Figure.Side.TickLabels = {"0", "10", "20"};
    Figure.Side.FirstColumnLabel = QStringLiteral("0");
    Figure.Side.LastColumnLabel = QStringLiteral("19");
    Figure.Top.Heading = QStringLiteral("top");
    Figure.Top.Columns = 20;
    Figure.Top.Rows = 20;
    Figure.Top.Peak = {9, 9};
    Figure.Top.OutlineKeyText = QStringLiteral("edge");
    return Figure;
}

TEST(BrailleLabel, DotsAtTheStandardSpacing)
{
    // A full cell, then one of dot 1 alone.
    const TBrailleLabel Label{QStringLiteral("x"), {0x3F, 0x01}, {20, 30}, {}};
    const std::vector<QPointF> Dots = Label.Dots();
    const std::vector<QPointF> Expected = {{20, 30},       {20, 32.34},    {20, 34.68}, {22.34, 30},
                                           {22.34, 32.34}, {22.34, 34.68}, {26.2, 30}};
    ASSERT_EQ(Dots.size(), Expected.size());
    for (std::size_t I = 0; I < Dots.size(); ++I) {
        EXPECT_NEAR(Dots[I].x(), Expected[I].x(), 1e-9) << I;
        EXPECT_NEAR(Dots[I].y(), Expected[I].y(), 1e-9) << I;
    }
    // From the first dot's edge to the last's: 6.2 + 2.34 + 1.44 across, 2 x 2.34 + 1.44 down.
    const QRectF Ink = Label.Ink();
    EXPECT_NEAR(Ink.left(), 19.28, 1e-9);
    EXPECT_NEAR(Ink.top(), 29.28, 1e-9);
    EXPECT_NEAR(Ink.width(), 9.98, 1e-9);
    EXPECT_NEAR(Ink.height(), 6.12, 1e-9);
}

struct TPaperCase {
    const char* Locale;
    TTactilePaper Paper;
};

TEST(TactilePaper, LetterWhereTheLocaleMeasuresInInches)
{
    for (const TPaperCase& C :
         {TPaperCase{"en_US", TTactilePaper::Letter}, TPaperCase{"es_US", TTactilePaper::Letter},
          TPaperCase{"en_GB", TTactilePaper::A4}, TPaperCase{"de_DE", TTactilePaper::A4},
          TPaperCase{"fr_CA", TTactilePaper::A4}}) {
        SCOPED_TRACE(C.Locale);
        EXPECT_EQ(PaperFor(QLocale(QString::fromLatin1(C.Locale))), C.Paper);
    }
    EXPECT_EQ(PageSizeOf(TTactilePaper::Letter).sizePoints(), QSize(612, 792));
    EXPECT_EQ(PageSizeOf(TTactilePaper::A4).sizePoints(), QSize(595, 842));
}

struct TRefusalCase {
    const char* Name;
    const char* Table;
    QString Title;
    const char* Reason;
};

TEST(TactilePage, WhatCannotGoOnAPageIsALimit)
{
    const TRefusalCase Cases[] = {
        {"TitleWiderThanThePage", "en-ueb-g1.ctb", QString(30, u'x'),
         "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\" is too long for a line of braille on the page."},
        // Computer braille gives a capital dot 7.
        {"EightDotTable", "en-us-comp8.ctb", QStringLiteral("Title"),
         "The braille table en-us-comp8.ctb writes eight-dot cells; the page takes six-dot "
         "braille."},
    };
    for (const TRefusalCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::optional<TBrailleTable> Table = TBrailleTable::Open(C.Table);
        ASSERT_TRUE(Table);
        TTactileFigure Figure = SmallFigure();
        Figure.Title = C.Title;
        const TTactileLayout Layout = LayOutTactilePage(Figure, *Table, TTactilePaper::A4);
        EXPECT_EQ(Layout.Error.Kind(), TError::TKind::Limit);
        EXPECT_EQ(Layout.Error.Reason().toStdString(), C.Reason);
    }
    // A title of 29 cells fits the 180 mm between A4's margins.
    TTactileFigure Figure = SmallFigure();
    Figure.Title = QString(29, u'x');
    EXPECT_FALSE(LayOutTactilePage(Figure, English(), TTactilePaper::A4).Error);
}

TEST(TactilePage, RingsThatWouldCrowdAreLeftOutWithTheirKey)
{
    TTactileFigure Figure = SmallFigure();
    Figure.Top.Rings = {
        {9.4, TLineStyle::Heavy, "near"},   // within 3 mm of the outline, 9.5 steps away
        {0.5, TLineStyle::Heavy, "tiny"},   // a few millimetres across: felt as a dot
        {6, TLineStyle::Dashed, "six"},     // kept
        {5.7, TLineStyle::Dotted, "close"}, // within 3 mm of the ring of 6
        {3, TLineStyle::Dotted, "three"},   // kept
    };
    const TTactileLayout Layout = LayOutTactilePage(Figure, English(), TTactilePaper::A4);
    ASSERT_FALSE(Layout.Error) << Layout.Error.Reason().toStdString();
    const TTactilePage& Page = Layout.Page;
    ASSERT_EQ(Page.Rings.size(), 2U);
    EXPECT_EQ(Page.Rings[0].Style, TLineStyle::Dashed);
    EXPECT_EQ(Page.Rings[1].Style, TLineStyle::Dotted);
    EXPECT_NEAR(Page.Rings[0].Radius / Page.Rings[1].Radius, 2, 1e-9);
    QStringList Texts;
    for (const TBrailleLabel& Label : Page.Labels)
        Texts << Label.Text;
    EXPECT_TRUE(Texts.contains("six"));
    EXPECT_TRUE(Texts.contains("three"));
    for (const char* Left : {"near", "tiny", "close"})
        EXPECT_FALSE(Texts.contains(Left)) << Left;
    EXPECT_TRUE(Texts.contains("edge"));
}

TEST(TactilePage, TheSameFigureGivesTheSameSvg)
{
    TTactileFigure Figure = SmallFigure();
    Figure.PrintLabels = true;
    Figure.Top.Rings = {{6, TLineStyle::Dashed, "six"}};
    QByteArray Written[2];
    for (QByteArray& Bytes : Written) {
        QBuffer Buffer(&Bytes);
        ASSERT_TRUE(Buffer.open(QIODevice::WriteOnly));
        const TTactileLayout Layout = LayOutTactilePage(Figure, English(), TTactilePaper::Letter);
        ASSERT_FALSE(Layout.Error);
        ASSERT_FALSE(WriteTactileSvg(Buffer, Layout.Page));
    }
    EXPECT_EQ(Written[0], Written[1]);
    EXPECT_TRUE(Written[0].contains("width=\"215.9mm\" height=\"279.4mm\""));
}

TEST(TactilePage, ADeviceThatTakesNothingIsAnError)
{
    const TTactileLayout Layout = LayOutTactilePage(SmallFigure(), English(), TTactilePaper::A4);
    ASSERT_FALSE(Layout.Error);
    QBuffer Closed; // never opened: it takes no byte
    const TError Svg = WriteTactileSvg(Closed, Layout.Page);
    EXPECT_EQ(Svg.Kind(), TError::TKind::Write);
    EXPECT_FALSE(Svg.Reason().isEmpty());
    // QPdfWriter itself would not say so.
    const TError Pdf = WriteTactilePdf(Closed, Layout.Page);
    EXPECT_EQ(Pdf.Kind(), TError::TKind::Write);
    EXPECT_FALSE(Pdf.Reason().isEmpty());
}

} // namespace
