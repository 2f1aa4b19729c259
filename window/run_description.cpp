#include "run_description.h"

#include "chart_accessible.h"
#include "tchart.h"

#include <QLocale>

QString RunDescription(const TChart& Chart, std::int32_t Size, std::int32_t Frame, bool Failed)
{
    const QLocale Locale = Chart.locale();
    return QStringLiteral("Size %1, frame %2%3 %4")
        .arg(Locale.toString(Size), Locale.toString(Frame),
             Failed ? QStringLiteral(": the run stopped with an error.") : QStringLiteral("."),
             DescribeSeries(Chart));
}
