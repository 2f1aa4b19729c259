// SPDX-License-Identifier: GPL-3.0-or-later
// The chart component: TChart, a small 3-D line chart widget. Title on top, a box with back
// wall, left wall and floor, a left and a bottom axis, a legend on the right, and the line
// series of SeriesList drawn one behind another in depth: position 0 at the front.
//
// The widget shows a model (toolkit/chartmodel/tchart_model.h: the series, the settings and
// the look) drawn by the render library (toolkit/chartrender/chart_renderer.h), and takes what
// the user does. It owns the model; every other output reads the model too, never the widget.
// Its look follows the desktop (toolkit/desktop/desktop_colours.h): a dark scheme that Qt's
// palette does not show, and high contrast, which no palette says.
//
// Files of this folder:
//   tchart                the widget: shows its model, paints it, tells what changed.
//   chart_view_control    turns, zooms and pans the view on mouse and key input.
//   chart_readout         the point under the pointer, read out as a tool tip.
//   chart_explorer        the data cursor: the values point by point by keys and by ear.
//   chart_menu            the context menu: Copy image, Save image…, Show values…, Restore view,
//                         the box's Depth and the Colours.
//   chart_export          copies and saves the picture on screen.
//   chart_picture_size    the size pictures are taken at: the chart's own, a preset or a typed one.
//   chart_keys            what the keys and the mouse do, told in words and in the tooltip.
#pragma once

#include "chart_accessible.h"
#include "chart_explorer.h"
#include "chart_export.h"
#include "chart_menu.h"
#include "chart_picture_size.h"
#include "chart_readout.h"
#include "chart_view_control.h"
#include "tchart_model.h"

#include <QColor>
#include <QElapsedTimer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QKeyEvent;
class QPainter;
class TChartRenderer;
class TValuesWindow;

