// SPDX-License-Identifier: GPL-3.0-or-later
#include "braille_reader.h"

#include "tactile_page.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

using namespace BrailleSize;

// The writers keep a thousandth of a millimetre; PDF's curves a little less.
constexpr double Tolerance = 0.01;

// Dots of one label: at most a cell's height apart down, and at most one empty cell (a space)
// apart across: from the left column of one cell to the right column of the cell after next.
constexpr double MostApartDown = 2 * DotSpacing + Tolerance;
constexpr double MostApartAcross = 2 * CellPitch + DotSpacing + Tolerance;

struct TUnion {
    std::vector<std::size_t> Parent;
    explicit TUnion(std::size_t Count) : Parent(Count)
    {
        std::iota(Parent.begin(), Parent.end(), 0);
    }
    std::size_t Find(std::size_t I)
    {
        while (Parent[I] != I)
            I = Parent[I] = Parent[Parent[I]];
        return I;
    }
    void Join(std::size_t A, std::size_t B) { Parent[Find(A)] = Find(B); }
};

// Whether Offset is a whole number of Pitch plus one of Places, within the tolerance; the
// whole number into Index and the place into Place.
bool OnGrid(double Offset, double Pitch, std::initializer_list<double> Places, int& Index,
            int& Place)
{
    int P = 0;
    for (const double At : Places) {
        const double Steps = (Offset - At) / Pitch;
        const double Whole = std::round(Steps);
        if (Whole >= 0 && std::abs(Steps - Whole) * Pitch < Tolerance) {
            Index = int(Whole);
            Place = P;
            return true;
        }
        ++P;
    }
    return false;
}

// The row of a cell a dot Offset under the top row is in, 0 to 2; -1 for none.
int RowOf(double Offset)
{
    for (int Row = 0; Row < 3; ++Row)
        if (std::abs(Offset - Row * DotSpacing) < Tolerance)
            return Row;
    return -1;
}

} // namespace

QString TReadLabel::Unicode() const
{
    QString Text;
    for (const TBrailleCell Cell : Cells)
        Text += QChar(BrailleCharacter(Cell));
    return Text;
}

TReadBraille ReadBraille(const std::vector<TDot>& Dots)
{
    TReadBraille Read;
    for (const TDot& Dot : Dots)
        if (std::abs(Dot.Diameter - DotDiameter) > Tolerance)
            Read.Problem += QStringLiteral("a dot at (%1, %2) is %3 mm across; ")
                                .arg(Dot.Centre.x())
                                .arg(Dot.Centre.y())
                                .arg(Dot.Diameter);
    TUnion Groups(Dots.size());
    for (std::size_t I = 0; I < Dots.size(); ++I)
        for (std::size_t J = I + 1; J < Dots.size(); ++J) {
            const QPointF D = Dots[J].Centre - Dots[I].Centre;
            if (std::abs(D.y()) <= MostApartDown && std::abs(D.x()) <= MostApartAcross)
                Groups.Join(I, J);
        }
    std::vector<std::vector<std::size_t>> Members(Dots.size());
    for (std::size_t I = 0; I < Dots.size(); ++I)
        Members[Groups.Find(I)].push_back(I);

    for (const std::vector<std::size_t>& Group : Members) {
        if (Group.empty())
            continue;
        double Left = Dots[Group.front()].Centre.x(), Top = Dots[Group.front()].Centre.y();
        for (const std::size_t I : Group) {
            Left = std::min(Left, Dots[I].Centre.x());
            Top = std::min(Top, Dots[I].Centre.y());
        }
        // The cells' first column and top row: the leftmost dot is in a left column unless no
        // dot fits so, and the top dot in a top row (every label here has a dot there).
        TReadLabel Label;
        bool Placed = false;
        for (const double First : {Left, Left - DotSpacing}) {
            std::vector<TBrailleCell> Cells;
            bool Fits = true;
            for (const std::size_t I : Group) {
                int Cell = 0, Column = 0;
                const QPointF At = Dots[I].Centre;
                const int Row = RowOf(At.y() - Top);
                if (!OnGrid(At.x() - First, CellPitch, {0, DotSpacing}, Cell, Column) || Row < 0) {
                    Fits = false;
                    break;
                }
                if (Cells.size() <= std::size_t(Cell))
                    Cells.resize(std::size_t(Cell) + 1, 0);
                Cells[std::size_t(Cell)] |= TBrailleCell(1 << (Column * 3 + Row));
            }
            if (Fits) {
                Label.Cells = std::move(Cells);
                Label.Origin = {First, Top};
                Placed = true;
                break;
            }
        }
        if (!Placed) {
            Read.Problem += QStringLiteral("the dots near (%1, %2) sit on no cells' places; ")
                                .arg(Left)
                                .arg(Top);
            continue;
        }
        QRectF Ink;
        for (const std::size_t I : Group) {
            const double R = Dots[I].Diameter / 2;
            Ink = Ink.united(QRectF(Dots[I].Centre - QPointF(R, R), QSizeF(2 * R, 2 * R)));
        }
        Label.Ink = Ink;
        Read.Labels.push_back(std::move(Label));
    }
    std::sort(Read.Labels.begin(), Read.Labels.end(), [](const TReadLabel& A, const TReadLabel& B) {
        if (std::abs(A.Origin.y() - B.Origin.y()) > Tolerance)
            return A.Origin.y() < B.Origin.y();
        return A.Origin.x() < B.Origin.x();
    });
    return Read;
}
