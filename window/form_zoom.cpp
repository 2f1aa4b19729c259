// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_zoom.h"

#include "chart_picture.h"
#include "tchart.h"
#include "window_placement.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMargins>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

// The window's frame as the window manager draws it; none before it is framed or offscreen.
QMargins FrameOf(const QWidget& Form)
{
    const QWindow* Window = Form.windowHandle();
    return Window ? Window->frameMargins() : QMargins();
}

QAction* WindowAction(QWidget& Form, const QString& Text, const QList<QKeySequence>& Keys)
{
    auto* Action = new QAction(Text, &Form);
    Action->setShortcuts(Keys);
    // Anywhere in the window: the zoom is the window's, not the chart's.
    Action->setShortcutContext(Qt::WindowShortcut);
    Form.addAction(Action);
    return Action;
}

// The text line of Widget: itself, or a spin box's.
QLineEdit* TextOf(QWidget* Widget)
{
    if (!Widget)
        return nullptr;
    if (auto* Text = qobject_cast<QLineEdit*>(Widget))
        return Text;
    return Widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// The style's own drawing of the size field and Start, at the zoom: each frame, the spin box's
// buttons and arrows and the focus mark drawn as at 100 percent, with the painter scaled, so
// that their lines are as much thicker and crisp, as a screen of that pixel ratio draws them.
// Their text is the widgets' own, in the zoomed font; the spin box's parts are where the scaled
// drawing puts them, for the pointer too.
class TZoomedStyle final : public QProxyStyle {
public:
    void SetFactor(double Factor) { m_factor = Factor; }

    QRect subControlRect(ComplexControl Control, const QStyleOptionComplex* Option, SubControl Part,
                         const QWidget* Widget) const override
    {
        if (Control != CC_SpinBox || m_drawing)
            return QProxyStyle::subControlRect(Control, Option, Part, Widget);
        const QStyleOptionSpinBox AtStored = Unscaled(*Option);
        return ScaledRect(QProxyStyle::subControlRect(Control, &AtStored, Part, Widget),
                          m_factor);
    }

    void drawComplexControl(ComplexControl Control, const QStyleOptionComplex* Option,
                            QPainter* Painter, const QWidget* Widget) const override
    {
        if (Control != CC_SpinBox || m_drawing) {
            QProxyStyle::drawComplexControl(Control, Option, Painter, Widget);
            return;
        }
        const QStyleOptionSpinBox AtStored = Unscaled(*Option);
        Scaled(Painter,
               [&] { QProxyStyle::drawComplexControl(Control, &AtStored, Painter, Widget); });
    }

    void drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                     const QWidget* Widget) const override
    {
        if (Element != CE_PushButtonBevel || m_drawing) {
            QProxyStyle::drawControl(Element, Option, Painter, Widget);
            return;
        }
        QStyleOptionButton AtStored = *qstyleoption_cast<const QStyleOptionButton*>(Option);
        AtStored.rect = Stored(Option->rect);
        Scaled(Painter, [&] { QProxyStyle::drawControl(Element, &AtStored, Painter, Widget); });
    }

    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override
    {
        if (Element != PE_FrameFocusRect || m_drawing) {
            QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
            return;
        }
        QStyleOptionFocusRect AtStored;
        if (const auto* Focus = qstyleoption_cast<const QStyleOptionFocusRect*>(Option))
            AtStored = *Focus;
        else
            static_cast<QStyleOption&>(AtStored) = *Option;
        AtStored.rect = Stored(Option->rect);
        Scaled(Painter, [&] { QProxyStyle::drawPrimitive(Element, &AtStored, Painter, Widget); });
    }

private:
    // Rect as it is at 100 percent.
    QRect Stored(const QRect& Rect) const { return ScaledRect(Rect, 1 / m_factor); }

    // The spin box's option as it is at 100 percent. It is kept by value: the options have no
    // virtual destructor, so a spin box's option must never be deleted as a plain complex one.
    QStyleOptionSpinBox Unscaled(const QStyleOptionComplex& Option) const
    {
        QStyleOptionSpinBox Copy;
        if (const auto* Spin = qstyleoption_cast<const QStyleOptionSpinBox*>(&Option))
            Copy = *Spin;
        else
            static_cast<QStyleOptionComplex&>(Copy) = Option;
        Copy.rect = Stored(Option.rect);
        return Copy;
    }

    // Draw with Painter scaled to the zoom; what the base style asks of this meanwhile is
    // answered at 100 percent.
    template <class TDraw> void Scaled(QPainter* Painter, TDraw Draw) const
    {
        Painter->save();
        Painter->scale(m_factor, m_factor);
        m_drawing = true;
        Draw();
        m_drawing = false;
        Painter->restore();
    }

    double m_factor = 1;
    mutable bool m_drawing = false;
};

