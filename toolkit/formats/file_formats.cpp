// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_formats.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

bool OfKinds(const TFormatRow& Row, std::span<const TOutputKind> Kinds)
{
    return std::find(Kinds.begin(), Kinds.end(), Row.Kind) != Kinds.end();
}

bool HasSuffix(const TFormatRow& Row, QStringView Suffix)
{
    for (const char* Own : Row.Suffixes)
        if (Own && Suffix.compare(QLatin1String(Own), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Whether Row takes a picture of Width x Height pixels by its side and area limits.
bool Takes(const TFormatRow& Row, std::int64_t Width, std::int64_t Height)
{
    if (Row.MaxSide > 0 && (Width > Row.MaxSide || Height > Row.MaxSide))
        return false;
    if (!Row.Area)
        return true;
    const auto Counted = [&](std::int64_t Side) { return Side + (Side & 1) + Row.Area->Margin; };
    return Counted(Width) * Counted(Height) < Row.Area->Below;
}

QString ItemText(const TFormatRow& Row, TListItem Item)
{
    const QString Title = QString::fromLatin1(Row.Title);
    const QString Suffix = QLatin1Char('.') + QString::fromLatin1(Row.Suffixes[0]);
    switch (Item) {
    case TListItem::Name:
        return QString::fromLatin1(Row.Name);
    case TListItem::Title:
        return Title;
    case TListItem::Suffix:
        return Suffix;
    case TListItem::TitleAndSuffix:
        //: A format in a list of formats: its name, then the suffix of its files, as in
        //: "GIF (.gif)".
        return QCoreApplication::translate("TFileFormat", "%1 (%2)").arg(Title, Suffix);
    }
    return Title;
}

// The patterns that join the list's names: one for each name but the last, and one for the
// last.
struct TJoin {
    QString Between;
    QString Last;
};

TJoin JoinOf(TListWords Words)
{
    //: Joins the names of formats in a list, as in "GIF, WebP and MP4": %1 is the list so
    //: far, %2 the next name.
    const QString Comma = QCoreApplication::translate("TFileFormat", "%1, %2");
    switch (Words) {
    case TListWords::And:
        //: Joins the last name of a list of formats, as in "GIF, WebP and MP4".
        return {Comma, QCoreApplication::translate("TFileFormat", "%1 and %2")};
    case TListWords::Or:
        //: Joins the last name of a list of formats, as in "gif, webp or mp4".
        return {Comma, QCoreApplication::translate("TFileFormat", "%1 or %2")};
    case TListWords::Commas:
        return {Comma, Comma};
    case TListWords::AndBeforeNoun:
        //: Joins the names of formats in a list before the word for what they are, as in
        //: "PNG, SVG and PDF files": %1 is the list so far, %2 the next name.
        return {QCoreApplication::translate("TFileFormat", "%1, %2", "before a noun"),
                //: Joins the last name of a list of formats before the word for what they
                //: are, as in "MP4 and WebM videos".
                QCoreApplication::translate("TFileFormat", "%1 and %2", "before a noun")};
    case TListWords::OrBeforeNoun:
        return {QCoreApplication::translate("TFileFormat", "%1, %2", "before a noun"),
                //: Joins the last name of a list of formats before the word for what they
                //: are, as in "a .mp4 or .webm video".
                QCoreApplication::translate("TFileFormat", "%1 or %2", "before a noun")};
    }
    return {Comma, Comma};
}

} // namespace

int LargestSquareSide(const TFormatRow& Row)
{
    int Side = Row.MaxSide > 0 ? Row.MaxSide : std::numeric_limits<int>::max();
    if (Row.Area) {
        // Down from the side whose even square reaches the area, in steps of two, since an odd
        // side counts as the even one above it.
        Side -= Side & 1;
        while (Side > 0 && !Takes(Row, Side, Side))
            Side -= 2;
    }
    return Side;
}

int TallestSide(const TFormatRow& Row, int Width)
{
    int Height = Row.MaxSide > 0 ? Row.MaxSide : std::numeric_limits<int>::max();
    if (Row.Area) {
        Height -= Height & 1;
        while (Height > 0 && !Takes(Row, Width, Height))
            Height -= 2;
    }
    return Takes(Row, Width, Height) ? Height : 0;
}

std::vector<TFileFormat> FormatsOf(TOutputKind Kind)
{
    return FormatsWhere([Kind](const TFormatRow& Row) { return Row.Kind == Kind; });
}

std::vector<TFileFormat> FormatsOf(TOutputKind Kind, bool KeepTransparency)
{
    return FormatsWhere([Kind, KeepTransparency](const TFormatRow& Row) {
        return Row.Kind == Kind && (Row.Transparency != TTransparency::None) == KeepTransparency;
    });
}

std::vector<TFileFormat> FormatsOf(std::span<const TOutputKind> Kinds)
{
    return FormatsWhere([Kinds](const TFormatRow& Row) { return OfKinds(Row, Kinds); });
}

std::optional<TFileFormat> FormatNamed(QStringView Name, std::span<const TOutputKind> Kinds)
{
    for (const TFormatRow& Row : FormatRows)
        if (OfKinds(Row, Kinds) && Name.compare(QLatin1String(Row.Name), Qt::CaseInsensitive) == 0)
            return Row.Format;
    return std::nullopt;
}

std::optional<TFileFormat> FormatWithSuffix(QStringView Suffix, TOutputKind Kind)
{
    for (const TFormatRow& Row : FormatRows)
        if (Row.Kind == Kind && HasSuffix(Row, Suffix))
            return Row.Format;
    return std::nullopt;
}

std::optional<TFileFormat> FormatOfFile(const QString& FileName, TOutputKind Kind)
{
    return FormatWithSuffix(QFileInfo(FileName).suffix(), Kind);
}

std::optional<TFileFormat> FormatOfFile(const QString& FileName, std::span<const TOutputKind> Kinds)
{
    const QString Suffix = QFileInfo(FileName).suffix();
    for (const TFormatRow& Row : FormatRows)
        if (OfKinds(Row, Kinds) && HasSuffix(Row, Suffix))
            return Row.Format;
    return std::nullopt;
}

QString SuffixOf(TFileFormat Format)
{
    return QString::fromLatin1(FormatRow(Format).Suffixes[0]);
}

QString FilterOf(TFileFormat Format)
{
    const char* Filter = FormatRow(Format).Filter;
    return Filter ? QCoreApplication::translate("TFileFormat", Filter) : QString();
}

QString FormatList(const std::vector<TFileFormat>& Formats, TListItem Item, TListWords Words)
{
    if (Formats.empty())
        return {};
    const TJoin Join = JoinOf(Words);
    QString List = ItemText(FormatRow(Formats.front()), Item);
    for (std::size_t I = 1; I < Formats.size(); ++I)
        List = (I + 1 < Formats.size() ? Join.Between : Join.Last)
                   .arg(List, ItemText(FormatRow(Formats[I]), Item));
    return List;
}
