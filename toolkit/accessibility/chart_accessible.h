// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology sees of a chart: a chart named by its title (or the name its owner
// gave it), described by what it draws and then by the keys it takes. The values themselves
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
    // What the chart draws now, in words: "20 lines of 20 points each, highest value 11.97."
    [[nodiscard]] virtual QString DescribeDrawing() const = 0;
    // The keys it takes, in words.
    [[nodiscard]] virtual QString DescribeKeyboard() const = 0;

protected:
    ~TAccessibleChart() = default;
};

class TChartAccessible final : public QAccessibleWidget {
public:
    explicit TChartAccessible(TAccessibleChart& Chart);

    // The name is the accessible name given to the chart, else its title. The description is
    // the owner's (a fuller account) or what the chart draws, then the keys. The help is the
    // tooltip.
    [[nodiscard]] QString text(QAccessible::Text Type) const override;

private:
    TAccessibleChart& m_chart;
};
