// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_colours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The viridis map's 256 colours as sRGB words (0xRRGGBB), each channel rounded to 8 bits: the
// table matplotlib publishes (_viridis_data in matplotlib/_cm_listed.py, from the mpl-colormaps
// of Nathaniel Smith and Stefan van der Walt, released under CC0 1.0), as Debian 12's
// python3-matplotlib 3.6.3 ships it.
constexpr std::array<std::uint32_t, ViridisSize> Viridis = {
    0x440154, 0x440256, 0x450457, 0x450559, 0x46075A, 0x46085C, 0x460A5D, 0x460B5E, 0x470D60,
    0x470E61, 0x471063, 0x471164, 0x471365, 0x481467, 0x481668, 0x481769, 0x48186A, 0x481A6C,
    0x481B6D, 0x481C6E, 0x481D6F, 0x481F70, 0x482071, 0x482173, 0x482374, 0x482475, 0x482576,
    0x482677, 0x482878, 0x482979, 0x472A7A, 0x472C7A, 0x472D7B, 0x472E7C, 0x472F7D, 0x46307E,
    0x46327E, 0x46337F, 0x463480, 0x453581, 0x453781, 0x453882, 0x443983, 0x443A83, 0x443B84,
    0x433D84, 0x433E85, 0x423F85, 0x424086, 0x424186, 0x414287, 0x414487, 0x404588, 0x404688,
    0x3F4788, 0x3F4889, 0x3E4989, 0x3E4A89, 0x3E4C8A, 0x3D4D8A, 0x3D4E8A, 0x3C4F8A, 0x3C508B,
    0x3B518B, 0x3B528B, 0x3A538B, 0x3A548C, 0x39558C, 0x39568C, 0x38588C, 0x38598C, 0x375A8C,
    0x375B8D, 0x365C8D, 0x365D8D, 0x355E8D, 0x355F8D, 0x34608D, 0x34618D, 0x33628D, 0x33638D,
    0x32648E, 0x32658E, 0x31668E, 0x31678E, 0x31688E, 0x30698E, 0x306A8E, 0x2F6B8E, 0x2F6C8E,
    0x2E6D8E, 0x2E6E8E, 0x2E6F8E, 0x2D708E, 0x2D718E, 0x2C718E, 0x2C728E, 0x2C738E, 0x2B748E,
    0x2B758E, 0x2A768E, 0x2A778E, 0x2A788E, 0x29798E, 0x297A8E, 0x297B8E, 0x287C8E, 0x287D8E,
    0x277E8E, 0x277F8E, 0x27808E, 0x26818E, 0x26828E, 0x26828E, 0x25838E, 0x25848E, 0x25858E,
    0x24868E, 0x24878E, 0x23888E, 0x23898E, 0x238A8D, 0x228B8D, 0x228C8D, 0x228D8D, 0x218E8D,
    0x218F8D, 0x21908D, 0x21918C, 0x20928C, 0x20928C, 0x20938C, 0x1F948C, 0x1F958B, 0x1F968B,
    0x1F978B, 0x1F988B, 0x1F998A, 0x1F9A8A, 0x1E9B8A, 0x1E9C89, 0x1E9D89, 0x1F9E89, 0x1F9F88,
    0x1FA088, 0x1FA188, 0x1FA187, 0x1FA287, 0x20A386, 0x20A486, 0x21A585, 0x21A685, 0x22A785,
    0x22A884, 0x23A983, 0x24AA83, 0x25AB82, 0x25AC82, 0x26AD81, 0x27AD81, 0x28AE80, 0x29AF7F,
    0x2AB07F, 0x2CB17E, 0x2DB27D, 0x2EB37C, 0x2FB47C, 0x31B57B, 0x32B67A, 0x34B679, 0x35B779,
    0x37B878, 0x38B977, 0x3ABA76, 0x3BBB75, 0x3DBC74, 0x3FBC73, 0x40BD72, 0x42BE71, 0x44BF70,
    0x46C06F, 0x48C16E, 0x4AC16D, 0x4CC26C, 0x4EC36B, 0x50C46A, 0x52C569, 0x54C568, 0x56C667,
    0x58C765, 0x5AC864, 0x5CC863, 0x5EC962, 0x60CA60, 0x63CB5F, 0x65CB5E, 0x67CC5C, 0x69CD5B,
    0x6CCD5A, 0x6ECE58, 0x70CF57, 0x73D056, 0x75D054, 0x77D153, 0x7AD151, 0x7CD250, 0x7FD34E,
    0x81D34D, 0x84D44B, 0x86D549, 0x89D548, 0x8BD646, 0x8ED645, 0x90D743, 0x93D741, 0x95D840,
    0x98D83E, 0x9BD93C, 0x9DD93B, 0xA0DA39, 0xA2DA37, 0xA5DB36, 0xA8DB34, 0xAADC32, 0xADDC30,
    0xB0DD2F, 0xB2DD2D, 0xB5DE2B, 0xB8DE29, 0xBADE28, 0xBDDF26, 0xC0DF25, 0xC2DF23, 0xC5E021,
    0xC8E020, 0xCAE11F, 0xCDE11D, 0xD0E11C, 0xD2E21B, 0xD5E21A, 0xD8E219, 0xDAE319, 0xDDE318,
    0xDFE318, 0xE2E418, 0xE5E419, 0xE7E419, 0xEAE51A, 0xECE51B, 0xEFE51C, 0xF1E51D, 0xF4E61E,
    0xF6E620, 0xF8E621, 0xFBE723, 0xFDE725,
};