int NextWindowZoom(int Percent, int Direction)
{
    if (Direction > 0) {
        for (const int Step : WindowZoomSteps)
            if (Step > Percent)
                return Step;
        return Percent;
    }
    for (auto Step = std::rbegin(WindowZoomSteps); Step != std::rend(WindowZoomSteps); ++Step)
        if (*Step < Percent)
            return *Step;
    return Percent;
}

QRect ScaledRect(const QRect& Stored, double Factor)
{
    const auto Scaled = [Factor](int Edge) { return int(std::lround(Edge * Factor)); };
    // QRect's right edge is one pixel short of the next one's left: scaled from there.
    const int Left = Scaled(Stored.left()), Top = Scaled(Stored.top());
    return {QPoint(Left, Top), QPoint(Scaled(Stored.left() + Stored.width()) - 1,
                                      Scaled(Stored.top() + Stored.height()) - 1)};
}

QString WindowZoomText(int Percent)
{
    return QCoreApplication::translate("TFormZoom", "Window zoom %L1 percent.").arg(Percent);
}

TFormZoom::TFormZoom(TParts Parts)
    : QObject(Parts.Form), m_parts(std::move(Parts)), m_style(new TZoomedStyle)
{
    m_style->setParent(this);
    QWidget& Form = *m_parts.Form;
    m_stored.push_back(m_parts.Chart->geometry());
    for (const QWidget* Control : m_parts.Controls)
        m_stored.push_back(Control->geometry());
    m_storedFontPixels = Form.font().pixelSize();
    m_storedTipFont = QToolTip::font();
    Form.installEventFilter(this);

    // Plus is Shift+= on many layouts, and = beside it is what browsers take too.
    m_larger =
        WindowAction(Form, QCoreApplication::translate("TFormZoom", "Larger"),
                     {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus),
                      QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_smaller = WindowAction(Form, QCoreApplication::translate("TFormZoom", "Smaller"),
                             {QKeySequence::ZoomOut});
    m_normal = WindowAction(Form, QCoreApplication::translate("TFormZoom", "Normal size"),
                            {QKeySequence(Qt::CTRL | Qt::Key_0)});
    m_present = WindowAction(Form, QCoreApplication::translate("TFormZoom", "Present"),
                             {QKeySequence(Qt::Key_F11)});
    m_present->setCheckable(true);
    connect(m_larger, &QAction::triggered, this, [this] { ZoomIn(); });
    connect(m_smaller, &QAction::triggered, this, [this] { ZoomOut(); });
    connect(m_normal, &QAction::triggered, this, [this] { SetZoom(100); });
    connect(m_present, &QAction::triggered, this, [this] { SetPresenting(!m_presenting); });

    m_menu = new QMenu(QCoreApplication::translate("TFormZoom", "Window zoom"), &Form);
    m_menu->addActions({m_larger, m_smaller, m_normal});
    m_menu->addSeparator();
    m_steps = new QActionGroup(m_menu);
    for (const int Step : WindowZoomSteps) {
        //: A step of the window's zoom in its menu: "150 %".
        QAction* Item =
            m_menu->addAction(QCoreApplication::translate("TFormZoom", "%L1 %").arg(Step));
        Item->setCheckable(true);
        Item->setData(Step);
        m_steps->addAction(Item);
        connect(Item, &QAction::triggered, this, [this, Step] { SetZoom(Step); });
    }
    // The screen's room may have changed since: the steps that fit now are offered.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { SyncItems(); });
    SyncItems();
}

QSize TFormZoom::ClientAt(int Percent) const
{
    const QSize Stored = m_parts.StoredOuterSize.shrunkBy(FrameOf(*m_parts.Form));
    return (QSizeF(Stored) * (Percent / 100.0)).toSize();
}

bool TFormZoom::Fits(int Percent) const
{
    if (Percent <= 100)
        return true;
    const QRect Available = AvailableAreaFor(m_parts.Form->frameGeometry());
    if (Available.isEmpty())
        return true;
    const QSize Needed = ClientAt(Percent).grownBy(FrameOf(*m_parts.Form));
    return Needed.width() <= Available.width() && Needed.height() <= Available.height();
}

bool TFormZoom::SetZoom(int Percent)
{
    if (m_presenting || std::find(std::begin(WindowZoomSteps), std::end(WindowZoomSteps),
                                  Percent) == std::end(WindowZoomSteps))
        return false;
    if (Percent > m_zoom && !Fits(Percent)) {
        m_parts.Tell(QCoreApplication::translate(
                         "TFormZoom", "Window zoom %L1 percent: the screen has no room for more.")
                         .arg(m_zoom));
        SyncItems();
        return false;
    }
    QWidget& Form = *m_parts.Form;
    if (Percent != m_zoom) {
        if (m_zoom == 100)
            m_base = Form.size();
        m_zoom = Percent;
        Apply(Percent / 100.0);
        // Grown to hold the components, never below the size it had at 100 percent, and
        // back to that size at 100; always within the screen's free area.
        QSize Client = Percent == 100 ? m_base : ClientAt(Percent).expandedTo(m_base);
        const QMargins Frame = FrameOf(Form);
        const QRect Available = AvailableAreaFor(Form.frameGeometry());
        if (!Available.isEmpty())
            Client = Client.boundedTo(Available.size().shrunkBy(Frame));
        Form.resize(Client);
        Form.move(
            PlaceFrame(QRect(Form.frameGeometry().topLeft(), Client.grownBy(Frame)), Available));
        m_parts.PlaceRest();
    }
    SyncItems();
    // Told also when it stays, at either end of the steps: the user hears where it stopped.
    m_parts.Tell(WindowZoomText(m_zoom));
    return true;
}

void TFormZoom::ZoomIn()
{
    SetZoom(NextWindowZoom(m_zoom, 1));
}

void TFormZoom::ZoomOut()
{
    SetZoom(NextWindowZoom(m_zoom, -1));
}

void TFormZoom::Apply(double Factor)
{
    QWidget& Form = *m_parts.Form;
    TChart& Chart = *m_parts.Chart;
    QFont Font = Form.font();
    const QFont StoredFont = [&] {
        QFont F = Font;
        F.setPixelSize(m_storedFontPixels);
        return F;
    }();
    // The chart keeps the stored font and draws it at its scale: from the form it would
    // take the enlarged one and draw that larger again.
    if (Factor != 1)
        Chart.setFont(StoredFont);
    Font.setPixelSize(int(std::lround(m_storedFontPixels * Factor)));
    Form.setFont(Font);
    if (Factor == 1)
        Chart.setFont(QFont()); // inherited again, as stored
    Chart.setGeometry(ScaledRect(m_stored[0], Factor));
    Chart.SetScale(Factor);
    m_style->SetFactor(Factor);
    for (std::size_t I = 0; I < m_parts.Controls.size(); ++I) {
        QWidget& Control = *m_parts.Controls[I];
        Control.setGeometry(ScaledRect(m_stored[I + 1], Factor));
        // The application's style again at 100 percent, as stored.
        QStyle* Style = Factor != 1 ? m_style : nullptr;
        if (Control.testAttribute(Qt::WA_SetStyle) != (Style != nullptr))
            Control.setStyle(Style);
        Control.update();
    }
    ScaleToolTips(Factor);
}

void TFormZoom::ScaleToolTips(double Factor)
{
    // Qt's tool tips have a font of their own, the application's for them, not the form's.
    QFont Tip = m_storedTipFont;
    if (Factor != 1) {
        if (Tip.pixelSize() > 0)
            Tip.setPixelSize(int(std::lround(Tip.pixelSize() * Factor)));
        else
            Tip.setPointSizeF(Tip.pointSizeF() * Factor);
    }
    if (Tip != QToolTip::font())
        QToolTip::setFont(Tip);
}

void TFormZoom::SetPresenting(bool On)
{
    if (On == m_presenting) {
        m_present->setChecked(m_presenting);
        return;
    }
    QWidget& Form = *m_parts.Form;
    TChart& Chart = *m_parts.Chart;
    if (On) {
        m_normalGeometry = Form.geometry();
        m_normalState = Form.windowState();
        QWidget* Focus = QApplication::focusWidget();
        m_normalFocus = Focus && Focus->window() == &Form ? Focus : nullptr;
        if (const QLineEdit* Text = TextOf(m_normalFocus)) {
            m_normalCursor = Text->cursorPosition();
            m_normalSelectionStart = Text->selectionStart();
            m_normalSelectionLength = Text->selectedText().size();
        }
        m_presenting = true;
        // The keys go to the chart first, as on returning to the window: the size field keeps
        // its selection for when the window comes back.
        Chart.setFocus(Qt::ActiveWindowFocusReason);
        for (QWidget* Control : m_parts.Controls)
            Control->hide();
        // Over the notice, which stays shown beneath it for screen readers to hear.
        Chart.raise();
        Form.showFullScreen();
        FillWithChart();
    } else {
        m_presenting = false;
        if (m_normalState.testFlag(Qt::WindowMaximized)) {
            Form.showMaximized();
        } else {
            Form.showNormal();
            Form.setGeometry(m_normalGeometry);
        }
        for (QWidget* Control : m_parts.Controls)
            Control->show();
        // Back in its stored place among the components, below the rest.
        if (!m_parts.Controls.empty())
            Chart.stackUnder(m_parts.Controls.front());
        Apply(m_zoom / 100.0);
        m_parts.PlaceRest();
        if (m_normalFocus) {
            m_normalFocus->setFocus(Qt::ActiveWindowFocusReason);
            // The text as it was: the size field sets its text anew as the focus leaves it.
            if (QLineEdit* Text = TextOf(m_normalFocus)) {
                // A selection made backwards keeps the cursor at its start.
                const bool Backwards = m_normalCursor == m_normalSelectionStart;
                if (m_normalSelectionStart >= 0 && Backwards)
                    Text->setSelection(m_normalSelectionStart + m_normalSelectionLength,
                                       -m_normalSelectionLength);
                else if (m_normalSelectionStart >= 0)
                    Text->setSelection(m_normalSelectionStart, m_normalSelectionLength);
                else
                    Text->setCursorPosition(m_normalCursor);
            }
        }
    }
    SyncItems();
    m_parts.Tell(m_presenting ? QCoreApplication::translate(
                                    "TFormZoom", "Presenting. Escape or F11 returns to the window.")
                              : QCoreApplication::translate("TFormZoom", "Back in the window."));
}

void TFormZoom::FillWithChart()
{
    QWidget& Form = *m_parts.Form;
    TChart& Chart = *m_parts.Chart;
    Chart.setGeometry(Form.rect());
    // In proportion to the screen as the stored chart is to its own size, its readouts too.
    Chart.SetScale(FittedScale(Form.size(), m_stored[0].size()));
    ScaleToolTips(Chart.Scale());
}

void TFormZoom::FormResized()
{
    if (m_presenting)
        FillWithChart();
}

void TFormZoom::SyncItems()
{
    m_present->setChecked(m_presenting);
    for (QAction* Action : {m_larger, m_smaller, m_normal})
        Action->setEnabled(!m_presenting);
    for (QAction* Item : m_steps->actions()) {
        const int Step = Item->data().toInt();
        Item->setEnabled(!m_presenting && (Step <= m_zoom || Fits(Step)));
        Item->setChecked(Step == m_zoom);
    }
}

bool TFormZoom::eventFilter(QObject* Watched, QEvent* Event)
{
    // Escape reaches the form when the chart has not taken it (the data cursor stops on it
    // first).
    if (Watched == m_parts.Form && m_presenting && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(Event)->modifiers() == Qt::NoModifier) {
        SetPresenting(false);
        return true;
    }
    return false;
}
