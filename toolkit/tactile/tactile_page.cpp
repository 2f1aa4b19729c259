// SPDX-License-Identifier: GPL-3.0-or-later
#include "tactile_page.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using namespace BrailleSize;

// What one line of braille covers from the top of its first dot to the bottom of its last.
constexpr double InkHeight = 2 * DotSpacing + DotDiameter;
constexpr double DotRadius = DotDiameter / 2;

// Space kept where the layout has it to spare: a gap well over the least, so that rounding in
// a writer or a reader never brings two elements to the limit.
constexpr double DesignGap = MinimumGap + 1;
// Between the parts of the page: title, side view, top view.
constexpr double SectionGap = 8;
// Left of the scale's numbers, for their print.
constexpr double PrintRoom = 8;
constexpr double TickLength = 4;
constexpr double PlotHeight = 50;
constexpr double KeySampleLength = 16;
// The top view's square, at most: larger gives the rings no more to feel.
constexpr double LargestSquare = 120;
// A ring smaller than this across is felt as a dot, not as a ring.
constexpr double SmallestRingRadius = 5;

double InkWidth(std::size_t Cells)
{
    return Cells == 0 ? 0 : double(Cells - 1) * CellPitch + DotSpacing + DotDiameter;
}

// Lays labels out and gathers the first error.
class TLabelMaker {
public:
    TLabelMaker(const TBrailleTable& Table, double Right) : m_table(Table), m_right(Right) {}

    // Text in braille, its ink's top left corner at (Left, Top); none after an error.
    std::optional<TBrailleLabel> Make(const QString& Text, double Left, double Top,
                                      TBrailleLabel::TPrintSide Side)
    {
        if (m_error)
            return std::nullopt;
        TBrailleText Braille = m_table.Translate(Text);
        if (Braille.Error) {
            m_error = Braille.Error;
            return std::nullopt;
        }
        if (std::any_of(Braille.Cells.begin(), Braille.Cells.end(),
                        [](TBrailleCell Cell) { return (Cell & ~SixDots) != 0; })) {
            m_error = {TError::TKind::Limit,
                       QCoreApplication::translate(
                           "TTactilePage",
                           "The braille table %1 writes eight-dot cells; the page takes "
                           "six-dot braille.")
                           .arg(m_table.Name())};
            return std::nullopt;
        }
        TBrailleLabel Label{
            Text, std::move(Braille.Cells), {Left + DotRadius, Top + DotRadius}, Side};
        if (Label.Ink().right() > m_right + 1e-9) {
            m_error = {TError::TKind::Limit,
                       QCoreApplication::translate(
                           "TTactilePage", "\"%1\" is too long for a line of braille on the page.")
                           .arg(Text)};
            return std::nullopt;
        }
        return Label;
    }

    // The width Text takes in braille, or 0 after an error.
    double WidthOf(const QString& Text)
    {
        if (m_error)
            return 0;
        TBrailleText Braille = m_table.Translate(Text);
        if (Braille.Error) {
            m_error = Braille.Error;
            return 0;
        }
        return InkWidth(Braille.Cells.size());
    }

    [[nodiscard]] const TError& Error() const { return m_error; }

private:
    const TBrailleTable& m_table;
    double m_right;
    TError m_error;
};

struct TFrame {
    double Left, Top, Right, Bottom;
};

