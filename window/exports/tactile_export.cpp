// SPDX-License-Identifier: GPL-3.0-or-later
#include "tactile_export.h"

#include "bell_animation.h"
#include "stored_form.h"
#include "tactile_writers.h"
#include "whole_file.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The most points of the profile: one in every 0.15 mm of the widest page's plot, finer than
// a finger or a line of 2 mm can show. A larger grid's profile takes columns evenly spread,
// and always the peak's.
constexpr std::int32_t MostProfilePoints = 1200;
// The scale's ticks: both ends and three between.
constexpr int ScaleTicks = 5;

} // namespace

std::vector<TSaveFileType> TactileFileTypes()
{
    std::vector<TSaveFileType> Types;
    for (const TFileFormat Format : FormatsOf(TOutputKind::Tactile))
        Types.push_back({SuffixOf(Format), FilterOf(Format)});
    return Types;
}

QString BrailleTableFor(const QLocale& TextLocale)
{
    return TextLocale.language() == QLocale::German ? QStringLiteral("de-g0.utb")
                                                    : QStringLiteral("en-ueb-g1.ctb");
}

TTactileFigure TactileFigure(const TTactileChoice& Choice, double Minimum, double Maximum)
{
    const std::int32_t N = std::max<std::int32_t>(Choice.Size, 1);
    const std::int32_t A = Choice.Frame;
    // The grid's middle, where the peak stands: m = (N - 1) / 2, as the frame grid has it.
    const std::int32_t Middle = (N - 1) / 2;
    const QLocale Locale;

    TTactileFigure Figure;
    Figure.PrintLabels = Choice.PrintLabels;
    //: The title of the tactile picture, read in braille.
    Figure.Title = QCoreApplication::translate("TactileExport", "Gaussian bell");
    //: Under the tactile picture's title: %1 is the grid size, %2 the frame.
    Figure.Caption =
        QCoreApplication::translate("TactileExport", "Size %1, frame %2").arg(N).arg(A);

    TTactileFigure::TSideView& Side = Figure.Side;
    //: The heading of the tactile picture's profile of the bell, seen from the side.
    Side.Heading = QCoreApplication::translate("TactileExport", "Side view");
    Side.Columns = N;
    Side.Minimum = Minimum;
    Side.Maximum = Maximum;
    for (int I = 0; I < ScaleTicks; ++I) {
        const double Value = Minimum + (Maximum - Minimum) * I / (ScaleTicks - 1);
        Side.Ticks.push_back(Value);
        Side.TickLabels.push_back(Locale.toString(Value));
    }
    // The row through the peak, column j at Y = j - m.
    std::vector<std::int32_t> Columns;
    if (N <= MostProfilePoints) {
        for (std::int32_t J = 0; J < N; ++J)
            Columns.push_back(J);
    } else {
        for (std::int32_t K = 0; K < MostProfilePoints; ++K)
            Columns.push_back(
                std::int32_t(std::llround(double(K) * (N - 1) / (MostProfilePoints - 1))));
        Columns.push_back(Middle);
        std::sort(Columns.begin(), Columns.end());
        Columns.erase(std::unique(Columns.begin(), Columns.end()), Columns.end());
    }
    for (const std::int32_t J : Columns)
        Side.Profile.push_back({double(J), BellHeight(A, 0, J - Middle)});
    Side.FirstColumnLabel = Locale.toString(0);
    Side.LastColumnLabel = Locale.toString(N - 1);

    TTactileFigure::TTopView& Top = Figure.Top;
    //: The heading of the tactile picture's rings of equal height, the bell seen from above.
    Top.Heading = QCoreApplication::translate("TactileExport", "Top view");
    Top.Columns = N;
    Top.Rows = N;
    Top.Peak = {double(Middle), double(Middle)};
    for (const TRingHeight& Ring : RingHeights) {
        const double Radius = BellContourRadius(A, Ring.Height);
        if (std::isnan(Radius))
            continue;
        //: A row of the tactile picture's key: the line style of the ring at height %1.
        Top.Rings.push_back({Radius, Ring.Style,
                             QCoreApplication::translate("TactileExport", "height %1")
                                 .arg(Locale.toString(Ring.Height))});
    }
    //: A row of the tactile picture's key: the thin line around the grid, seen from above.
    Top.OutlineKeyText = QCoreApplication::translate("TactileExport", "edge of the grid");
    return Figure;
}

TError WriteTactile(QIODevice& Device, TFileFormat Format, const TTactileChoice& Choice)
{
    const QString Name = Choice.Table.isEmpty() ? BrailleTableFor(QLocale()) : Choice.Table;
    const std::optional<TBrailleTable> Table = TBrailleTable::Open(Name);
    if (!Table)
        return {TError::TKind::Limit,
                QCoreApplication::translate("TactileExport", "There is no braille table %1.")
                    .arg(Name)};
    const TAxisSettings& Axis = StoredChart().Settings.LeftAxis;
    const TTactileLayout Layout =
        LayOutTactilePage(TactileFigure(Choice, Axis.Minimum, Axis.Maximum), *Table, Choice.Paper);
    if (Layout.Error)
        return Layout.Error;
    return WriteTactilePage(Device, Format, Layout.Page);
}

TError SaveTactile(const QString& FileName, const TTactileChoice& Choice)
{
    const std::optional<TFileFormat> Format = FormatOfFile(FileName, TOutputKind::Tactile);
    if (!Format)
        return {TError::TKind::Limit,
                //: %1 lists the tactile picture's formats, as in "PDF (.pdf) or SVG (.svg)".
                QCoreApplication::translate("TactileExport", "A tactile picture is written as %1.")
                    .arg(FormatList(FormatsOf(TOutputKind::Tactile), TListItem::TitleAndSuffix,
                                    TListWords::Or))};
    return WriteWholeFile(FileName,
                          [&](QIODevice& Device) { return WriteTactile(Device, *Format, Choice); });
}
