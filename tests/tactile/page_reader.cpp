// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_reader.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

#include <GfxState.h>
#include <GlobalParams.h>
#include <OutputDev.h>
#include <PDFDoc.h>
#include <goo/GooString.h>

#include <cmath>
#include <memory>

namespace {

// Reads a drawn page, SVG or PDF, back into one kind of record, a TReadPage of strokes, fills,
// texts and size, so that either format can be examined the same way. ReadSvgPage walks the XML
// and fills the record itself, keeping the SVG's own units. ReadPdfPage has poppler replay the
// page into a TRecorder, which appends to the caller's record in millimetres. Each list keeps the
// order of drawing, and joining PDF characters into texts depends on that order. What goes wrong
// is told in the record's Error, which callers must look at before trusting the lists.
constexpr double PointsPerMillimetre = 72 / 25.4;

// Curves become short straight segments, with one polygon for each subpath, so lifting the pen
// never shows up as a line.
std::vector<QPolygonF> Flattened(const QPainterPath& Path)
{
    std::vector<QPolygonF> Lines;
    for (const QPolygonF& Line : Path.toSubpathPolygons())
        Lines.push_back(Line);
    return Lines;
}

// A missing attribute reads as an empty text and so as 0, with Ok, if given, set to false.
double Attribute(const QXmlStreamAttributes& Attributes, const char* Name, bool* Ok = nullptr)
{
    return Attributes.value(QLatin1String(Name)).toDouble(Ok);
}

// What a stroke's attributes in our SVG say.
void ReadStrokeStyle(const QXmlStreamAttributes& Attributes, TReadStroke& Stroke)
{
    Stroke.Width = Attribute(Attributes, "stroke-width");
    Stroke.Color = QColor(Attributes.value(QLatin1String("stroke")).toString());
    Stroke.RoundCaps = Attributes.value(QLatin1String("stroke-linecap")) == QLatin1String("round");
    // Lengths are split at spaces only: "5 2.5" gives 5 and 2.5. Without the attribute Dashes
    // stays empty, which stands for a solid line.
    const QString Dashes = Attributes.value(QLatin1String("stroke-dasharray")).toString();
    for (const QString& Length : Dashes.split(u' ', Qt::SkipEmptyParts))
        Stroke.Dashes.push_back(Length.toDouble());
}

// Poppler's drawing, recorded. Coordinates come in the device space of a page shown at 25.4
// dots an inch, top down: millimetres.
class TRecorder final : public OutputDev {
public:
    explicit TRecorder(TReadPage& Page) : m_page(Page) {}

    bool upsideDown() override { return true; }
    // Makes poppler hand over text through drawChar, one character at a time, instead of as whole
    // strings.
    bool useDrawChar() override { return true; }
    // Type 3 glyphs are not run as little drawings, so their shapes do not turn up among the
    // fills.
    bool interpretType3Chars() override { return false; }

    void stroke(GfxState* State) override
    {
        TReadStroke Stroke;
        Stroke.Path = PathOf(State);
        Stroke.Centrelines = Flattened(Stroke.Path);
        Stroke.Width = State->getTransformedLineWidth();
        double Start = 0;
        // Dash lengths come in user space, unlike the width above. The root of the area scale is
        // the length scale: on an unscaled page 25.4 / 72 = 0.353, so a dash of 10 points is
        // recorded as 3.53. The determinant is negative where the y axis is flipped, hence the
        // absolute value.
        const double Scale = std::sqrt(std::abs(Determinant(State)));
        for (const double Length : State->getLineDash(&Start))
            Stroke.Dashes.push_back(Length * Scale);
        // PDF's line cap 1 is the round one.
        Stroke.RoundCaps = State->getLineCap() == 1;
        GfxRGB Rgb;
        State->getStrokeRGB(&Rgb);
        Stroke.Color = ColorOf(Rgb);
        m_page.Strokes.push_back(std::move(Stroke));
    }
    void fill(GfxState* State) override { Fill(State); }
    void eoFill(GfxState* State) override { Fill(State); }

