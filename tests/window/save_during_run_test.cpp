// SPDX-License-Identifier: GPL-3.0-or-later
// Copying and saving the chart while Start's run draws: what is taken is the frame the
// screen shows, and the run goes on to its end.
#include "form_fixture.h"
#include "window_probe.h"

#include "bell_animation.h"
#include "chart_export.h"
#include "tchart.h"
#include "tspinedit.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using TSaveDuringRun = TFormTest;

TEST_F(TSaveDuringRun, CopyAndSaveTakeTheFrameOnScreen)
{
    struct TCase {
        const char* Name;
        Qt::Key Key;
    };
    const TCase Cases[] = {{"Ctrl+S", Qt::Key_S}, {"Ctrl+C", Qt::Key_C}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Form->SpinEdit1->SetValue(30);
        TChart& Chart = *Form->Chart1;
        TChartExport* Export = &Chart.Export();
        QTemporaryDir Folder;
        ASSERT_TRUE(Folder.isValid());
        const QString File = Folder.filePath("frame.png");
        TPaintRecorder Recorder(Chart);
        // The frame number at the chart's last paint.
        const auto LastPainted = [&] {
            return Recorder.Paints().empty() ? -1 : Recorder.Paints().back().Frame;
        };
        std::int32_t AskedAt = 0, ShownWhenAsked = -1;
        Export->SaveDialog().SetAsker(
            [&](QWidget*, const QString&, const QString&, const QString&, QString*) {
                AskedAt = FrameNumber;
                ShownWhenAsked = LastPainted();
                return File;
            });
        QImage Expected;
        std::int32_t PressedAt = 0;
        // In the second frame's pending events: the frame just drawn may not be painted yet.
        QObject Context;
        QTimer::singleShot(0, &Context, [&] {
            QTimer::singleShot(0, &Context, [&] {
                PressedAt = FrameNumber;
                Chart.setFocus();
                QTest::keyClick(&Chart, C.Key, Qt::ControlModifier);
                Expected = Export->Picture();
                EXPECT_EQ(LastPainted(), PressedAt); // on screen when the key was done
            });
        });
        QGuiApplication::clipboard()->clear();
        ClickStart(*Form);

        ASSERT_GE(PressedAt, 1);
        EXPECT_EQ(FrameNumber, FrameCount + 1); // the run went on to its end
        const QImage Taken =
            C.Key == Qt::Key_S ? QImage(File) : QGuiApplication::clipboard()->image();
        ASSERT_FALSE(Taken.isNull());
        EXPECT_EQ(Taken.convertToFormat(QImage::Format_ARGB32),
                  Expected.convertToFormat(QImage::Format_ARGB32));
        if (C.Key == Qt::Key_S) {
            EXPECT_EQ(AskedAt, PressedAt);
            EXPECT_EQ(ShownWhenAsked, PressedAt);
        }
    }
}

} // namespace
