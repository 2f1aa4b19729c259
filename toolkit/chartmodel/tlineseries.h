// SPDX-License-Identifier: GPL-3.0-or-later
// One line series of a chart (a TChartModel): points at X = 0, 1, 2, ..., each with a value, a
// colour word and an optional label.
#pragma once

#include "chart_snapshot.h"
#include "tcolor.h"

#include <QString>

#include <cstddef>
#include <utility>
#include <vector>

class TChartModel;
class TSeriesHost;

// Not a QObject: a run creates thousands. Only TChartModel::CreateLineSeries makes one, and
// the chart that made it (its Owner) destroys it; see TChartModel for when.
class TLineSeries {
public:
    TLineSeries(const TLineSeries&) = delete;
    TLineSeries& operator=(const TLineSeries&) = delete;

    [[nodiscard]] TChartModel* Owner() const { return m_owner; }
    // The chart whose SeriesList holds this series, or nullptr.
    [[nodiscard]] TSeriesHost* ParentChart() const { return m_parent; }
    // Appends the series at the end of Chart's SeriesList unless it is already there
    // (after leaving any other chart's list). A series without a colour of its own takes
    // a free palette colour. Only marks the chart for repainting. nullptr detaches.
    void SetParentChart(TSeriesHost* Chart);

    [[nodiscard]] int Count() const { return int(m_values.size()); }
    // Appends a point at X = Count() with Y = Value; clNone means the series' colour.
    // Returns the point's index and marks the chart for repainting.
    int AddY(double Value, const QString& Label, TColor Color);

    // Points sit at X = their index: AddY is the only way to add one.
    [[nodiscard]] double XValue(int Index) const { return double(Index); }
    [[nodiscard]] double YValue(int Index) const { return m_values[std::size_t(Index)]; }
    // The point's colour as given to AddY (clNone: drawn in the series' colour).
    [[nodiscard]] TColor ValueColor(int Index) const
    {
        return m_colors.empty() ? m_firstColor : m_colors[std::size_t(Index)];
    }
    [[nodiscard]] QString Label(int Index) const;

    // The series as the chart draws it, viewing this series' storage: valid until the
    // series next changes.
    [[nodiscard]] TSeriesSnapshot Snapshot() const
    {
        return {m_values, m_colors, m_firstColor, m_color, m_title};
    }

    // clNone until the series has been given a colour or has taken one on attaching.
    [[nodiscard]] TColor SeriesColor() const { return m_color; }
    void SetSeriesColor(TColor Color);
    // The legend text; empty shows "Series n" with n its position from 1.
    [[nodiscard]] const QString& Title() const { return m_title; }
    void SetTitle(const QString& Title);

    // What holding one series, and one point of it, costs, allocation overhead and the
    // chart's drawing data included. Used to refuse frames that cannot fit in memory.
    [[nodiscard]] static std::size_t BytesPerSeries();
    [[nodiscard]] static std::size_t BytesPerPoint();

private:
    friend class TChartModel;
    explicit TLineSeries(TChartModel* Owner) : m_owner(Owner) {}
    ~TLineSeries() = default;

    // Back to the state of a fresh series, keeping the storage for the next use.
    void Recycle();
    void Changed() const;
    // The colour word of a point that differs from the first point's, or the first one.
    void AddColor(int Index, TColor Color);

    TChartModel* m_owner;
    TSeriesHost* m_parent = nullptr;
    std::vector<double> m_values;
    // Empty while every point has m_firstColor: the usual case costs no colour storage.
    std::vector<TColor> m_colors;
    TColor m_firstColor = clNone;
    // Labels are almost always empty: keep only the others, by ascending index.
    std::vector<std::pair<int, QString>> m_labels;
    TColor m_color = clNone;
    int m_paletteSlot = -1; // the chart palette entry this series took, if any
    bool m_everAttached = false;
    QString m_title;
};