    void drawChar(GfxState* State, double X, double Y, double Dx, double Dy, double, double,
                  CharCode, int, const Unicode* Code, int Length) override
    {
        double Left = 0, Baseline = 0, Right = 0, Ignored = 0;
        State->transform(X, Y, &Left, &Baseline);
        State->transform(X + Dx, Y + Dy, &Right, &Ignored);
        const double Size = State->getTransformedFontSize();
        // An estimate from the font size, not the glyph's ink: with size 4 and the baseline at 50
        // it runs from 46.8 to 50.8. ReadSvgPage uses the same proportions.
        const QRectF Box(QPointF(Left, Baseline - 0.8 * Size),
                         QPointF(Right, Baseline + 0.2 * Size));
        GfxRGB Rgb;
        State->getFillRGB(&Rgb);
        QString Text;
        // One glyph can stand for several characters, as a ligature does, or for none; then Text
        // stays empty and only the box grows.
        for (int I = 0; I < Length; ++I)
            Text += QString::fromUcs4(reinterpret_cast<const char32_t*>(&Code[I]), 1);
        // DejaVu Sans draws a tab and a space with one glyph, which Qt's PDF maps back to the
        // tab: either is the space between two words.
        Text.replace(u'\t', u' ');
        // A character continues the text before it when it follows on the same baseline, kerned
        // closer or up to a space's width apart; a gap of a space's width without one drawn is
        // a space.
        if (!m_page.Texts.empty()) {
            // Only the latest text can be continued, so a character drawn after some other text
            // starts a new entry.
            TReadText& Last = m_page.Texts.back();
            const double Gap = Box.left() - Last.Box.right();
            // The bottoms depend on the size too, so a clearly different size on the same baseline
            // does not join. With size 4, gaps between -1.2 and 2.4 join, and those above 0.6 get
            // a space put in.
            if (std::abs(Last.Box.bottom() - Box.bottom()) < 0.01 && Gap > -0.3 * Size &&
                Gap < 0.6 * Size && Last.Color == ColorOf(Rgb)) {
                if (Gap > 0.15 * Size && !Text.startsWith(u' ') && !Last.Text.endsWith(u' '))
                    Last.Text += u' ';
                Last.Text += Text;
                Last.Box = Last.Box.united(Box);
                return;
            }
        }
        m_page.Texts.push_back({Text, Box, ColorOf(Rgb)});
    }

private:
    static double Determinant(GfxState* State)
    {
        const double* M = State->getCTM();
        // The page's own scale to millimetres is in the CTM already (25.4 dots an inch).
        return M[0] * M[3] - M[1] * M[2];
    }

    static QColor ColorOf(const GfxRGB& Rgb)
    {
        return QColor::fromRgbF(float(colToDbl(Rgb.r)), float(colToDbl(Rgb.g)),
                                float(colToDbl(Rgb.b)));
    }

    static QPainterPath PathOf(GfxState* State)
    {
        QPainterPath Path;
        const GfxPath* Source = State->getPath();
        for (int I = 0; I < Source->getNumSubpaths(); ++I) {
            const GfxSubpath* Sub = Source->getSubpath(I);
            // Moving the control points alone is enough: an affine map of a Bézier curve is the
            // curve of the mapped points.
            const auto At = [&](int J) {
                double X = 0, Y = 0;
                State->transform(Sub->getX(J), Sub->getY(J), &X, &Y);
                return QPointF(X, Y);
            };
            Path.moveTo(At(0));
            for (int J = 1; J < Sub->getNumPoints(); ++J) {
                // A curve takes three points from here: two controls and its end. The extra step
                // of 2 with the loop's own 1 passes them all; the bound keeps At(J + 2) inside the
                // subpath.
                if (Sub->getCurve(J) && J + 2 < Sub->getNumPoints()) {
                    Path.cubicTo(At(J), At(J + 1), At(J + 2));
                    J += 2;
                } else {
                    Path.lineTo(At(J));
                }
            }
            if (Sub->isClosed())
                Path.closeSubpath();
        }
        return Path;
    }

    // Only the bounding box is kept, so both fill rules give the same record. Subpaths filled in
    // one operation make a single entry, the box around them all.
    void Fill(GfxState* State)
    {
        GfxRGB Rgb;
        State->getFillRGB(&Rgb);
        m_page.Fills.push_back({PathOf(State).boundingRect(), ColorOf(Rgb)});
    }

    // Not owned: the page must outlive the recorder.
    TReadPage& m_page;
};

} // namespace

// Counts path elements, not corners: a polyline of 5 points gives 5, while each cubic curve counts
// 3, so a circle from addEllipse gives 1 + 4 * 3 = 13.
std::size_t TReadStroke::PointCount() const
{
    return std::size_t(Path.elementCount());
}

