// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's model: what a 3-D line chart shows, apart from any widget. Its series (values,
// colours, titles) in the series list, its stored settings (title, walls, axes, view) and its
// look (font, palette, locale). The widget (toolkit/chart/tchart.h) shows one and is told when
// it changes; every other output reads one the same way, through a snapshot of it: a picture
// saved, the animation exported, the values as a table, what a screen reader hears.
//
// Files of this folder:
//   tchart_model          the model (this header) and its series list.
//   tlineseries           one line series: points at X = 0, 1, 2, ..., a colour each, a title.
//   series_host           what a series reaches the model that lists it through, and the
//                         model's observer.
//   chart_settings, tcolor  the stored settings, each also by its stored name, and colour words.
//   chart_snapshot        what one frame draws, as values: settings, series, look.
//   chart_data_summary    counts, value ranges and the legend's lines, in one pass.
//   chart_description     what a chart draws and a view shows, told in words.
#pragma once

#include "chart_settings.h"
#include "chart_snapshot.h"
#include "series_host.h"
#include "tlineseries.h"

#include <QFont>
#include <QLocale>
#include <QPalette>

#include <cstddef>
#include <cstdint>
#include <vector>

class TChartModel;

// The ordered list of series a chart displays, positions from 0.
class TChartSeriesList {
public:
    TChartSeriesList(const TChartSeriesList&) = delete;
    TChartSeriesList& operator=(const TChartSeriesList&) = delete;

    // Empties the list and marks the chart for repainting. The series that were in it,
    // and any of the chart's series detached earlier, are destroyed here: pointers to
    // series taken off the list become invalid at Clear(). (Keeping them until the chart
    // dies would let every run grow memory without bound.)
    void Clear();
    [[nodiscard]] int Count() const { return int(m_items.size()); }
    [[nodiscard]] TLineSeries* operator[](int Index) const { return m_items[std::size_t(Index)]; }

private:
    friend class TChartModel;
    explicit TChartSeriesList(TChartModel& Model) : m_model(Model) {}

    TChartModel& m_model;
    std::vector<TLineSeries*> m_items;
};

// The font, palette and locale the chart is drawn and told with: a widget's own, or those
// of the chart an output copies; and whether the desktop asks for high contrast, which a
// palette cannot say.
struct TChartLook {
    QFont Font;
    QPalette Palette;
    QLocale Locale;
    bool HighContrast = false;

    friend bool operator==(const TChartLook&, const TChartLook&) = default;
};

class TChartModel final : public TSeriesHost {
public:
    TChartModel();
    ~TChartModel();
    TChartModel(const TChartModel&) = delete;
    TChartModel& operator=(const TChartModel&) = delete;

    // A new empty series owned by this model and attached to no chart. It lives until it
    // has been attached and the list is cleared, or until the model is destroyed.
    [[nodiscard]] TLineSeries* CreateLineSeries();
    [[nodiscard]] TChartSeriesList& SeriesList() { return m_seriesList; }
    [[nodiscard]] const TChartSeriesList& SeriesList() const { return m_seriesList; }
    // The series this model owns and has not destroyed yet, attached or not.
    [[nodiscard]] int OwnedSeriesCount() const { return int(m_owned.size()); }
    // The points of the attached series, all together.
    [[nodiscard]] std::size_t PointCount() const;

    // The stored settings. A change that changes nothing does nothing, not even a notice.
    [[nodiscard]] const TChartSettings& Settings() const { return m_settings; }
    void SetSettings(const TChartSettings& Settings);

    [[nodiscard]] const TChartLook& Look() const { return m_look; }
    void SetLook(const TChartLook& Look);

    // What the chart draws now, as values. It views the series' storage, so it is good until
    // the next change to a series. Fill reuses Snapshot's storage.
    [[nodiscard]] TChartSnapshot Snapshot() const;
    void FillSnapshot(TChartSnapshot& Snapshot) const;

private:
    friend class TLineSeries;
    friend class TChartSeriesList;

    void Attach(TLineSeries& Series) override;
    void Detach(TLineSeries& Series) override;
    void ClearList();
    // Pools the owned series that have been attached and are in no list, and destroys
    // what the pool holds beyond its budget.
    void ReleaseDetached();
    void TakePaletteColor(TLineSeries& Series);
    void ForgetPaletteSlot(const TLineSeries& Series) override;

    TChartSettings m_settings;
    TChartLook m_look;
    TChartSeriesList m_seriesList{*this};
    std::vector<TLineSeries*> m_owned; // every live series this model created
    std::vector<TLineSeries*> m_pool;  // released series kept for their storage
    std::size_t m_pooledPoints = 0;    // value capacity held by m_pool
    std::vector<int> m_paletteUse;     // attached series per palette entry
};