// The side view from Top down; returns where it ends.
double LayOutSide(const TTactileFigure::TSideView& Side, const TFrame& Margins, double Top,
                  TLabelMaker& Labels, TTactilePage& Page)
{
    using TSide = TBrailleLabel::TPrintSide;
    if (auto Heading = Labels.Make(Side.Heading, Margins.Left, Top, TSide::Right))
        Page.Labels.push_back(std::move(*Heading));
    Top += InkHeight;

    // The scale's numbers are centred on their ticks, the topmost one a gap under the heading.
    const double PlotTop = Top + DesignGap + InkHeight / 2;
    const double PlotBottom = PlotTop + PlotHeight;
    const double Span = Side.Maximum > Side.Minimum ? Side.Maximum - Side.Minimum : 1;
    const auto HeightAt = [&](double Value) {
        return PlotBottom -
               (std::clamp(Value, Side.Minimum, Side.Maximum) - Side.Minimum) / Span * PlotHeight;
    };

    double Widest = 0;
    for (const QString& Label : Side.TickLabels)
        Widest = std::max(Widest, Labels.WidthOf(Label));
    const double LabelRight = Margins.Left + PrintRoom + Widest;
    const double TickLeft = LabelRight + DesignGap;
    const double Thin = LookOf(TLineStyle::Thin).Width;
    const double AxisX = TickLeft + TickLength + Thin / 2;
    Page.Lines.push_back({{{AxisX, PlotTop}, {AxisX, PlotBottom}}, TLineStyle::Thin});
    for (std::size_t I = 0; I < Side.Ticks.size(); ++I) {
        const double Y = HeightAt(Side.Ticks[I]);
        Page.Lines.push_back({{{TickLeft, Y}, {AxisX, Y}}, TLineStyle::Thin});
        if (I >= Side.TickLabels.size())
            continue;
        const double Width = Labels.WidthOf(Side.TickLabels[I]);
        if (auto Label =
                Labels.Make(Side.TickLabels[I], LabelRight - Width, Y - InkHeight / 2, TSide::Left))
            Page.Labels.push_back(std::move(*Label));
    }

    // The profile, a gap right of the axis; each column in the middle of its step.
    const double Heavy = LookOf(TLineStyle::Heavy).Width;
    const double PlotLeft = AxisX + Thin / 2 + DesignGap + Heavy / 2;
    const double PlotRight = Margins.Right - Heavy / 2;
    const double Columns = std::max<std::int32_t>(Side.Columns, 1);
    const double Step = (PlotRight - PlotLeft) / Columns;
    const auto ColumnX = [&](double Column) { return PlotLeft + (Column + 0.5) * Step; };
    TTactileLine Profile{{}, TLineStyle::Heavy};
    for (const QPointF& Point : Side.Profile)
        Profile.Points.push_back({ColumnX(Point.x()), HeightAt(Point.y())});
    // A profile of one column is as wide as its step.
    if (Profile.Points.size() == 1) {
        const double Y = Profile.Points.front().y();
        Profile.Points = {{PlotLeft, Y}, {PlotRight, Y}};
    }
    if (!Profile.Points.empty())
        Page.Lines.push_back(std::move(Profile));

    // The columns' numbers under the ends of the profile, centred where the page allows.
    const double LabelTop = PlotBottom + Heavy / 2 + DesignGap + 1;
    const auto ColumnLabel = [&](const QString& Text, double Column, TSide PrintSide) {
        const double Width = Labels.WidthOf(Text);
        const double Left = std::clamp(ColumnX(Column) - Width / 2, AxisX, Margins.Right - Width);
        if (auto Label = Labels.Make(Text, Left, LabelTop, PrintSide))
            Page.Labels.push_back(std::move(*Label));
    };
    ColumnLabel(Side.FirstColumnLabel, 0, TSide::Right);
    if (Side.Columns > 1)
        ColumnLabel(Side.LastColumnLabel, Side.Columns - 1, TSide::Left);
    return LabelTop + InkHeight;
}

// The top view from Top down.
void LayOutTop(const TTactileFigure::TTopView& View, const TFrame& Margins, double Top,
               TLabelMaker& Labels, TTactilePage& Page)
{
    using TSide = TBrailleLabel::TPrintSide;
    if (auto Heading = Labels.Make(View.Heading, Margins.Left, Top, TSide::Right))
        Page.Labels.push_back(std::move(*Heading));
    Top += InkHeight + DesignGap;

    const double Thin = LookOf(TLineStyle::Thin).Width;
    // The key has a row for each ring and one for the outline; its room is kept for every ring
    // the figure has, as the square's size decides which are kept.
    const auto KeyHeight = [](std::size_t Rows) {
        return Rows == 0 ? 0 : double(Rows - 1) * LinePitch + InkHeight;
    };
    const double Room =
        std::min({Margins.Right - Margins.Left - Thin,
                  Margins.Bottom - Top - Thin - DesignGap - KeyHeight(View.Rings.size() + 1),
                  LargestSquare});
    const double Cells = std::max({View.Columns, View.Rows, std::int32_t(1)});
    const double Step = Room / Cells;
    const QSizeF Square(View.Columns * Step, View.Rows * Step);
    const QPointF Corner(Margins.Left + (Margins.Right - Margins.Left - Square.width()) / 2,
                         Top + Thin / 2);
    const QRectF Outline(Corner, Square);
    Page.Lines.push_back({{Outline.topLeft(), Outline.topRight(), Outline.bottomRight(),
                           Outline.bottomLeft(), Outline.topLeft()},
                          TLineStyle::Thin});

    // Each grid point is the middle of a square step of the outline.
    const QPointF Centre = Corner + (View.Peak + QPointF(0.5, 0.5)) * Step;
    const double ToEdge = std::min({Centre.x() - Outline.left(), Outline.right() - Centre.x(),
                                    Centre.y() - Outline.top(), Outline.bottom() - Centre.y()});
    std::vector<const TTactileFigure::TTopView::TRing*> Kept;
    for (const TTactileFigure::TTopView::TRing& Ring : View.Rings) {
        const double Radius = Ring.Radius * Step;
        const double Half = LookOf(Ring.Style).Width / 2;
        bool Fits = std::isfinite(Radius) && Radius >= SmallestRingRadius &&
                    ToEdge - Radius - Half - Thin / 2 >= MinimumGap;
        for (const TTactileFigure::TTopView::TRing* Other : Kept)
            Fits = Fits && std::abs(Other->Radius * Step - Radius) - Half -
                                   LookOf(Other->Style).Width / 2 >=
                               MinimumGap;
        if (!Fits)
            continue;
        Kept.push_back(&Ring);
        Page.Rings.push_back({Centre, Radius, Ring.Style});
    }

    // The key under the square: a stretch of each style, then what it stands for.
    double RowTop = Outline.bottom() + Thin / 2 + DesignGap;
    const auto KeyRow = [&](TLineStyle Style, const QString& Text) {
        // Half the line's width clear of the margin and of the gap before the text, whatever
        // its ends: a round end reaches that far.
        const double Half = LookOf(Style).Width / 2;
        const double Middle = RowTop + InkHeight / 2;
        const double Start = Margins.Left + Half;
        Page.Lines.push_back({{{Start, Middle}, {Start + KeySampleLength, Middle}}, Style});
        if (auto Label =
                Labels.Make(Text, Start + KeySampleLength + Half + DesignGap, RowTop, TSide::Right))
            Page.Labels.push_back(std::move(*Label));
        RowTop += LinePitch;
    };
    for (const TTactileFigure::TTopView::TRing* Ring : Kept)
        KeyRow(Ring->Style, Ring->KeyText);
    KeyRow(TLineStyle::Thin, View.OutlineKeyText);
}

} // namespace

