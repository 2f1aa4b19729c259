/*
 * Answers assistive technology's text queries from the chart's current state. text() prefers what
 * the base class or the owner supplies and falls back to the title, to DescribeSeries or to the
 * tooltip. DescribeSeries then builds one English sentence from the series' counts and highest
 * finite value, formatting numbers in the chart's locale.
 */
#include "chart_accessible.h"

#include "accessible_attach.h"
#include "chart_scene.h"
#include "tchart.h"

#include <QLocale>

namespace {

// "1 line", "20 lines": Count in Locale with the noun that fits it.
QString Counted(const QLocale& Locale, qint64 Count, const char* One, const char* Many)
{
    return QStringLiteral("%1 %2").arg(Locale.toString(Count),
                                       QLatin1StringView(Count == 1 ? One : Many));
}

} // namespace

TChartAccessible::TChartAccessible(TChart& Chart) : QAccessibleWidget(&Chart, QAccessible::Chart) {}

void TChartAccessible::Attach(TChart& Chart)
{
    AttachAccessible<TChart, TChartAccessible>(Chart);
}

QString TChartAccessible::text(QAccessible::Text Type) const
{
    switch (Type) {
    case QAccessible::Name:
        if (const QString Name = QAccessibleWidget::text(Type); !Name.isEmpty())
            return Name;
        return Chart().TitleText();
    case QAccessible::Description:
        // Not the tooltip, which says how to turn the view: that is the help text.
        if (!widget()->accessibleDescription().isEmpty())
            return widget()->accessibleDescription();
        return DescribeSeries(Chart());
    case QAccessible::Help:
        if (const QString Help = QAccessibleWidget::text(Type); !Help.isEmpty())
            return Help;
        return widget()->toolTip();
    default:
        return QAccessibleWidget::text(Type);
    }
}

const TChart& TChartAccessible::Chart() const
{
    // The cast holds because the constructor accepts only a TChart.
    return *static_cast<const TChart*>(widget());
}

QString DescribeSeries(const TChart& Chart)
{
    const TChartSeriesList& List = Chart.SeriesList();
    // Returning here also keeps the List[0] reads below within range.
    if (List.Count() == 0)
        return QStringLiteral("No lines drawn.");
    const QLocale Locale = Chart.locale();
    qint64 Points = 0;
    bool SameCount = true;
    for (int I = 0; I < List.Count(); ++I) {
        Points += List[I]->Count();
        // One count differing from the first series' clears the flag for good.
        SameCount = SameCount && List[I]->Count() == List[0]->Count();
    }
    QString Text = Counted(Locale, List.Count(), "line", "lines");
    if (Points == 0)
        return Text + QStringLiteral(" without points.");
    // Two series of 20 points give "2 lines of 20 points each"; 20 and 5 give "2 lines with 25
    // points in all". A single series always matches itself, so it takes the first form without
    // "each".
    if (SameCount)
        Text += QStringLiteral(" of ") + Counted(Locale, List[0]->Count(), "point", "points") +
                (List.Count() > 1 ? QStringLiteral(" each") : QString());
    else
        Text += QStringLiteral(" with ") + Counted(Locale, Points, "point", "points") +
                QStringLiteral(" in all");
    // Values that are not finite are not drawn, so they are not the highest either.
    if (const TDataSummary Summary = SummarizeData(List); Summary.HasValues)
        Text += QStringLiteral(", highest value ") + Locale.toString(Summary.MaximumY, 'g', 4);
    return Text + u'.';
}
