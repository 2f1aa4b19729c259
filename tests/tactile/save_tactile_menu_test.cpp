// SPDX-License-Identifier: GPL-3.0-or-later
// Save tactile picture… as a user reaches it from the chart's menu by keyboard: the frame the
// chart shows, at the size it was drawn at, before any run the last frame at the size field's
// size; a file that cannot be written is a warning box and leaves nothing.
#include "page_rules.h"

#include "error_box_watcher.h"
#include "form_fixture.h"
#include "window_probe.h"

#include "bell_animation.h"
#include "tchart.h"
#include "tnotice.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

class TSaveTactileMenu : public TFormTest {
protected:
    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        Form->Chart1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(Form->Chart1, Key, Modifiers);
    }

    // Opens the chart's menu with Shift+F10 and walks down to Save tactile picture….
    void ChooseSaveTactile()
    {
        Form->Chart1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(Form->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(Menu, nullptr);
        for (int Step = 0; Step < 10 && Menu->activeAction() != Form->SaveTactileAction(); ++Step)
            QTest::keyClick(Menu, Qt::Key_Down);
        ASSERT_EQ(Menu->activeAction(), Form->SaveTactileAction());
        QTest::keyClick(Menu, Qt::Key_Return);
    }

    // The caption of the SVG saved to File, read back from its braille.
    static QString CaptionOf(const QString& File)
    {
        QFile Svg(File);
        if (!Svg.open(QIODevice::ReadOnly))
            return QStringLiteral("(no file)");
        const TSortedPage Page =
            SortPage(ReadSvgPage(Svg.readAll()), *TBrailleTable::Open("en-ueb-g1.ctb"));
        return Page.Labels.size() > 1 ? Page.Labels[1].Text : QStringLiteral("(no caption)");
    }

    // Saves through the menu into Folder and gives the caption the picture has.
    QString SaveAndRead(const QString& Name)
    {
        const QString File = QDir(m_folder.path()).filePath(Name);
        Form->SetTactileFileAsker([&](QWidget*, const QString&, const QString&, const QString&,
                                      QString*) { return File; });
        ChooseSaveTactile();
        return CaptionOf(File);
    }

    QTemporaryDir m_folder;
};

TEST_F(TSaveTactileMenu, FollowsSaveAnimationAndSavesTheFrameShown)
{
    const QList<QAction*> Items = Form->Chart1->Menu().Menu()->actions();
    const qsizetype At = Items.indexOf(Form->SaveTactileAction());
    ASSERT_GT(At, 0);
    EXPECT_EQ(Items[At - 1], Form->SaveAnimationAction());
    EXPECT_EQ(Form->SaveTactileAction()->text(), QStringLiteral("Save tactile picture…"));

    TypeSize(*Form->SpinEdit1, "24");
    ClickStart(*Form);
    ASSERT_EQ(FrameNumber, FrameCount + 1);
    EXPECT_EQ(SaveAndRead("last.svg").toStdString(), "Size 24, frame 30");
    EXPECT_EQ(Form->Notice()->FullText().toStdString(),
              ("Tactile picture saved to " +
               QDir::toNativeSeparators(QDir(m_folder.path()).filePath("last.svg")) + ".")
                  .toStdString());
    // Stepped back, the frame shown; the size field's new size is not the frame's.
    Press(Qt::Key_Comma);
    TypeSize(*Form->SpinEdit1, "50");
    EXPECT_EQ(SaveAndRead("stepped.svg").toStdString(), "Size 24, frame 29");
    Press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(SaveAndRead("first.svg").toStdString(), "Size 24, frame 1");
}

// The dialog offers the tactile picture's formats of the table, PDF first, and proposes
// "tactile"; a name typed without a suffix gets the first format's, the PDF's.
TEST_F(TSaveTactileMenu, OffersThePdfAndTheSvgForSwellPaper)
{
    QString Caption, Proposed, Filters;
    const QString Typed = QDir(m_folder.path()).filePath("page");
    Form->SetTactileFileAsker(
        [&](QWidget*, const QString& Asked, const QString& Path, const QString& Offered, QString*) {
            Caption = Asked;
            Proposed = Path;
            Filters = Offered;
            return Typed;
        });
    ChooseSaveTactile();
    EXPECT_EQ(Caption.toStdString(), "Save tactile picture");
    EXPECT_EQ(QFileInfo(Proposed).fileName().toStdString(), "tactile");
    EXPECT_EQ(Filters.toStdString(), "PDF for swell paper or an embosser (*.pdf);;"
                                     "SVG for swell paper or an embosser (*.svg)");
    EXPECT_TRUE(QFileInfo::exists(Typed + ".pdf"));
}

TEST_F(TSaveTactileMenu, AFrameShownAgainHasTheSizeItWasDrawnAt)
{
    // The size typed while the run draws takes effect at the next frame: frames 1 to 5 are
    // drawn at 24, the rest at 42.
    TypeSize(*Form->SpinEdit1, "24");
    Frames->OnWait = [this, Typed = false]() mutable {
        if (!Typed && Form->Player().Playback().Shown() == 5) {
            Typed = true;
            TypeSize(*Form->SpinEdit1, "42");
        }
    };
    ClickStart(*Form);
    ASSERT_EQ(FrameNumber, FrameCount + 1);
    Frames->OnWait = {};
    EXPECT_EQ(SaveAndRead("last.svg").toStdString(), "Size 42, frame 30");
    Press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(SaveAndRead("first.svg").toStdString(), "Size 24, frame 1");
    for (int Step = 1; Step < 5; ++Step)
        Press(Qt::Key_Period);
    EXPECT_EQ(SaveAndRead("fifth.svg").toStdString(), "Size 24, frame 5");
    Press(Qt::Key_Period);
    EXPECT_EQ(SaveAndRead("sixth.svg").toStdString(), "Size 42, frame 6");
}

TEST_F(TSaveTactileMenu, BeforeAnyRunTheLastFrameAtTheSizeFieldsSize)
{
    TypeSize(*Form->SpinEdit1, "30");
    EXPECT_EQ(SaveAndRead("thirty.svg").toStdString(), "Size 30, frame 30");
    // Below the field's range: the field brings it into 20 to 100 as the chart takes the focus.
    TypeSize(*Form->SpinEdit1, "5");
    EXPECT_EQ(SaveAndRead("five.svg").toStdString(), "Size 20, frame 30");
}

TEST_F(TSaveTactileMenu, AFileThatCannotBeWrittenIsAWarningAndLeavesNothing)
{
    const QString File = QDir(m_folder.path()).filePath("missing/folder.pdf");
    Form->SetTactileFileAsker(
        [&](QWidget*, const QString&, const QString&, const QString&, QString*) { return File; });
    TErrorBoxWatcher Boxes;
    ChooseSaveTactile();
    ASSERT_EQ(Boxes.Seen().size(), 1U);
    EXPECT_EQ(Boxes.Seen()[0].Caption, "Save tactile picture");
    EXPECT_TRUE(Boxes.Seen()[0].Text.startsWith("The tactile picture could not be saved to " +
                                                QDir::toNativeSeparators(File) + ".\n\n"))
        << Boxes.Seen()[0].Text.toStdString();
    EXPECT_EQ(Boxes.Seen()[0].Icon, QMessageBox::Warning);
    EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
}

} // namespace
