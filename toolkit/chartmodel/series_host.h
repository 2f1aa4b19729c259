// SPDX-License-Identifier: GPL-3.0-or-later
// What a line series (tlineseries.h) reaches the chart model that lists it through: the list it
// joins and leaves, the palette colour it gives back, and the changes it reports, which count
// the model's data revision up and tell the model's observer once until it has caught up.
// TChartModel is the one host. The series knows it only as this, so the series and the model do
// not include each other; the change a series reports for every point it gets stays an inline
// call, not a virtual one.
#pragma once

#include <cstdint>

class TChartModel;
class TLineSeries;

// Is told when the model changes, once until it says it has caught up (ChangesSeen), so that a
// widget asks for one paint however many points a frame appends.
class TChartModelObserver {
public:
    virtual void ModelChanged() = 0;

protected:
    ~TChartModelObserver() = default;
};

class TSeriesHost {
public:
    TSeriesHost(const TSeriesHost&) = delete;
    TSeriesHost& operator=(const TSeriesHost&) = delete;

    // Counts up whenever a series or the list changes.
    [[nodiscard]] std::uint64_t DataRevision() const { return m_dataRevision; }
    // Who is told of changes (one at a time; nullptr for none).
    void SetObserver(TChartModelObserver* Observer) { m_observer = Observer; }
    // The observer has taken in the changes so far: the next one is told again.
    void ChangesSeen() { m_observerNotified = false; }

protected:
    TSeriesHost() = default;
    ~TSeriesHost() = default;

    // A series or the list changed: a new revision, and the observer told. Inline and cheap,
    // because AddY calls it for every point.
    void DataChanged()
    {
        ++m_dataRevision;
        Changed();
    }
    // Something the chart draws changed: the observer is told, once until it has caught up.
    void Changed()
    {
        if (!m_observerNotified && m_observer) {
            m_observerNotified = true;
            m_observer->ModelChanged();
        }
    }

private:
    friend class TChartModel;
    friend class TLineSeries;

    // Series joins the end of the list, or leaves it; a series that takes a colour of its own
    // gives back the palette colour it had.
    virtual void Attach(TLineSeries& Series) = 0;
    virtual void Detach(TLineSeries& Series) = 0;
    virtual void ForgetPaletteSlot(const TLineSeries& Series) = 0;

    std::uint64_t m_dataRevision = 1;
    TChartModelObserver* m_observer = nullptr;
    bool m_observerNotified = false;
};