TTactilePaper PaperFor(const QLocale& Locale)
{
    return Locale.measurementSystem() == QLocale::ImperialUSSystem ? TTactilePaper::Letter
                                                                   : TTactilePaper::A4;
}

QPageSize PageSizeOf(TTactilePaper Paper)
{
    return QPageSize(Paper == TTactilePaper::Letter ? QPageSize::Letter : QPageSize::A4);
}

TLineLook LookOf(TLineStyle Style)
{
    switch (Style) {
    case TLineStyle::Heavy:
        return {2.0, {}, true};
    case TLineStyle::Dashed:
        return {1.5, {6.0, 3.0}, false};
    case TLineStyle::Dotted:
        // Dots of the line's width, 4 mm apart: farther apart than braille's, so that a dotted
        // line is not taken for a row of cells.
        return {1.5, {0.0, 4.0}, true};
    case TLineStyle::Thin:
        break;
    }
    return {MinimumLineWidth, {}, false};
}

std::vector<QPointF> TBrailleLabel::Dots() const
{
    std::vector<QPointF> Centres;
    for (std::size_t I = 0; I < Cells.size(); ++I)
        for (int Dot = 0; Dot < 6; ++Dot)
            if (Cells[I] & (1 << Dot))
                Centres.push_back(Origin + QPointF(double(I) * CellPitch + (Dot / 3) * DotSpacing,
                                                   (Dot % 3) * DotSpacing));
    return Centres;
}

QRectF TBrailleLabel::Ink() const
{
    return {Origin - QPointF(DotRadius, DotRadius), QSizeF(InkWidth(Cells.size()), InkHeight)};
}

TTactileLayout LayOutTactilePage(const TTactileFigure& Figure, const TBrailleTable& Table,
                                 TTactilePaper Paper)
{
    TTactileLayout Layout;
    TTactilePage& Page = Layout.Page;
    Page.Paper = Paper;
    // The page as QPdfWriter makes it, in whole points (A4 is 595 x 842): the SVG's page is
    // the PDF's, and the margins hold on both.
    Page.Size = QSizeF(PageSizeOf(Paper).sizePoints()) * (25.4 / 72);
    Page.Title = Figure.Title;
    Page.PrintLabels = Figure.PrintLabels;
    const TFrame Margins{PageMargin, PageMargin, Page.Size.width() - PageMargin,
                         Page.Size.height() - PageMargin};
    TLabelMaker Labels(Table, Margins.Right);

    using TSide = TBrailleLabel::TPrintSide;
    double Top = Margins.Top;
    if (auto Title = Labels.Make(Figure.Title, Margins.Left, Top, TSide::Right))
        Page.Labels.push_back(std::move(*Title));
    Top += LinePitch;
    if (auto Caption = Labels.Make(Figure.Caption, Margins.Left, Top, TSide::Right))
        Page.Labels.push_back(std::move(*Caption));
    Top += InkHeight + SectionGap;
    Top = LayOutSide(Figure.Side, Margins, Top, Labels, Page) + SectionGap;
    LayOutTop(Figure.Top, Margins, Top, Labels, Page);
    Layout.Error = Labels.Error();
    return Layout;
}
