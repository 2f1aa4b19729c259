// SPDX-License-Identifier: GPL-3.0-or-later
// The colours the chart is drawn in, chosen so that what matters stands out: WCAG 2's relative
// luminance and contrast ratio, a colour moved in lightness until it has a ratio against
// others, dark and light palettes for a desktop whose wish Qt's palette does not follow, the
// viridis map, and the colours of each look (TColourLook) on a palette.
#pragma once

#include "chart_settings.h"
#include "tcolor.h"

#include <QColor>
#include <QPalette>

#include <array>
#include <span>
#include <vector>

// WCAG 2's relative luminance of a colour's sRGB value, from 0 (black) to 1 (white). Alpha is
// ignored: the colours it is asked about are opaque.
[[nodiscard]] double RelativeLuminance(const QColor& Colour);
// WCAG 2's contrast ratio of two colours, the lighter's luminance plus 0.05 over the darker's:
// from 1 (the same) to 21 (black and white), whichever order they come in.
[[nodiscard]] double ContrastRatio(const QColor& A, const QColor& B);

// What graphics need against what lies behind them to be seen: WCAG 1.4.11's 3:1.
inline constexpr double GraphicsContrast = 3.0;
// What a line whose colour had to be moved is given: a hair line's edge pixels blend with what
// lies behind it, and with more than the least ratio its pixels, not only its colour, keep
// 3:1 (WCAG's 4.5:1 of text).
inline constexpr double MovedLineContrast = 4.5;

// Which way WithContrast may move a colour.
enum class TLightness { Either, Lighter, Darker };

// Colour when it has Ratio against every colour of Against; else the colour of its hue and
// saturation whose lightness is nearest its own and has (moving only Way, if not Either). Where
// no lightness has it against all of them, the one of white and black with the higher least
// ratio.
[[nodiscard]] QColor WithContrast(const QColor& Colour, std::span<const QColor> Against,
                                  double Ratio = GraphicsContrast,
                                  TLightness Way = TLightness::Either);

// Whether Palette is a dark one: its window darker than its text.
[[nodiscard]] bool IsDarkPalette(const QPalette& Palette);
// The palettes the chart takes when the desktop asks for a dark or a light scheme and Qt's
// palette is the other one: Qt's own light palette, and a dark one of the same roles.
[[nodiscard]] QPalette LightPalette();
[[nodiscard]] QPalette DarkPalette();

// The viridis map, from dark purple (0) through blue and green to yellow (1): colour-blind
// safe, its lightness rising evenly, so it reads in grey too.
inline constexpr int ViridisSize = 256;
[[nodiscard]] QColor ViridisColour(int Index);
// The map's colour at T, 0 to 1 (clamped; NaN is 0).
[[nodiscard]] int ViridisIndex(double T);

// The colours a band of Color gets as stored: its face in the colour, its line darker.
[[nodiscard]] QColor BandFill(TColor Color);
[[nodiscard]] QColor BandStroke(TColor Color);

// How a series' band is painted: its face and its line.
struct TLineColours {
    QColor Fill;
    QColor Stroke;

    friend bool operator==(const TLineColours&, const TLineColours&) = default;
};

// The data cursor's mark: a ring on a wider halo, which shows on either side of it. The ring
// stands out from the halo and from the line it marks; the face beside the line and the
// background stand out from the halo or the ring.
struct TMarkColours {
    QColor Ring;
    QColor Halo;
};

// The colours one look draws the chart in on one palette, and the lines' width.
struct TSceneColours {
    QColor Background;
    QColor Text;
    QColor Axis;
    QColor WallEdge;
    QColor SideWall;
    QColor Floor;
    QColor BackWall; // invalid: the back wall is not filled
    QColor Grid;
    QColor LegendFill;
    QColor LegendEdge;
    QColor LegendShadow;
    // The focus mark along the chart's edge, and the palette's highlight the cursor's mark
    // starts from.
    QColor Focus;
    QColor Highlight;
    double LineWidth = 1; // in the chart's pixels
    TColourLook Look = TColourLook::Series;

    // The colours of a series drawn in Seed.
    [[nodiscard]] TLineColours Line(TColor Seed) const;
    // The colours of the lines at map entry Index, for the look by height.
    [[nodiscard]] const TLineColours& AtHeight(int Index) const
    {
        return m_heights[std::size_t(Index)];
    }
    // The data cursor's mark on a line painted in Under.
    [[nodiscard]] TMarkColours Mark(const TLineColours& Under) const;
    // What the lines lie over: the background and the walls that are filled.
    [[nodiscard]] std::span<const QColor> Behind() const { return m_behind; }

private:
    friend TSceneColours ChooseColours(const QPalette&, bool, const TChartSettings&);
    std::vector<QColor> m_behind;
    std::vector<TLineColours> m_heights; // ViridisSize entries in the look by height
};

// The colours of Settings' look on Palette; HighContrast: the desktop asks for high contrast,
// which turns the series' own colours into the high-contrast look.
[[nodiscard]] TSceneColours ChooseColours(const QPalette& Palette, bool HighContrast,
                                          const TChartSettings& Settings);
