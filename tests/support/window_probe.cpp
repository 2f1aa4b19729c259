// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_probe.h"
#include "notices_at_once.h"
#include "simulated_frame_source.h"
#include "spin_hit.h"

#include "tapplication.h"
#include "tchart.h"
#include "tform1.h"
#include "tlineseries.h"
#include "tspinedit.h"
#include "unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QPushButton>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QtTest/QTest>

#include <numeric>
#include <optional>
#include <sstream>

namespace {

// The notices are read after each action: shown at once while the form is open.
std::optional<TNoticesAtOnce> AtOnce;

} // namespace

bool OpenMainForm()
{
    AtOnce.emplace();
    GridSize = 0;
    FrameNumber = 0;
    FinalizeUnit1();
    TApplication::Instance()->CreateForm(Form1);
    // Paced on simulated time: thousands of runs at a display's pace would take hours.
    Form1->SetFrameSource(std::make_unique<TSimulatedFrameSource>());
    Form1->show();
    return ActivateWindow(*Form1);
}

void CloseMainForm()
{
    FinalizeUnit1();
    delete Form1;
    AtOnce.reset();
}

std::string GridMismatch(std::int32_t N, std::int32_t A)
{
    std::ostringstream Out;
    if (Grid.size() != static_cast<std::size_t>(N)) {
        Out << "Grid has " << Grid.size() << " rows, not " << N;
        return Out.str();
    }
    const std::int32_t M = (N - 1) / 2;
    for (std::int32_t I = 0; I < N; ++I) {
        const auto& Row = Grid[std::size_t(I)];
        if (Row.size() != static_cast<std::size_t>(N)) {
            Out << "Grid row " << I << " has " << Row.size() << " values, not " << N;
            return Out.str();
        }
        for (std::int32_t J = 0; J < N; ++J) {
            if (Row[std::size_t(J)] != BellHeight(A, I - M, J - M)) {
                Out << "Grid[" << I << "][" << J << "] = " << Row[std::size_t(J)]
                    << " is not BellHeight(" << A << ", " << I - M << ", " << J - M << ")";
                return Out.str();
            }
        }
    }
    return {};
}

std::string ChartMismatch(const TChart& Chart)
{
    std::ostringstream Out;
    const int Count = Chart.SeriesList().Count();
    if (static_cast<std::size_t>(Count) != Grid.size()) {
        Out << "the chart shows " << Count << " series for " << Grid.size() << " grid rows";
        return Out.str();
    }
    if (Chart.OwnedSeriesCount() != Count) {
        Out << "the chart holds " << Chart.OwnedSeriesCount() << " series for " << Count
            << " shown";
        return Out.str();
    }
    for (int I = 0; I < Count; ++I) {
        const TLineSeries& Series = *Chart.SeriesList()[I];
        const auto& Row = Grid[std::size_t(I)];
        if (Series.ParentChart() != &Chart.Model() || Series.Count() != int(Row.size())) {
            Out << "series " << I << " has " << Series.Count() << " points for " << Row.size()
                << " values, or belongs to another chart";
            return Out.str();
        }
        for (int J = 0; J < Series.Count(); ++J) {
            if (Series.XValue(J) != J || Series.YValue(J) != Row[std::size_t(J)] ||
                Series.ValueColor(J) != clRed || !Series.Label(J).isEmpty()) {
                Out << "series " << I << " point " << J << " is (" << Series.XValue(J) << ", "
                    << Series.YValue(J) << ", colour " << Series.ValueColor(J)
                    << ") for grid value " << Row[std::size_t(J)];
                return Out.str();
            }
        }
    }
    return {};
}

namespace {

void SelectField(TSpinEdit& SizeControl)
{
    const QRect Field = SpinPartRect(SizeControl, QStyle::SC_SpinBoxEditField);
    QTest::mouseClick(&SizeControl, Qt::LeftButton, {}, Field.center());
    QTest::keyClick(&SizeControl, Qt::Key_A, Qt::ControlModifier);
}

} // namespace

