// What assistive technology sees of a TChart: a chart named by its title (unless it has an
// accessible name of its own) and described by what it draws (unless its owner has given it
// an accessible description, which then carries the owner's fuller account).
#pragma once

#include <QAccessibleWidget>
#include <QString>

class TChart;

class TChartAccessible final : public QAccessibleWidget {
public:
    explicit TChartAccessible(TChart& Chart);

    // Makes Chart answer through this interface; TChart's constructor calls it first.
    static void Attach(TChart& Chart);

    [[nodiscard]] QString text(QAccessible::Text Type) const override;

private:
    [[nodiscard]] const TChart& Chart() const;
};

// What Chart draws, for a screen reader: "No lines drawn." or, say, "20 lines of 20 points
// each, highest value 11.97." Reads every point, so it is meant for when a drawing has
// settled (a query, the end of a run), not for every frame.
[[nodiscard]] QString DescribeSeries(const TChart& Chart);