// sRGB's 8-bit channel values made linear, as WCAG 2's relative luminance takes them: a
// table, so a luminance is three look-ups and the contrast searches below stay cheap.
const std::array<double, 256>& LinearChannels()
{
    static const std::array<double, 256> Table = [] {
        std::array<double, 256> T{};
        for (std::size_t I = 0; I < T.size(); ++I) {
            const double C = double(I) / 255.0;
            // The sRGB standard's threshold; WCAG 2.0's 0.03928 differs from it in no 8-bit
            // value's result.
            T[I] = C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
        }
        return T;
    }();
    return Table;
}

double LeastRatio(const QColor& Colour, std::span<const QColor> Against)
{
    double Least = INFINITY;
    for (const QColor& Other : Against)
        Least = std::min(Least, ContrastRatio(Colour, Other));
    return Least;
}

QColor WithAlpha(QColor Colour, int Alpha)
{
    Colour.setAlpha(Alpha);
    return Colour;
}

// A palette of the roles the chart draws with: its window, text, buttons, base, shades and
// highlight.
QPalette MadePalette(const QColor& Window, const QColor& Text, const QColor& Base,
                     const QColor& Light, const QColor& Mid, const QColor& Dark,
                     const QColor& Shadow, const QColor& Highlight)
{
    QPalette P;
    for (const QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive}) {
        P.setColor(Group, QPalette::Window, Window);
        P.setColor(Group, QPalette::WindowText, Text);
        P.setColor(Group, QPalette::Button, Window);
        P.setColor(Group, QPalette::ButtonText, Text);
        P.setColor(Group, QPalette::Base, Base);
        P.setColor(Group, QPalette::AlternateBase, Window);
        P.setColor(Group, QPalette::Text, Text);
        P.setColor(Group, QPalette::BrightText, Qt::white);
        P.setColor(Group, QPalette::Light, Light);
        P.setColor(Group, QPalette::Midlight, Mid.lighter(110));
        P.setColor(Group, QPalette::Mid, Mid);
        P.setColor(Group, QPalette::Dark, Dark);
        P.setColor(Group, QPalette::Shadow, Shadow);
        P.setColor(Group, QPalette::Highlight, Highlight);
        P.setColor(Group, QPalette::HighlightedText, Qt::white);
        P.setColor(Group, QPalette::ToolTipBase, Base);
        P.setColor(Group, QPalette::ToolTipText, Text);
        P.setColor(Group, QPalette::PlaceholderText, WithAlpha(Text, 128));
    }
    P.setColor(QPalette::Disabled, QPalette::Window, Window);
    P.setColor(QPalette::Disabled, QPalette::WindowText, Mid);
    P.setColor(QPalette::Disabled, QPalette::Text, Mid);
    P.setColor(QPalette::Disabled, QPalette::ButtonText, Mid);
    return P;
}

} // namespace