void TypeSize(TSpinEdit& SizeControl, const QString& Text)
{
    SelectField(SizeControl);
    if (Text.isEmpty())
        QTest::keyClick(&SizeControl, Qt::Key_Backspace);
    else
        QTest::keyClicks(&SizeControl, Text);
}

void PasteSize(TSpinEdit& SizeControl, const QString& Text)
{
    QApplication::clipboard()->setText(Text);
    SelectField(SizeControl);
    QTest::keyClick(&SizeControl, Qt::Key_V, Qt::ControlModifier);
}

void ClickStart(TForm1& Form)
{
    QTest::mouseClick(Form.Button2, Qt::LeftButton);
}

std::vector<std::int32_t> FramesOneToThirty()
{
    std::vector<std::int32_t> Frames(FrameCount);
    std::iota(Frames.begin(), Frames.end(), 1);
    return Frames;
}

bool ActivateWindow(TForm1& Form)
{
    if (Form.isActiveWindow())
        return true;
    Form.activateWindow();
    return QTest::qWaitForWindowActive(&Form);
}

TRunSeen RunAnimationOf(TForm1& Form, std::int32_t ActAt, const std::function<void()>& Action)
{
    TRunSeen Seen;
    QObject Context; // drops the posted action should the run end first
    TPaintRecorder Recorder(*Form.Chart1, [&](std::int32_t Frame) {
        Seen.SeriesPerFrame.resize(std::size_t(Frame), -1);
        Seen.SeriesPerFrame.back() = Form.Chart1->SeriesList().Count();
        if (Frame == ActAt && Action) {
            // Not inside the paint: with the frame's other pending events.
            QTimer::singleShot(0, &Context, [&] {
                Seen.ActedIn = FrameNumber;
                Action();
            });
        }
    });
    Recorder.During([&Form] { ClickStart(Form); });
    return Seen;
}

TPaintRecorder::TPaintRecorder(TChart& Chart, std::function<void(std::int32_t)> OnFrame)
    : m_chart(Chart), m_onFrame(std::move(OnFrame))
{
    Chart.installEventFilter(this);
    Restart();
}

void TPaintRecorder::During(const std::function<void()>& Action)
{
    Restart();
    // A paint before the run begins (the click on Start takes the focus off the chart, which
    // then repaints without its focus mark) still sees the last run's FrameNumber: no frame.
    // A run sets FrameNumber to 1 before its first frame, and no run fails in frame 1: the
    // click has brought the size into range.
    m_lastFrame = FrameNumber;
    m_during = true;
    Action();
    m_during = false;
}

void TPaintRecorder::Restart()
{
    // A repaint asked for while idle is done by the event loop before the next click, not
    // as one of the run's frames.
    QApplication::processEvents();
    m_paints.clear();
}

std::vector<std::int32_t> TPaintRecorder::PaintedFrames() const
{
    std::vector<std::int32_t> Frames;
    for (const TPaint& Paint : m_paints)
        Frames.push_back(Paint.Frame);
    return Frames;
}

int TPaintRecorder::SeriesShownIn(std::int32_t Frame) const
{
    int Shown = -1;
    for (const TPaint& Paint : m_paints) {
        if (Paint.Frame == Frame)
            Shown = Paint.Series;
    }
    return Shown;
}

bool TPaintRecorder::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != &m_chart || Event->type() != QEvent::Paint)
        return false;
    m_paints.push_back(
        {FrameNumber, m_chart.SeriesList().Count(), m_chart.Rotation(), m_chart.Elevation()});
    // Outside a run started by During, FrameNumber can still be within the run's range (a
    // failed run stops there): only During's paints are frames.
    if (m_during && m_onFrame && FrameNumber >= 1 && FrameNumber <= FrameCount &&
        FrameNumber != m_lastFrame && !QApplication::activeModalWidget()) {
        m_lastFrame = FrameNumber;
        m_onFrame(FrameNumber);
    }
    return false;
}
