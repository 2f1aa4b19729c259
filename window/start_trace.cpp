// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_trace.h"

#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QSet>
#include <QWidget>
#include <QtGlobal>

#include <cstdio>
#include <ctime>

namespace {

// The shared libraries mapped into the process: the files of its mappings whose names hold
// ".so".
qsizetype MappedLibraries()
{
    QFile Maps(QStringLiteral("/proc/self/maps"));
    if (!Maps.open(QIODevice::ReadOnly))
        return -1;
    QSet<QByteArray> Files;
    for (const QByteArray& Line : Maps.readAll().split('\n')) {
        const qsizetype Path = Line.indexOf('/');
        if (Path >= 0 && Line.indexOf(".so", Path) >= 0)
            Files.insert(Line.mid(Path));
    }
    return Files.size();
}

// Lets the first paint event through to the widget, then tells its end, and goes.
class TFirstPaint final : public QObject {
public:
    explicit TFirstPaint(QWidget& Widget) : QObject(&Widget) { Widget.installEventFilter(this); }

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::Paint || m_inside)
            return false;
        // The widget paints now, inside this call, so that its end can be timed.
        m_inside = true;
        Watched->event(Event);
        timespec Now{};
        clock_gettime(CLOCK_MONOTONIC, &Now);
        std::fprintf(stderr, "gaussbell: first paint at %lld ns, %lld shared libraries\n",
                     static_cast<long long>(Now.tv_sec) * 1'000'000'000LL + Now.tv_nsec,
                     static_cast<long long>(MappedLibraries()));
        std::fflush(stderr);
        Watched->removeEventFilter(this);
        deleteLater();
        return true;
    }

private:
    bool m_inside = false;
};

} // namespace

void TraceFirstPaint(QWidget& Widget)
{
    if (qEnvironmentVariableIsSet("GAUSSBELL_TRACE_START"))
        new TFirstPaint(Widget);
}
