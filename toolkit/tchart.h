// TChart: a small 3-D line chart widget. Title on top, a box with back wall, left wall
// and floor, a left and a bottom axis, a legend on the right, and the line series of
// SeriesList drawn one behind another in depth: position 0 at the front.
//
// Stages (chart_*.h): settings and series are the model; chart_scale picks ticks,
// chart_projection maps the 3-D box to the widget, chart_layout places title, legend and
// plot, chart_scene turns it all into plain geometry, chart_painter draws that geometry.
// paintEvent and Render only draw; the scene is rebuilt lazily after a change.
#pragma once

#include "chart_settings.h"
#include "tcolor.h"
#include "tlineseries.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QPainter;
class TChart;
class TChartRenderer;
class TChartViewControl;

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
    friend class TChart;
    explicit TChartSeriesList(TChart& Chart) : m_chart(Chart) {}

    TChart& m_chart;
    std::vector<TLineSeries*> m_items;
};

class TChart : public QWidget {
    Q_OBJECT
    // Stored so a form description can set them by name at load.
    Q_PROPERTY(QString TitleText READ TitleText WRITE SetTitleText)
    Q_PROPERTY(QColor BackWallColor READ BackWallColor WRITE SetBackWallColor)
    Q_PROPERTY(bool BackWallClear READ BackWallClear WRITE SetBackWallClear)
    Q_PROPERTY(bool LeftAxisAutomatic READ LeftAxisAutomatic WRITE SetLeftAxisAutomatic)
    Q_PROPERTY(bool LeftAxisAutomaticMaximum READ LeftAxisAutomaticMaximum WRITE
                   SetLeftAxisAutomaticMaximum)
    Q_PROPERTY(bool LeftAxisAutomaticMinimum READ LeftAxisAutomaticMinimum WRITE
                   SetLeftAxisAutomaticMinimum)
    Q_PROPERTY(double LeftAxisMaximum READ LeftAxisMaximum WRITE SetLeftAxisMaximum)
    Q_PROPERTY(double LeftAxisMinimum READ LeftAxisMinimum WRITE SetLeftAxisMinimum)
    Q_PROPERTY(bool View3D READ View3D WRITE SetView3D)
    Q_PROPERTY(int Chart3DPercent READ Chart3DPercent WRITE SetChart3DPercent)
    Q_PROPERTY(bool Orthogonal READ Orthogonal WRITE SetOrthogonal)
    Q_PROPERTY(int Elevation READ Elevation WRITE SetElevation)
    Q_PROPERTY(int Rotation READ Rotation WRITE SetRotation)
    Q_PROPERTY(int Perspective READ Perspective WRITE SetPerspective)
    Q_PROPERTY(int Zoom READ Zoom WRITE SetZoom)
    Q_PROPERTY(int HorizOffset READ HorizOffset WRITE SetHorizOffset)
    Q_PROPERTY(int VertOffset READ VertOffset WRITE SetVertOffset)

public:
    explicit TChart(QWidget* Parent = nullptr);
    ~TChart() override;

    // A new empty series owned by this chart and attached to no chart. It lives until it
    // has been attached and the list is cleared, or until the chart is destroyed.
    [[nodiscard]] TLineSeries* CreateLineSeries();
    [[nodiscard]] TChartSeriesList& SeriesList() { return m_seriesList; }
    [[nodiscard]] const TChartSeriesList& SeriesList() const { return m_seriesList; }
    // The series this chart owns and has not destroyed yet, attached or not.
    [[nodiscard]] int OwnedSeriesCount() const { return int(m_owned.size()); }

    // Draws the whole chart into Target of any paint device; paintEvent uses the same code.
    void Render(QPainter& Painter, const QRectF& Target);

