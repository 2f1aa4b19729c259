// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a built scene. No layout maths here, and the painter is left as it was found.
#pragma once

#include "chart_scene.h"

class QPainter;

// Saves the painter's state for a scope (Qt 6.4 has no guard of its own).
class TPainterSave {
public:
    explicit TPainterSave(QPainter& Painter);
    ~TPainterSave();
    TPainterSave(const TPainterSave&) = delete;
    TPainterSave& operator=(const TPainterSave&) = delete;

private:
    QPainter& m_painter;
};

// Background (unless it has none), walls, grid, axes, labels, title and legend.
void PaintStaticScene(QPainter& Painter, const TStaticScene& Scene);
// The series bands, in the scene's order (far to near).
void PaintSeriesScene(QPainter& Painter, const TSeriesScene& Scene);
