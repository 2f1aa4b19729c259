// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest Qt Widgets program with a window, what gaussbell's start is measured against
// (bench/startup_time.py): an application object and one widget, which tells the end of its
// first paint as gaussbell's trace does (window/start_trace.h), then goes on running until it
// is stopped.
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QSet>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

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

class TMinimalWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        Painter.fillRect(rect(), palette().window());
        Painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("A minimal window"));
        Painter.end();
        if (m_told)
            return;
        m_told = true;
        timespec Now{};
        clock_gettime(CLOCK_MONOTONIC, &Now);
        std::fprintf(stderr, "minimal_window: first paint at %lld ns, %lld shared libraries\n",
                     static_cast<long long>(Now.tv_sec) * 1'000'000'000LL + Now.tv_nsec,
                     static_cast<long long>(MappedLibraries()));
        std::fflush(stderr);
    }

private:
    bool m_told = false;
};

} // namespace

int main(int Argc, char** Argv)
{
    QApplication Application(Argc, Argv);
    TMinimalWindow Window;
    Window.resize(423, 327); // the stored size of gaussbell's window
    Window.show();
    return QApplication::exec();
}
