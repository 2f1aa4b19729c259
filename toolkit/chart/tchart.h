// SPDX-License-Identifier: GPL-3.0-or-later
// The chart component: TChart, a small 3-D line chart widget. Title on top, a box with
// back wall, left wall and floor, a left and a bottom axis, a legend on the right, and the
// line series of SeriesList drawn one behind another in depth: position 0 at the front.
//
// Files of this folder, in the order a frame flows through them:
//   tchart, tlineseries   the widget and its series (the model); the only files that know
//                         the widget. At each paint TChart builds a chart_snapshot.
//   chart_snapshot        what one frame draws, as values: settings, series, font, palette.
//   chart_renderer        draws a snapshot, rebuilding only the parts that changed:
//   chart_data_summary    the series' counts, value ranges and legend lines, in one pass,
//   chart_scale           picks the axis ticks,
//   chart_projection      maps the 3-D box to the target,
//   chart_layout          places title, legend and plot,
//   chart_scene           gathers the plain geometry of the two scenes:
//   chart_static_scene    walls, grid, axes, labels and legend,
//   chart_series_scene    one band per series run,
//   chart_geometry        the plane geometry they share (clipping, hulls, sides),
//   chart_painter         draws that geometry with QPainter,
//   chart_raster          draws the series bands straight into an image's pixels.
//   chart_view_control    turns, zooms and pans the view on mouse and key input.
//   chart_pick, chart_readout  the point under the pointer, read out as a tool tip.
//   chart_menu            the context menu: Copy image, Save image…, Restore view.
//   chart_export          copies and saves the picture.
//   chart_accessible      what screen readers see: a chart with a name, a description and
//                         its values as a table;
//   chart_description     what it draws and its keys, told in words.
//   chart_values          the values drawn as a table, for a values window.
//   chart_settings, tcolor  plain values the others share.
#pragma once

#include "chart_export.h"
#include "chart_menu.h"
#include "chart_readout.h"
#include "chart_settings.h"
#include "chart_snapshot.h"
#include "chart_view_control.h"
#include "tcolor.h"
#include "tlineseries.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

class QPainter;
class TChart;
class TChartRenderer;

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

