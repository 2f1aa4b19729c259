// SPDX-License-Identifier: GPL-3.0-or-later
// The size pictures of the chart are taken at: the chart's own on screen (the default, in
// device pixels, as the window's zoom and the display's scale make it), one of the sizes slides
// and screens have (1280 x 720, 1920 x 1080, 3840 x 2160), or one the user types in. The chart's
// menu offers them in its Picture size submenu; Copy image, Save image… and Save animation… all
// take the one chosen, for the session (nothing is stored). A picture of another size than the
// chart's is the chart drawn in proportion to its stored size (FittedScale), not the chart's
// pixels enlarged.
#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

// The sizes offered beside the chart's own and a typed one.
inline constexpr QSize PresetPictureSizes[] = {{1280, 720}, {1920, 1080}, {3840, 2160}};
// The most pixels a side of a typed size may have: WebP's limit, the smallest of the formats'.
inline constexpr int MaxPictureSide = 16383;

// "1920 × 1080", as the menu and the notices write a size.
[[nodiscard]] QString PictureSizeText(const QSize& Pixels);

// Asks for a picture's width and height in a dialog of two fields, each a spin box named by its
// label, which screen readers read; Return takes them, Escape keeps what there was. Proposed is
// shown first. An empty size when cancelled.
[[nodiscard]] QSize AskPictureSize(QWidget* Parent, const QSize& Proposed);

class TPictureSizeMenu {
public:
    // Chosen is told the new size, empty for the chart's own; Shown gives the chart's size on
    // screen in device pixels, which the first item names.
    TPictureSizeMenu(QWidget& Chart, std::function<QSize()> Shown,
                     std::function<void(const QSize&)> Chosen);
    TPictureSizeMenu(const TPictureSizeMenu&) = delete;
    TPictureSizeMenu& operator=(const TPictureSizeMenu&) = delete;

    // The submenu, for the chart's menu.
    [[nodiscard]] QMenu* Menu() const { return m_menu; }
    // The item of the chart's own size, and of the typed one.
    [[nodiscard]] QAction* ShownAction() const { return m_shown; }
    [[nodiscard]] QAction* OtherAction() const { return m_other; }
    // The size chosen; empty for the chart's own.
    [[nodiscard]] QSize Chosen() const { return m_chosen; }
    // The items' texts and checks as the chart's size and the choice are now: the chart was
    // resized, or the menu opens.
    void Sync();

private:
    void Choose(const QSize& Pixels);
    void AskOther();

    QWidget& m_chart;
    std::function<QSize()> m_shownSize;
    std::function<void(const QSize&)> m_tell;
    QMenu* m_menu; // a child of the chart
    QActionGroup* m_group;
    QAction* m_shown;
    QAction* m_other;
    QSize m_chosen;
};
