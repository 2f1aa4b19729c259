// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology sees of a chart: a chart named by its title (or the name its owner
// gave it), described first by what a sighted person takes in at a glance (its summary), then
// by what its owner adds; its help is the tooltip, which lists its keys, where a screen
// reader's "where am I" finds them. Coming back to the chart from a menu or a dialog, a screen
// reader hears only its name: what the user did there is told next, and must not wait behind a
// long description. The values themselves
// are read in the values window (toolkit/values/), a real table a screen reader walks cell by
// cell; a table interface on the chart itself was never reached by one.
//
// The interface knows the chart only through what the chart offers it, TAccessibleChart.
#pragma once

#include <QAccessibleWidget>
#include <QString>

class QWidget;

// What a chart widget offers its accessible interface.
class TAccessibleChart {
public:
    [[nodiscard]] virtual QWidget& ChartWidget() = 0;
    // The stored title, the name where the owner gave none.
    [[nodiscard]] virtual QString TitleText() const = 0;
    // What the chart draws now, at a glance: "A round bell, highest in the middle: …"
    [[nodiscard]] virtual QString DescribeDrawing() const = 0;
    // Whether the focus has just come back from a menu or a dialog: the description waits.
    [[nodiscard]] virtual bool JustReturned() const = 0;

protected:
    ~TAccessibleChart() = default;
};

class TChartAccessible final : public QAccessibleWidget {
public:
    explicit TChartAccessible(TAccessibleChart& Chart);

    // The name is the accessible name given to the chart, else its title. The description is
    // what the chart draws, then the owner's account; nothing just after a return. The help is
    // the tooltip.
    [[nodiscard]] QString text(QAccessible::Text Type) const override;

private:
    TAccessibleChart& m_chart;
};