class TChart : public QWidget,
               private TTurnableView,
               private TPictureSource,
               private TReadableChart {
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
    void Render(QPainter& Painter, const QRectF& Target) override;
    // What Render draws now, as values; it views the series' storage, so it is good until
    // the next change to a series.
    [[nodiscard]] TChartSnapshot Snapshot() const;

    // The stored settings. A setter that changes nothing does nothing, not even a repaint.
    [[nodiscard]] const TChartSettings& Settings() const { return m_settings; }
    [[nodiscard]] QString TitleText() const override { return m_settings.TitleText; }
    // The points of the attached series, all together.
    [[nodiscard]] std::size_t PointCount() const override;
    void SetTitleText(const QString& Text) { ChangeSetting(m_settings.TitleText, Text); }
    [[nodiscard]] QColor BackWallColor() const { return m_settings.BackWallColor; }
    void SetBackWallColor(const QColor& Color) { ChangeSetting(m_settings.BackWallColor, Color); }
    [[nodiscard]] bool BackWallClear() const { return m_settings.BackWallClear; }
    void SetBackWallClear(bool Clear) { ChangeSetting(m_settings.BackWallClear, Clear); }
    [[nodiscard]] bool LeftAxisAutomatic() const { return m_settings.LeftAxis.Automatic; }
    void SetLeftAxisAutomatic(bool On) { ChangeSetting(m_settings.LeftAxis.Automatic, On); }
    [[nodiscard]] bool LeftAxisAutomaticMaximum() const
    {
        return m_settings.LeftAxis.AutomaticMaximum;
    }
    void SetLeftAxisAutomaticMaximum(bool On)
    {
        ChangeSetting(m_settings.LeftAxis.AutomaticMaximum, On);
    }
    [[nodiscard]] bool LeftAxisAutomaticMinimum() const
    {
        return m_settings.LeftAxis.AutomaticMinimum;
    }
    void SetLeftAxisAutomaticMinimum(bool On)
    {
        ChangeSetting(m_settings.LeftAxis.AutomaticMinimum, On);
    }
    [[nodiscard]] double LeftAxisMaximum() const { return m_settings.LeftAxis.Maximum; }
    void SetLeftAxisMaximum(double Value) { ChangeSetting(m_settings.LeftAxis.Maximum, Value); }
    [[nodiscard]] double LeftAxisMinimum() const { return m_settings.LeftAxis.Minimum; }
    void SetLeftAxisMinimum(double Value) { ChangeSetting(m_settings.LeftAxis.Minimum, Value); }
    [[nodiscard]] bool View3D() const { return m_settings.View.View3D; }
    void SetView3D(bool On) { ChangeSetting(m_settings.View.View3D, On); }
    [[nodiscard]] int Chart3DPercent() const { return m_settings.View.Chart3DPercent; }
    void SetChart3DPercent(int Percent)
    {
        ChangeSetting(m_settings.View.Chart3DPercent, std::clamp(Percent, 0, 100));
    }
    [[nodiscard]] bool Orthogonal() const { return m_settings.View.Orthogonal; }
    void SetOrthogonal(bool On) { ChangeSetting(m_settings.View.Orthogonal, On); }
    [[nodiscard]] int Elevation() const { return m_settings.View.Elevation; }
    void SetElevation(int Degrees) { ChangeSetting(m_settings.View.Elevation, Degrees); }
    [[nodiscard]] int Rotation() const { return m_settings.View.Rotation; }
    void SetRotation(int Degrees) { ChangeSetting(m_settings.View.Rotation, Degrees); }
    [[nodiscard]] int Perspective() const { return m_settings.View.Perspective; }
    void SetPerspective(int Percent)
    {
        ChangeSetting(m_settings.View.Perspective, std::clamp(Percent, 0, 100));
    }
    [[nodiscard]] int Zoom() const { return m_settings.View.Zoom; }
    void SetZoom(int Percent)
    {
        ChangeSetting(m_settings.View.Zoom,
                      std::clamp(Percent, TView3DSettings::MinZoom, TView3DSettings::MaxZoom));
    }
    // Pixels the zoomed-in box is moved right and down by; the drawing holds the box's
    // extent where it still covers the plot area.
    [[nodiscard]] int HorizOffset() const { return m_settings.View.HorizOffset; }
    void SetHorizOffset(int Pixels) { ChangeSetting(m_settings.View.HorizOffset, Pixels); }
    [[nodiscard]] int VertOffset() const { return m_settings.View.VertOffset; }
    void SetVertOffset(int Pixels) { ChangeSetting(m_settings.View.VertOffset, Pixels); }

    // Back to the 3-D view the chart had when first shown; a double-click or Home does it.
    void RestoreStoredView();

    // Copying and saving the picture; the form hands it the memory question.
    [[nodiscard]] TChartExport& Export() { return m_export; }
    // The context menu, where a program adds its own ways to take the picture out.
    [[nodiscard]] TChartMenu& Menu() { return m_menu; }

    [[nodiscard]] QSize sizeHint() const override;

    // Assistive technology reads the values as a table and is told when they change on
    // screen. While held, as when a run redraws them every frame, it is not told; released,
    // it is told once if they changed meanwhile.
    void HoldDataNotices(bool Hold);

signals:
    // Something the user did by keyboard took effect where the focus cannot tell it: a turned
    // or zoomed view once the keys rest, a copied or saved image. For the window to show and
    // screen readers to speak, for example "Rotation 300 degrees, elevation 330, zoom 150
    // percent."
    void Announcement(const QString& Text);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    // Shift+F10 opens the context menu, as the Menu key does.
    void keyPressEvent(QKeyEvent* Event) override;
    // A right-click, the Menu key or Shift+F10: the kept menu of TChartMenu.
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    friend class TLineSeries;
    friend class TChartSeriesList;

    // A series or the list changed: a new revision for the next snapshot, and a paint.
    // Inline and cheap: AddY calls it for every point.
    void DataChanged()
    {
        ++m_dataRevision;
        if (!m_repaintPending)
            RequestRepaint();
    }
    // Stores Value in Setting and asks for a paint, unless Setting holds it already.
    template <class T> void ChangeSetting(T& Setting, const std::type_identity_t<T>& Value)
    {
        if (Setting == Value)
            return;
        Setting = Value;
        RequestRepaint();
    }
    void RequestRepaint();
    void TellDataChanged(std::uint64_t Revision);
    void FillSnapshot(TChartSnapshot& Snapshot) const;

    // The view control's access.
    [[nodiscard]] const TView3DSettings& View() const override { return m_settings.View; }
    void SetView(const TView3DSettings& View) override;
    [[nodiscard]] QRectF PlotArea() const override;
    void ViewSettled() override;
    // The export's access: what a copy or save did.
    void Announce(const QString& Text) override { emit Announcement(Text); }

    // The readout's access.
    [[nodiscard]] std::optional<QString> ReadoutAt(const QPoint& At) override;

    void Attach(TLineSeries& Series);
    void Detach(TLineSeries& Series);
    void ClearList();
    // Pools the owned series that have been attached and are in no list, and destroys
    // what the pool holds beyond its budget.
    void ReleaseDetached();
    void TakePaletteColor(TLineSeries& Series);
    void ForgetPaletteSlot(const TLineSeries& Series);

    TChartSettings m_settings;
    TChartSeriesList m_seriesList{*this};
    std::vector<TLineSeries*> m_owned; // every live series this chart created
    std::vector<TLineSeries*> m_pool;  // released series kept for their storage
    std::size_t m_pooledPoints = 0;    // value capacity held by m_pool
    std::vector<int> m_paletteUse;     // attached series per palette entry
    bool m_repaintPending = false;
    std::uint64_t m_dataRevision = 1;
    std::uint64_t m_toldRevision = 0; // the data revision assistive technology was told of
    bool m_dataNoticesHeld = false;
    TChartSnapshot m_snapshot; // refilled for each paint, keeping its storage
    std::unique_ptr<TChartRenderer> m_renderer;
    TChartViewControl* m_viewControl; // a child: turns and zooms the view on user input
    TChartReadout* m_readout;         // a child: reads out the point under the pointer
    TChartExport m_export{*this, *this};
    TChartMenu m_menu{*this}; // after m_export, whose jobs it offers
};