double RelativeLuminance(const QColor& Colour)
{
    const QRgb Rgb = Colour.rgb();
    const std::array<double, 256>& Linear = LinearChannels();
    return 0.2126 * Linear[std::size_t(qRed(Rgb))] + 0.7152 * Linear[std::size_t(qGreen(Rgb))] +
           0.0722 * Linear[std::size_t(qBlue(Rgb))];
}

double ContrastRatio(const QColor& A, const QColor& B)
{
    const double LA = RelativeLuminance(A), LB = RelativeLuminance(B);
    return (std::max(LA, LB) + 0.05) / (std::min(LA, LB) + 0.05);
}

QColor WithContrast(const QColor& Colour, std::span<const QColor> Against, double Ratio,
                    TLightness Way)
{
    if (LeastRatio(Colour, Against) >= Ratio)
        return Colour;
    float Hue = 0, Saturation = 0, Lightness = 0;
    Colour.getHslF(&Hue, &Saturation, &Lightness);
    // Steps of 1/256 of the lightness, the finest an 8-bit channel shows: the first that
    // reaches the ratio, out from the colour's own in the ways allowed, is the nearest.
    constexpr int Steps = 256;
    for (int Step = 1; Step <= Steps; ++Step) {
        const float Change = float(Step) / Steps;
        for (const float Sign : {1.0f, -1.0f}) {
            if ((Sign > 0 && Way == TLightness::Darker) || (Sign < 0 && Way == TLightness::Lighter))
                continue;
            const float To = Lightness + Sign * Change;
            if (To < 0 || To > 1)
                continue;
            const QColor Moved = QColor::fromHslF(Hue, Saturation, To);
            if (LeastRatio(Moved, Against) >= Ratio)
                return Moved;
        }
    }
    const QColor White(Qt::white), Black(Qt::black);
    return LeastRatio(White, Against) >= LeastRatio(Black, Against) ? White : Black;
}

bool IsDarkPalette(const QPalette& Palette)
{
    return RelativeLuminance(Palette.color(QPalette::Window)) <
           RelativeLuminance(Palette.color(QPalette::WindowText));
}

QPalette LightPalette()
{
    // Qt's Fusion palette: the one the program shows where no platform theme gives another.
    const QColor Window(239, 239, 239);
    const QColor Dark = Window.darker(150);
    return MadePalette(Window, Qt::black, Qt::white, Window.lighter(150), Window.darker(130), Dark,
                       Dark.darker(135), QColor(48, 140, 198));
}

QPalette DarkPalette()
{
    // The grey of dark desktop themes, its shades darker still, and a blue highlight.
    const QColor Window(53, 53, 53);
    return MadePalette(Window, QColor(238, 238, 236), QColor(45, 45, 45), Window.lighter(150),
                       QColor(40, 40, 40), QColor(27, 27, 27), Qt::black, QColor(21, 83, 158));
}

QColor ViridisColour(int Index)
{
    return QColor::fromRgb(Viridis[std::size_t(std::clamp(Index, 0, ViridisSize - 1))]);
}

int ViridisIndex(double T)
{
    if (!(T > 0))
        return 0;
    return std::min(ViridisSize - 1, int(T * (ViridisSize - 1) + 0.5));
}

QColor BandFill(TColor Color)
{
    return ToQColor(Color);
}

QColor BandStroke(TColor Color)
{
    return ToQColor(Color).darker(135);
}

namespace {

// The face and line of Seed as stored (the line a shade darker), with the line moved in
// lightness, where it lacks the contrast, until it stands out from everything in Behind. A
// face then keeps between the background and its line: on a dark background the line gets
// lighter and the face takes the darker shade.
TLineColours ShadedLine(const QColor& Seed, std::span<const QColor> Behind)
{
    const QColor Stored = Seed.darker(135);
    if (LeastRatio(Stored, Behind) >= GraphicsContrast)
        return {Seed, Stored};
    // Behind a light back wall on a dark background, say, no colour has 4.5:1 to both; 3:1
    // then.
    QColor Stroke = WithContrast(Stored, Behind, MovedLineContrast);
    if (LeastRatio(Stroke, Behind) < MovedLineContrast)
        Stroke = WithContrast(Stored, Behind, GraphicsContrast);
    const double Ground = RelativeLuminance(Behind.front());
    const double Face = RelativeLuminance(Seed), Line = RelativeLuminance(Stroke);
    const bool FaceBetween = (Face - Ground) * (Line - Face) > 0;
    return {FaceBetween ? Seed : Stored, Stroke};
}

} // namespace