class TChart : public QWidget,
               public TAccessibleChart,
               private TChartModelObserver,
               private TTurnableView,
               private TPictureSource,
               private TReadableChart,
               private TExplorableChart {
    Q_OBJECT
    // These are properties so that a form description can set them by name as it loads.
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

    // The model this widget shows: its series, settings and look.
    [[nodiscard]] TChartModel& Model() { return m_model; }
    [[nodiscard]] const TChartModel& Model() const { return m_model; }

    // The model's series, as a run and a form reach them.
    [[nodiscard]] TLineSeries* CreateLineSeries() { return m_model.CreateLineSeries(); }
    [[nodiscard]] TChartSeriesList& SeriesList() { return m_model.SeriesList(); }
    [[nodiscard]] const TChartSeriesList& SeriesList() const { return m_model.SeriesList(); }
    [[nodiscard]] int OwnedSeriesCount() const { return m_model.OwnedSeriesCount(); }

    // Draws the whole chart into Target of any paint device; paintEvent uses the same code.
    void Render(QPainter& Painter, const QRectF& Target);

    // How large the chart is drawn on the widget: at 1 as stored, at 2 with text, lines and
    // marks twice as large, laid out on half the widget's size in each direction, as on a
    // screen of twice the pixel ratio (a window's zoom, a full-screen view). What the pointer
    // reads, the view's pan and the cursor's mark follow the drawing.
    [[nodiscard]] double Scale() const { return m_scale; }
    void SetScale(double Scale);
    // Where the chart is laid out, in its own pixels: the widget's rectangle over Scale.
    [[nodiscard]] QRectF ChartArea() const;
    // What Render draws now, as values: the model's snapshot.
    [[nodiscard]] TChartSnapshot Snapshot() const { return m_model.Snapshot(); }

    // The stored settings, each also a property of the widget. A setter that changes nothing
    // does nothing, not even a repaint.
    [[nodiscard]] const TChartSettings& Settings() const { return m_model.Settings(); }
    [[nodiscard]] QString TitleText() const override { return Settings().TitleText; }
    void SetTitleText(const QString& Text)
    {
        Edit([&](TChartSettings& S) { S.TitleText = Text; });
    }
    [[nodiscard]] QColor BackWallColor() const { return Settings().BackWallColor; }
    void SetBackWallColor(const QColor& Color)
    {
        Edit([&](TChartSettings& S) { S.BackWallColor = Color; });
    }
    [[nodiscard]] bool BackWallClear() const { return Settings().BackWallClear; }
    void SetBackWallClear(bool Clear)
    {
        Edit([&](TChartSettings& S) { S.BackWallClear = Clear; });
    }
    [[nodiscard]] bool LeftAxisAutomatic() const { return Settings().LeftAxis.Automatic; }
    void SetLeftAxisAutomatic(bool On)
    {
        Edit([&](TChartSettings& S) { S.LeftAxis.Automatic = On; });
    }
    [[nodiscard]] bool LeftAxisAutomaticMaximum() const
    {
        return Settings().LeftAxis.AutomaticMaximum;
    }
    void SetLeftAxisAutomaticMaximum(bool On)
    {
        Edit([&](TChartSettings& S) { S.LeftAxis.AutomaticMaximum = On; });
    }
    [[nodiscard]] bool LeftAxisAutomaticMinimum() const
    {
        return Settings().LeftAxis.AutomaticMinimum;
    }
    void SetLeftAxisAutomaticMinimum(bool On)
    {
        Edit([&](TChartSettings& S) { S.LeftAxis.AutomaticMinimum = On; });
    }
    [[nodiscard]] double LeftAxisMaximum() const { return Settings().LeftAxis.Maximum; }
    void SetLeftAxisMaximum(double Value)
    {
        Edit([&](TChartSettings& S) { S.LeftAxis.Maximum = Value; });
    }
    [[nodiscard]] double LeftAxisMinimum() const { return Settings().LeftAxis.Minimum; }
    void SetLeftAxisMinimum(double Value)
    {
        Edit([&](TChartSettings& S) { S.LeftAxis.Minimum = Value; });
    }
    [[nodiscard]] bool View3D() const { return Settings().View.View3D; }
    void SetView3D(bool On)
    {
        Edit([&](TChartSettings& S) { S.View.View3D = On; });
    }
    [[nodiscard]] int Chart3DPercent() const { return Settings().View.Chart3DPercent; }
    void SetChart3DPercent(int Percent)
    {
        Edit([&](TChartSettings& S) { S.View.Chart3DPercent = std::clamp(Percent, 0, 100); });
    }
    [[nodiscard]] bool Orthogonal() const { return Settings().View.Orthogonal; }
    void SetOrthogonal(bool On)
    {
        Edit([&](TChartSettings& S) { S.View.Orthogonal = On; });
    }
    [[nodiscard]] int Elevation() const { return Settings().View.Elevation; }
    void SetElevation(int Degrees)
    {
        Edit([&](TChartSettings& S) { S.View.Elevation = Degrees; });
    }
    [[nodiscard]] int Rotation() const { return Settings().View.Rotation; }
    void SetRotation(int Degrees)
    {
        Edit([&](TChartSettings& S) { S.View.Rotation = Degrees; });
    }
    [[nodiscard]] int Perspective() const { return Settings().View.Perspective; }
    void SetPerspective(int Percent)
    {
        Edit([&](TChartSettings& S) { S.View.Perspective = std::clamp(Percent, 0, 100); });
    }
    [[nodiscard]] int Zoom() const { return Settings().View.Zoom; }
    void SetZoom(int Percent)
    {
        Edit([&](TChartSettings& S) {
            S.View.Zoom = std::clamp(Percent, TView3DSettings::MinZoom, TView3DSettings::MaxZoom);
        });
    }
    // Pixels the zoomed-in box is moved right and down by; the drawing holds the box's
    // extent where it still covers the plot area.
    [[nodiscard]] int HorizOffset() const { return Settings().View.HorizOffset; }
    void SetHorizOffset(int Pixels)
    {
        Edit([&](TChartSettings& S) { S.View.HorizOffset = Pixels; });
    }
    [[nodiscard]] int VertOffset() const { return Settings().View.VertOffset; }
    void SetVertOffset(int Pixels)
    {
        Edit([&](TChartSettings& S) { S.View.VertOffset = Pixels; });
    }

    // Back to the 3-D view the chart had when first shown; a double-click or Home does it.
    void RestoreStoredView();

    // How the chart is coloured (the menu's Colours): told, as a choice of the user's is.
    [[nodiscard]] TColourLook Colours() const { return Settings().Colours; }
    void SetColours(TColourLook Look);

    // Copying and saving the picture; the form hands it the memory question.
    [[nodiscard]] TChartExport& Export() { return m_export; }
    // The context menu, where a program adds its own ways to take the picture out.
    [[nodiscard]] TChartMenu& Menu() { return m_menu; }
    // The menu's Picture size: the size Copy image, Save image… and a program's own saves take.
    [[nodiscard]] TPictureSizeMenu& PictureSizes() { return m_pictureSizes; }
    // Show values…: the values on screen as a table in a window of their own, which a
    // screen reader reads cell by cell.
    void ShowValues();
    [[nodiscard]] TValuesWindow* ValuesWindow() const { return m_values; }

    [[nodiscard]] QSize sizeHint() const override;

    // The data cursor, which Return starts on the focused chart.
    [[nodiscard]] TChartExplorer& Explorer() { return *m_explorer; }
    // Where the cursor's point was in each frame of the last run, which the chart's owner
    // knows: G plays it.
    using TGrowthSource = std::function<std::vector<double>(TCursorPosition At)>;
    void SetGrowthSource(TGrowthSource Source) { m_growth = std::move(Source); }

    // Screen readers and the values window are told the values changed once they are worth
    // reading. While held, as when a run redraws them every frame, they are not told;
    // released, they are told once if they changed meanwhile.
    void HoldDataNotices(bool Hold);

signals:
    // Something the user did by keyboard took effect where the focus cannot tell it: a turned
    // or zoomed view once the keys rest, a point of the data cursor, a copied or saved image.
    // For the window to show and screen readers to speak, for example "Rotation 300 degrees,
    // elevation 330, zoom 150 percent." A Confirmation (the image copied or saved) tells of
    // something done, and must not be dropped for what comes after it; the others tell a state,
    // which the next one replaces.
    void Announcement(const QString& Text, bool Confirmation);

protected:
    // The keys of the chart's items (Ctrl+C, Space, ...) come as key presses while the chart
    // has the focus, not as shortcuts: a screen reader hears of a key press, and cuts off
    // what it was saying, but never learns of a key that a shortcut took.
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    // The picture size named as the chart's own follows it.
    void resizeEvent(QResizeEvent* Event) override;
    // Shift+F10 opens the context menu, as the Menu key does; an item's key triggers it.
    void keyPressEvent(QKeyEvent* Event) override;
    // Coming back from a menu or a dialog: the next moment, screen readers hear only the name.
    void focusInEvent(QFocusEvent* Event) override;
    // A right-click, the Menu key or Shift+F10: the kept menu of TChartMenu.
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    // Applies Change to a copy of the settings and hands it to the model.
    template <class TChange> void Edit(TChange Change)
    {
        TChartSettings Settings = m_model.Settings();
        Change(Settings);
        m_model.SetSettings(Settings);
    }
    // The widget's font, palette and locale to the model, with what the desktop says of its
    // colours.
    void TakeLook();
    // The desktop or the palette changed: what the desktop says is read again.
    void FollowDesktop();
    void TellDataChanged(std::uint64_t Revision);

    // The model calls this when it has changed.
    void ModelChanged() override;

    // What the view control reaches the chart through.
    [[nodiscard]] const TView3DSettings& View() const override { return Settings().View; }
    void SetView(const TView3DSettings& View) override;
    [[nodiscard]] QRectF PlotArea() const override;
    [[nodiscard]] double DrawingScale() const override { return m_scale; }
    void ViewSettled() override;

    // What the export reaches the chart through.
    [[nodiscard]] TChartSnapshot PictureSnapshot() const override { return Snapshot(); }
    [[nodiscard]] double PictureScale() const override { return m_scale; }
    void Announce(const QString& Text) override { emit Announcement(Text, true); }

    // What the readout reaches the chart through.
    [[nodiscard]] std::optional<QString> ReadoutAt(const QPoint& At) override;

    // What the explorer reaches the chart through.
    [[nodiscard]] TChartSnapshot ExploredSnapshot() const override { return Snapshot(); }
    [[nodiscard]] std::optional<QPointF> PointOnScreen(TCursorPosition At) const override;
    void ShowPoint(TCursorPosition At) override;
    void Tell(const QString& Text) override { emit Announcement(Text, false); }
    void MarkMoved() override { update(); }
    [[nodiscard]] std::vector<double> GrowthOf(TCursorPosition At) const override
    {
        return m_growth ? m_growth(At) : std::vector<double>();
    }
    // The enabled item of the chart whose key Event is, if any.
    [[nodiscard]] QAction* ItemForKey(const QKeyEvent& Event) const;
    // The cursor's mark on its point, over the drawing.
    void PaintMark(QPainter& Painter) const;

    // What the accessible interface reaches the chart through.
    [[nodiscard]] QWidget& ChartWidget() override { return *this; }
    [[nodiscard]] QString DescribeDrawing() const override;
    [[nodiscard]] bool JustReturned() const override;

    TChartModel m_model;
    double m_scale = 1;
    bool m_repaintPending = false;
    std::uint64_t m_toldRevision = 0; // the data revision assistive technology was told of
    bool m_dataNoticesHeld = false;
    TChartSnapshot m_snapshot; // refilled for each paint, keeping its storage
    std::unique_ptr<TChartRenderer> m_renderer;
    TChartViewControl* m_viewControl; // a child: turns and zooms the view on user input
    TChartReadout* m_readout;         // a child: reads out the point under the pointer
    TChartExport m_export{*this, *this};
    TChartMenu m_menu;                 // after m_export, whose jobs it offers
    TPictureSizeMenu m_pictureSizes;   // sets m_export's picture size
    TValuesWindow* m_values = nullptr; // made when first shown
    // A child after the view control: it sees the keys first, and takes them while exploring.
    TChartExplorer* m_explorer;
    TGrowthSource m_growth;
    QElapsedTimer m_returned; // since the focus came back from a menu or a dialog
    // The depth the view was last told with: a depth changed back to the stored one is told
    // too.
    int m_toldDepth = TView3DSettings::FlatDepth;
};
