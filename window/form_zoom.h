// SPDX-License-Identifier: GPL-3.0-or-later
// The window drawn larger, for a projector or for eyes that need it, in two ways the user
// chooses and the program never stores:
// - the window's zoom: the whole form, its chart, size field, Start and notice with their
//   fonts and their frames' lines, in steps from 100 to 400 percent (Ctrl+Plus and Ctrl+=,
//   Ctrl+Minus, Ctrl+0 anywhere in the window, and the Window zoom submenu of the chart's menu),
//   the window growing to hold it, within the screen's free area. The chart is drawn at the zoom
//   (TChart::Scale): its text and lines laid out at their own size, never an enlarged image. At 100
//   percent the form is exactly as stored.
// - presenting (F11, the menu's Present): the chart alone on the whole screen, drawn in
//   proportion to it; every key of the chart works there, and Escape or F11 gives the window
//   back as it was. The notice stays under the chart, so screen readers still hear it.
// Each change is told in the notice: "Window zoom 150 percent."
#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;
class TChart;
class TZoomedStyle;

// The zoom steps, in percent.
inline constexpr int WindowZoomSteps[] = {100, 125, 150, 200, 250, 300, 400};

// The step after Percent towards Direction (positive: larger), or Percent at the last one.
[[nodiscard]] int NextWindowZoom(int Percent, int Direction);
// Stored scaled by Factor, each edge rounded to the nearest pixel: neighbours that met stored
// still meet.
[[nodiscard]] QRect ScaledRect(const QRect& Stored, double Factor);
// "Window zoom 150 percent."
[[nodiscard]] QString WindowZoomText(int Percent);

class TFormZoom final : public QObject {
public:
    // What the zoom changes on the form.
    struct TParts {
        QWidget* Form = nullptr;
        // The chart, drawn at the zoom and alone while presenting.
        TChart* Chart = nullptr;
        // The other components, scaled with the form and hidden while presenting.
        std::vector<QWidget*> Controls;
        // The form's size with its frame, as stored.
        QSize StoredOuterSize;
        // Places what follows the components (the notice) after they have moved.
        std::function<void()> PlaceRest;
        // Tells the user a zoom, where the focus cannot (the notice).
        std::function<void(const QString&)> Tell;
    };

    // Takes the stored geometry of the chart and the controls, and the form's font, as they
    // are now: the form has been set up from its stored description.
    explicit TFormZoom(TParts Parts);

    [[nodiscard]] int Zoom() const { return m_zoom; }
    // Zooms the form to Percent, one of the steps, and tells it. A step whose window would
    // not fit on the screen's free area is refused with a word of why; false then, and while
    // presenting.
    bool SetZoom(int Percent);
    void ZoomIn();
    void ZoomOut();
    // The steps the screen has room for now.
    [[nodiscard]] bool Fits(int Percent) const;

    [[nodiscard]] bool Presenting() const { return m_presenting; }
    void SetPresenting(bool On);

    // The items for the chart's menu and the window's keys, made once: Larger, Smaller,
    // Normal size and each step in a submenu; Present.
    [[nodiscard]] QMenu* ZoomMenu() const { return m_menu; }
    [[nodiscard]] QAction* LargerAction() const { return m_larger; }
    [[nodiscard]] QAction* SmallerAction() const { return m_smaller; }
    [[nodiscard]] QAction* NormalAction() const { return m_normal; }
    [[nodiscard]] QAction* PresentAction() const { return m_present; }

    // The form was resized: presenting, the chart fills it.
    void FormResized();

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Apply(double Factor);
    // The tool tips (the pointer's readout, the data cursor's) Factor times their own size.
    void ScaleToolTips(double Factor);
    // The client size the form needs at Percent: its stored one scaled.
    [[nodiscard]] QSize ClientAt(int Percent) const;
    void FillWithChart();
    void SyncItems();

    TParts m_parts;
    std::vector<QRect> m_stored; // the chart's, then each control's
    int m_storedFontPixels = 0;
    QFont m_storedTipFont;
    int m_zoom = 100;
    QSize m_base; // the client size when the zoom left 100
    bool m_presenting = false;
    QRect m_normalGeometry; // the window's before presenting
    Qt::WindowStates m_normalState;
    QPointer<QWidget> m_normalFocus; // had the focus before presenting
    // Where the text the focus was in had its cursor and selection, to give them back.
    int m_normalCursor = 0;
    int m_normalSelectionStart = -1;
    int m_normalSelectionLength = 0;
    QMenu* m_menu;
    QAction* m_larger;
    QAction* m_smaller;
    QAction* m_normal;
    QActionGroup* m_steps;
    QAction* m_present;
    TZoomedStyle* m_style; // the controls' while zoomed: their frames drawn at the zoom
};