TLineColours TSceneColours::Line(TColor Seed) const
{
    if (Look == TColourLook::HighContrast)
        return {Background, Text};
    return ShadedLine(ToQColor(Seed), m_behind);
}

TMarkColours TSceneColours::Mark(const TLineColours& Under) const
{
    // The halo is black or white, the one that stands out more from the background first; the
    // ring, of the highlight's hue, stands out from the halo and from the line through the
    // point. The face beside the line and the background must meet one of the two: where the
    // first halo leaves the ring standing out from neither, the other is taken.
    const QColor Black(Qt::black), White(Qt::white);
    const bool BlackFirst = ContrastRatio(Black, Background) >= ContrastRatio(White, Background);
    const auto StandsOut = [](const TMarkColours& Mark, const QColor& Behind) {
        return std::max(ContrastRatio(Mark.Ring, Behind), ContrastRatio(Mark.Halo, Behind)) >=
               GraphicsContrast;
    };
    TMarkColours First;
    for (const QColor& Halo : {BlackFirst ? Black : White, BlackFirst ? White : Black}) {
        const QColor Against[] = {Halo, Under.Stroke};
        const TMarkColours Mark{WithContrast(Highlight, Against), Halo};
        if (!First.Ring.isValid())
            First = Mark;
        if (LeastRatio(Mark.Ring, Against) >= GraphicsContrast && StandsOut(Mark, Background) &&
            StandsOut(Mark, Under.Fill))
            return Mark;
    }
    return First;
}

TSceneColours ChooseColours(const QPalette& Palette, bool HighContrast,
                            const TChartSettings& Settings)
{
    TSceneColours C;
    C.Look = Settings.Colours == TColourLook::Series && HighContrast ? TColourLook::HighContrast
                                                                     : Settings.Colours;
    if (C.Look == TColourLook::HighContrast) {
        // Ink on the ground, nothing between: the palette decides only which way round.
        const bool Dark = IsDarkPalette(Palette);
        const QColor Ground = Dark ? Qt::black : Qt::white;
        const QColor Ink = Dark ? Qt::white : Qt::black;
        C.Background = Ground;
        C.Text = C.Axis = C.WallEdge = C.LegendEdge = Ink;
        C.SideWall = C.Floor = C.LegendFill = Ground;
        C.BackWall = Settings.BackWallClear ? QColor() : Ground;
        C.Grid = WithAlpha(Ink, 110);
        C.LegendShadow = QColor(Qt::transparent);
        C.LineWidth = 2;
    } else {
        C.Background = Palette.color(QPalette::Window);
        C.Text = C.Axis = Palette.color(QPalette::WindowText);
        C.WallEdge = C.LegendEdge = Palette.color(QPalette::Dark);
        C.SideWall = Palette.color(QPalette::Button).darker(104);
        C.Floor = C.SideWall.darker(106);
        C.BackWall = Settings.BackWallClear ? QColor() : Settings.BackWallColor;
        C.Grid = WithAlpha(Palette.color(QPalette::Mid), 110);
        C.LegendFill = Palette.color(QPalette::Base);
        C.LegendShadow = WithAlpha(Palette.color(QPalette::Shadow), 70);
    }
    C.Highlight = Palette.color(QPalette::Highlight);
    const QColor Ground[] = {C.Background};
    C.Focus = WithContrast(C.Highlight, Ground);
    // The background first: the shading of a line's face is reckoned from it.
    C.m_behind = {C.Background, C.SideWall, C.Floor};
    if (C.BackWall.isValid())
        C.m_behind.push_back(C.BackWall);
    if (C.Look == TColourLook::Height) {
        C.m_heights.reserve(ViridisSize);
        for (int I = 0; I < ViridisSize; ++I)
            C.m_heights.push_back(ShadedLine(ViridisColour(I), C.m_behind));
    }
    return C;
}