TReadPage ReadSvgPage(const QByteArray& Svg)
{
    TReadPage Page;
    QXmlStreamReader Reader(Svg);
    QColor GroupFill;
    while (!Reader.atEnd()) {
        // A parse error also ends the loop, since atEnd then turns true; what was read before it
        // stays in the page.
        if (Reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes A = Reader.attributes();
        const auto Name = Reader.name();
        if (Name == QLatin1String("svg")) {
            const QStringList Box =
                A.value(QLatin1String("viewBox")).toString().split(u' ', Qt::SkipEmptyParts);
            if (Box.size() == 4)
                Page.Size = {Box[2].toDouble(), Box[3].toDouble()};
        } else if (Name == QLatin1String("g")) {
            GroupFill = QColor(A.value(QLatin1String("fill")).toString());
        } else if (Name == QLatin1String("rect")) {
            Page.Fills.push_back({QRectF(Attribute(A, "x"), Attribute(A, "y"),
                                         Attribute(A, "width"), Attribute(A, "height")),
                                  QColor(A.value(QLatin1String("fill")).toString())});
        } else if (Name == QLatin1String("circle")) {
            const QPointF Centre(Attribute(A, "cx"), Attribute(A, "cy"));
            const double R = Attribute(A, "r");
            // A stroke attribute makes the circle an outline; without one it is a filled dot, in
            // its own fill or else its group's.
            if (A.hasAttribute(QLatin1String("stroke"))) {
                TReadStroke Stroke;
                Stroke.Path.addEllipse(Centre, R, R);
                Stroke.Centrelines = Flattened(Stroke.Path);
                ReadStrokeStyle(A, Stroke);
                Page.Strokes.push_back(std::move(Stroke));
            } else {
                const QColor Fill = A.hasAttribute(QLatin1String("fill"))
                                        ? QColor(A.value(QLatin1String("fill")).toString())
                                        : GroupFill;
                // The square around the dot: radius 0.72 at (10, 20) gives a side of 1.44 from
                // (9.28, 19.28).
                Page.Fills.push_back({QRectF(Centre - QPointF(R, R), QSizeF(2 * R, 2 * R)), Fill});
            }
        } else if (Name == QLatin1String("polyline")) {
            TReadStroke Stroke;
            const QStringList Points =
                A.value(QLatin1String("points")).toString().split(u' ', Qt::SkipEmptyParts);
            for (int I = 0; I < Points.size(); ++I) {
                const QStringList XY = Points[I].split(u',');
                const QPointF Point(XY.value(0).toDouble(), XY.value(1).toDouble());
                // The first point must be a move, or Qt would begin the line at (0, 0).
                if (I == 0)
                    Stroke.Path.moveTo(Point);
                else
                    Stroke.Path.lineTo(Point);
            }
            Stroke.Centrelines = Flattened(Stroke.Path);
            ReadStrokeStyle(A, Stroke);
            Page.Strokes.push_back(std::move(Stroke));
        } else if (Name == QLatin1String("text")) {
            const double Size = Attribute(A, "font-size");
            const QPointF At(Attribute(A, "x"), Attribute(A, "y"));
            const QColor Color(A.value(QLatin1String("fill")).toString());
            const bool End = A.value(QLatin1String("text-anchor")) == QLatin1String("end");
            // This moves the reader on to the closing tag. An element nested in the text raises a
            // reader error, which ends up in Error.
            const QString Text = Reader.readElementText();
            // About 0.6 of the size a character: DejaVu Sans's average advance.
            const double Width = 0.6 * Size * double(Text.size());
            // With the anchor at the end, x is the right edge: "11.97" in size 4 is taken as 12
            // wide, so x = 100 gives a box from 88 to 100.
            Page.Texts.push_back(
                {Text,
                 QRectF(QPointF(End ? At.x() - Width : At.x(), At.y() - 0.8 * Size),
                        QSizeF(Width, Size)),
                 Color});
        }
    }
    if (Reader.hasError())
        Page.Error = Reader.errorString();
    return Page;
}

TReadPage ReadPdfPage(const QString& FileName)
{
    // Poppler needs its global parameters before a document is opened; the static makes them once,
    // at the first call, and later calls leave them in place.
    static const bool Started = [] {
        globalParams = std::make_unique<GlobalParams>();
        return true;
    }();
    (void)Started;
    TReadPage Page;
    PDFDoc Document(std::make_unique<GooString>(QFile::encodeName(FileName).toStdString()));
    if (!Document.isOk()) {
        Page.Error =
            QStringLiteral("poppler cannot open the PDF (error %1)").arg(Document.getErrorCode());
        return Page;
    }
    // Only page 1 is replayed below, so further pages would otherwise go unnoticed.
    if (Document.getNumPages() != 1) {
        Page.Error = QStringLiteral("%1 pages").arg(Document.getNumPages());
        return Page;
    }
    Page.Size =
        QSizeF(Document.getPageMediaWidth(1), Document.getPageMediaHeight(1)) / PointsPerMillimetre;
    TRecorder Recorder(Page);
    // Rotation 0, then the media box used and no cropping, so that the coordinates match the size
    // taken from the media box above.
    Document.displayPage(&Recorder, 1, 25.4, 25.4, 0, true, false, false);
    return Page;
}