    [[nodiscard]] const TChartSettings& Settings() const { return m_settings; }
    [[nodiscard]] QString TitleText() const { return m_settings.TitleText; }
    void SetTitleText(const QString& Text);
    [[nodiscard]] QColor BackWallColor() const { return m_settings.BackWallColor; }
    void SetBackWallColor(const QColor& Color);
    [[nodiscard]] bool BackWallClear() const { return m_settings.BackWallClear; }
    void SetBackWallClear(bool Clear);
    [[nodiscard]] bool LeftAxisAutomatic() const { return m_settings.LeftAxis.Automatic; }
    void SetLeftAxisAutomatic(bool Automatic);
    [[nodiscard]] bool LeftAxisAutomaticMaximum() const
    {
        return m_settings.LeftAxis.AutomaticMaximum;
    }
    void SetLeftAxisAutomaticMaximum(bool Automatic);
    [[nodiscard]] bool LeftAxisAutomaticMinimum() const
    {
        return m_settings.LeftAxis.AutomaticMinimum;
    }
    void SetLeftAxisAutomaticMinimum(bool Automatic);
    [[nodiscard]] double LeftAxisMaximum() const { return m_settings.LeftAxis.Maximum; }
    void SetLeftAxisMaximum(double Value);
    [[nodiscard]] double LeftAxisMinimum() const { return m_settings.LeftAxis.Minimum; }
    void SetLeftAxisMinimum(double Value);
    [[nodiscard]] bool View3D() const { return m_settings.View.View3D; }
    void SetView3D(bool On);
    [[nodiscard]] int Chart3DPercent() const { return m_settings.View.Chart3DPercent; }
    void SetChart3DPercent(int Percent);
    [[nodiscard]] bool Orthogonal() const { return m_settings.View.Orthogonal; }
    void SetOrthogonal(bool On);
    [[nodiscard]] int Elevation() const { return m_settings.View.Elevation; }
    void SetElevation(int Degrees);
    [[nodiscard]] int Rotation() const { return m_settings.View.Rotation; }
    void SetRotation(int Degrees);
    [[nodiscard]] int Perspective() const { return m_settings.View.Perspective; }
    void SetPerspective(int Percent);
    [[nodiscard]] int Zoom() const { return m_settings.View.Zoom; }
    void SetZoom(int Percent);
    // Pixels the zoomed-in box is moved right and down by; the drawing holds the box's
    // extent where it still covers the plot area.
    [[nodiscard]] int HorizOffset() const { return m_settings.View.HorizOffset; }
    void SetHorizOffset(int Pixels);
    [[nodiscard]] int VertOffset() const { return m_settings.View.VertOffset; }
    void SetVertOffset(int Pixels);

    // Back to the 3-D view the chart had when first shown; a double-click or Home does it.
    void RestoreStoredView();

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    friend class TLineSeries;
    friend class TChartSeriesList;

    // Something drawn changed: rebuild the scene before the next paint and ask for one.
    // Inline and cheap: AddY calls it for every point.
    void DataChanged()
    {
        m_dataChanged = true;
        if (!m_repaintPending)
            RequestRepaint();
    }
    void SettingsChanged();
    void RequestRepaint();

    void Attach(TLineSeries& Series);
    void Detach(TLineSeries& Series);
    void ClearList();
    // Destroys (or pools) the owned series that have been attached and are in no list.
    void ReleaseDetached();
    void Release(TLineSeries* Series);
    void TakePaletteColor(TLineSeries& Series);
    void ForgetPaletteSlot(const TLineSeries& Series);

    TChartSettings m_settings;
    TChartSeriesList m_seriesList{*this};
    std::vector<TLineSeries*> m_owned; // every live series this chart created
    std::vector<TLineSeries*> m_pool;  // released series kept for their storage
    std::size_t m_pooledPoints = 0;    // value capacity held by m_pool
    std::vector<int> m_paletteUse;     // attached series per palette entry
    bool m_repaintPending = false;
    bool m_dataChanged = true;
    std::unique_ptr<TChartRenderer> m_renderer;
    TChartViewControl* m_viewControl; // a child: turns and zooms the view on user input
};
