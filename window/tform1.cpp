#include "tform1.h"

#include "chart_binding.h"
#include "tapplication.h"
#include "unit1.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QMargins>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QWindow>

#include <utility>

namespace {

// Start clicked inside a run's pending events is ignored: a second run would interleave with
// the first. A close request made during a run is remembered and carried out afterwards.
bool RunInProgress = false;
bool CloseRequested = false;

class TRunScope {
public:
    TRunScope() { RunInProgress = true; }
    ~TRunScope() { RunInProgress = false; }
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;
};

// The stored size includes the window frame, which Qt's size does not. The frame is known
// only once the window manager has framed the window, so the client size is fitted at the
// first exposure; without a frame the stored size is the client size already.
class TOuterSizeFitter final : public QObject {
public:
    TOuterSizeFitter(QWidget& Form, QSize OuterSize)
        : QObject(&Form), m_form(Form), m_outerSize(OuterSize)
    {
    }

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        auto* Window = qobject_cast<QWindow*>(Watched);
        if (Event->type() == QEvent::Expose && Window && Window->isExposed()) {
            const QMargins Frame = Window->frameMargins();
            if (!Frame.isNull())
                m_form.resize(m_outerSize.shrunkBy(Frame));
            Window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_form;
    QSize m_outerSize;
};

} // namespace

TForm1::TForm1(QWidget* Parent) : QWidget(Parent)
{
    setupUi(this);

    // What the form description stores but uic does not apply: the outer position, the
    // font's pixel height and the button-face background.
    QFont StoredFont = font();
    StoredFont.setPixelSize(property("FontPixelSize").toInt());
    setFont(StoredFont);
    setBackgroundRole(QPalette::Button);
    // The stored size is the outer one: the frame's rectangle is known before it is shown.
    const QRect Stored(property("Left").toInt(), property("Top").toInt(), width(), height());
    move(PlaceFrame(Stored, AvailableAreaFor(Stored)));
    create();
    windowHandle()->installEventFilter(new TOuterSizeFitter(*this, size()));

    // The run counts as in progress until its error, if any, has been reported, so a close
    // requested meanwhile also waits for the error box.
    connect(Button2, &QPushButton::clicked, this, [this] {
        if (RunInProgress)
            return;
        {
            const TRunScope Run;
            GuardedHandler([this] { Button2Click(); })();
        }
        if (std::exchange(CloseRequested, false))
            close();
    });
}

void TForm1::Button2Click()
{
    TChartBinding Binding(*Chart1, *SpinEdit1);
    RunAnimation(Binding, GridSize, FrameNumber, Grid);
}

void TForm1::closeEvent(QCloseEvent* Event)
{
    if (RunInProgress) {
        CloseRequested = true;
        Event->ignore();
        return;
    }
    QWidget::closeEvent(Event);
}
