// SPDX-License-Identifier: GPL-3.0-or-later
// About gaussbell as a user opens it from the chart's menu: the version, the licence with its
// whole text a button away, and the libraries, each at the version the library loaded into the
// process tells when asked itself. And the window's keys that work wherever the focus is: from
// the size field and from Start, as from the chart, while Ctrl+C in the size field still copies
// its text.
#include "about_box.h"
#include "form_fixture.h"
#include "sound_module.h"
#include "tvalues_window.h"
#include "video_module.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// The files of the shared libraries mapped into this process, by their names ("libwebp.so.7").
QStringList MappedLibraries()
{
    // An unreadable map gives an empty list, which the test meets as a missing library and so a
    // failed check, not as a skip.
    QFile Maps(QStringLiteral("/proc/self/maps"));
    if (!Maps.open(QIODevice::ReadOnly))
        return {};
    QStringList Files;
    // Takes only the last path component, and only at the end of the line: a mapping ending in
    // /usr/lib/libwebp.so.7.1.8 yields libwebp.so.7.1.8, while a file with no .so in its name or a
    // line with no path yields nothing.
    static const QRegularExpression Library(QStringLiteral("/([^/ ]+\\.so[.0-9]*)$"));
    // Read whole before splitting: files under /proc report a size of 0, so a loop that asks for
    // the end of the file first could stop before its first line.
    for (const QByteArray& Line : Maps.readAll().split('\n')) {
        const QRegularExpressionMatch Match = Library.match(QString::fromUtf8(Line));
        // A library is usually mapped in several segments, one line each; the check keeps a single
        // entry for it.
        if (Match.hasMatch() && !Files.contains(Match.captured(1)))
            Files << Match.captured(1);
    }
    return Files;
}

// The full path of the mapped library whose file begins with Name ("libavcodec.so."); empty
// when none is.
QString MappedPath(const QString& Name)
{
    QFile Maps(QStringLiteral("/proc/self/maps"));
    if (!Maps.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& Line : Maps.readAll().split('\n')) {
        const QString Text = QString::fromUtf8(Line);
        // Two slashes matter here: the last one starts the file name that is compared, the first
        // one starts the path that is returned, since the address, permission, offset, device and
        // inode columns before it hold none.
        const qsizetype Slash = Text.lastIndexOf(u'/');
        if (Slash >= 0 && Text.mid(Slash + 1).startsWith(Name))
            return Text.mid(Text.indexOf(u'/'));
    }
    return {};
}

// Function Name of the library whose file begins with File, as loaded in this process.
template <class T> T Loaded(const QString& File, const char* Name)
{
    const QString Path = MappedPath(File);
    if (Path.isEmpty())
        return nullptr;
    // RTLD_NOLOAD gives a handle only to a library already in the process. Without it a library
    // About failed to load would be brought in by the test itself, and the check would prove
    // nothing.
    void* Handle = dlopen(Path.toLocal8Bit().constData(), RTLD_LAZY | RTLD_NOLOAD);
    return Handle ? reinterpret_cast<T>(dlsym(Handle, Name)) : nullptr;
}

// Unpacks three fields of Shift bits each, the highest first: 0x010302 with Shift 8 and Mask 0xFF
// becomes "1.3.2".
QString Dotted(unsigned Version, int Shift, unsigned Mask)
{
    return QStringLiteral("%1.%2.%3")
        .arg((Version >> 2 * Shift) & Mask)
        .arg((Version >> Shift) & Mask)
        .arg(Version & Mask);
}

TEST(TAboutLibraries, AreThoseLoadedAtTheVersionsTheyTell)
{
    // Both folders are set before the libraries are listed, because listing them loads a module
    // from there.
    SetVideoModuleFolder(QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR));
    SetSoundModuleFolder(QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR));
    const QStringList Libraries = LinkedLibraries(); // loads the video module
    // Taken after LinkedLibraries(), so that what the module brought in is among the mapped files.
    const QStringList Mapped = MappedLibraries();
    const auto Mapping = [&](const QString& Prefix) {
        for (const QString& File : Mapped)
            if (File.startsWith(Prefix))
                return true;
        return false;
    };
    using TInt = int (*)();
    using TUnsigned = unsigned (*)();
    using TText = const char* (*)();
    const auto Quantiser = Loaded<TInt>(QStringLiteral("libimagequant.so."), "liq_version");
    const auto WebP = Loaded<TInt>(QStringLiteral("libwebp.so."), "WebPGetEncoderVersion");
    const auto SoundFile = Loaded<TText>(QStringLiteral("libsndfile.so."), "sf_version_string");
    const auto Qt = Loaded<TText>(QStringLiteral("libQt6Core.so."), "qVersion");
    const auto Louis = Loaded<TText>(QStringLiteral("liblouis.so."), "lou_version");
    // Stops the test before a null function pointer could be called below.
    ASSERT_TRUE(Quantiser && WebP && SoundFile && Qt && Louis);
    // The version is one decimal number with two digits each for minor and patch: 21800 gives
    // 21800 / 10000 = 2, 218 % 100 = 18 and 21800 % 100 = 0, so "2.18.0".
    const int Q = Quantiser();
    // These are compared as whole entries, so each must match About's spelling exactly; that is
    // why the hyphen in libsndfile's own string is turned into a space.
    QStringList Expected{
        QStringLiteral("Qt ") + QString::fromLatin1(Qt()),
        QStringLiteral("libimagequant %1.%2.%3").arg(Q / 10000).arg(Q / 100 % 100).arg(Q % 100),
        QStringLiteral("libwebp ") + Dotted(unsigned(WebP()), 8, 0xFF),
        QString::fromLatin1(SoundFile())
            .replace(QStringLiteral("libsndfile-"), QStringLiteral("libsndfile ")),
        QStringLiteral("liblouis ") + QString::fromLatin1(Louis())};
    for (const QString& Library : Expected)
        EXPECT_TRUE(Libraries.contains(Library))
            << Library.toStdString() << " in " << Libraries.join(u", ").toStdString();
    // giflib tells no version at run time: About names the one it was built with, 5 the
    // release whose library is libgif.so.7, the one mapped.
    const QStringList Gif = Libraries.filter(QRegularExpression(QStringLiteral("^giflib 5\\.")));
    EXPECT_EQ(Gif.size(), 1) << Libraries.join(u", ").toStdString();
    EXPECT_TRUE(Mapping(QStringLiteral("libgif.so.7")));

    // FFmpeg's libraries, each as it tells its version, once the module has brought them in.
    struct TFfmpeg {
        const char* Name;
        const char* File;
        const char* Call;
    };
    for (const TFfmpeg& Part : {TFfmpeg{"libavformat", "libavformat.so.", "avformat_version"},
                                TFfmpeg{"libavcodec", "libavcodec.so.", "avcodec_version"},
                                TFfmpeg{"libavutil", "libavutil.so.", "avutil_version"},
                                TFfmpeg{"libswscale", "libswscale.so.", "swscale_version"}}) {
        SCOPED_TRACE(Part.Name);
        const auto Version = Loaded<TUnsigned>(QString::fromLatin1(Part.File), Part.Call);
        ASSERT_TRUE(Version);
        // Major sits above bit 16, minor and micro take 8 bits each: 0x3C1F66 reads as 60.31.102.
        const unsigned V = Version();
        const QString Named = QStringLiteral("%1 %2.%3.%4")
                                  .arg(QString::fromLatin1(Part.Name))
                                  .arg(V >> 16)
                                  .arg((V >> 8) & 0xFF)
                                  .arg(V & 0xFF);
        // filter() matches anywhere in an entry; the count of one fails both for a library left
        // out and for one listed twice.
        EXPECT_EQ(Libraries.filter(Named).size(), 1) << Libraries.join(u", ").toStdString();
    }
    const auto Release = Loaded<TText>(QStringLiteral("libavutil.so."), "av_version_info");
    ASSERT_TRUE(Release);
    EXPECT_EQ(Libraries.filter(QStringLiteral("FFmpeg ") + QString::fromLatin1(Release())).size(),
              1);
}

// Calls Answer with the modal window that opens once it has, from the modal loop.
void WhenModalOpens(std::function<void(QWidget&)> Answer)
{
    // Has no parent and outlives this call: it must tick inside the modal loop that the caller
    // enters afterwards, and it deletes itself once it has found its window.
    auto* Poll = new QTimer;
    Poll->setInterval(10);
    QObject::connect(Poll, &QTimer::timeout, [Poll, Answer = std::move(Answer)] {
        QWidget* Modal = QApplication::activeModalWidget();
        if (!Modal || !Modal->isVisible())
            return;
        // Stopped before Answer runs, since Answer may itself enter a modal loop, where another
        // tick would call it a second time. The deletion is deferred because the timer's
        // connection owns the very function being run.
        Poll->stop();
        Poll->deleteLater();
        Answer(*Modal);
    });
    Poll->start();
}

using TAboutBox = TFormTest;

TEST_F(TAboutBox, FromTheChartsMenuShowsTheVersionTheLicenceAndTheLibraries)
{
    SetVideoModuleFolder(QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR));
    SetSoundModuleFolder(QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR));
    QAction* About = Form->AboutAction();
    ASSERT_TRUE(Form->Chart1->Menu().Menu()->actions().contains(About));
    EXPECT_EQ(Form->Chart1->Menu().Menu()->actions().constLast(), About);
    // Filled inside the modal loops and checked after them; a step that was never reached leaves
    // its string empty, and the checks below then fail.
    QString Title, Text, Licence;
    WhenModalOpens([&](QWidget& Modal) {
        auto* Box = qobject_cast<QMessageBox*>(&Modal);
        ASSERT_TRUE(Box);
        Title = Box->windowTitle();
        Text = Box->text();
        QPushButton* LicenceButton = nullptr;
        for (QAbstractButton* Button : Box->buttons())
            if (Button->text().startsWith(QStringLiteral("Licence")))
                LicenceButton = qobject_cast<QPushButton*>(Button);
        ASSERT_TRUE(LicenceButton);
        // Armed before the click, so that the watcher is already ticking if the click does not
        // return until the licence is closed.
        WhenModalOpens([&](QWidget& Shown) {
            if (auto* View = Shown.findChild<QPlainTextEdit*>())
                Licence = View->toPlainText();
            // Rejecting hides the dialog at once, so the next watcher, armed only after this,
            // cannot take the licence for the box.
            qobject_cast<QDialog*>(&Shown)->reject();
            // The box comes back after the licence: closed with its Close button.
            WhenModalOpens([](QWidget& Again) {
                if (auto* Box = qobject_cast<QMessageBox*>(&Again))
                    Box->button(QMessageBox::Close)->click();
            });
        });
        LicenceButton->click();
    });
    // Returns only when the box has been closed for good, by which time the watchers above have
    // run.
    About->trigger();
    EXPECT_EQ(Title.toStdString(), "About gaussbell");
    // The newline is part of the check: version 1.2 must not pass where the text says 1.20.
    EXPECT_TRUE(Text.startsWith(QStringLiteral("gaussbell " GAUSSBELL_VERSION "\n")));
    EXPECT_TRUE(Text.contains(QStringLiteral("GPL-3.0-or-later")));
    for (const QString& Library : LinkedLibraries())
        EXPECT_TRUE(Text.contains(Library)) << Library.toStdString();
    EXPECT_TRUE(Licence.contains(QStringLiteral("GNU GENERAL PUBLIC LICENSE")));
    EXPECT_TRUE(Licence.contains(QStringLiteral("Version 3, 29 June 2007")));
    EXPECT_TRUE(Form->isVisible());
}

// Where the focus is when the key is pressed.
enum class TFocus { SizeField, Start, Chart };

struct TKeyRow {
    const char* Name;
    TFocus Focus;
    QKeyCombination Key;
};

// Found by googletest through the argument's type; failures then show the row's name in place of
// its raw bytes.
void PrintTo(const TKeyRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class TWindowKeys : public TFormTest, public testing::WithParamInterface<TKeyRow> {};

TEST_P(TWindowKeys, DoTheirJobWhereverTheFocusIs)
{
    const TKeyRow& Row = GetParam();
    // The casts give the three branches one common type, which the conditional operator needs.
    QWidget* Focus = Row.Focus == TFocus::SizeField ? static_cast<QWidget*>(Form->SpinEdit1)
                     : Row.Focus == TFocus::Start   ? static_cast<QWidget*>(Form->Button2)
                                                    : static_cast<QWidget*>(Form->Chart1);
    Focus->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Focus->hasFocus());
    int ImageAsked = 0, AnimationAsked = 0;
    // Both askers answer with an empty name, as a cancelled dialog does: the key's effect is
    // counted, no real dialog blocks the test and no file is written.
    Form->Chart1->Export().SaveDialog().SetAsker(
        [&](QWidget*, const QString&, const QString&, const QString&, QString*) {
            ++ImageAsked;
            return QString(); // cancelled
        });
    Form->SetAnimationFileAsker(
        [&](QWidget*, const QString&, const QString&, const QString&, QString*) {
            ++AnimationAsked;
            return QString();
        });
    QTest::keyClick(Focus, Row.Key.key(), Row.Key.keyboardModifiers());
    const int Key = Row.Key.toCombined();
    // Every row checks all four jobs, so a key must do its own and none of the others:
    // Ctrl+Shift+S expects 1 animation and 0 images.
    EXPECT_EQ(ImageAsked, Key == (Qt::CTRL | Qt::Key_S).toCombined() ? 1 : 0);
    EXPECT_EQ(AnimationAsked, Key == (Qt::CTRL | Qt::SHIFT | Qt::Key_S).toCombined() ? 1 : 0);
    const bool Values = Key == (Qt::CTRL | Qt::Key_T).toCombined();
    // The pointer is tested first, as there may be no values window when the key was another one.
    EXPECT_EQ(Form->Chart1->ValuesWindow() && Form->Chart1->ValuesWindow()->isVisible(), Values);
    const bool Quit = Key == (Qt::CTRL | Qt::Key_Q).toCombined();
    EXPECT_EQ(Form->isVisible(), !Quit);
    if (Form->Chart1->ValuesWindow())
        Form->Chart1->ValuesWindow()->close();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TWindowKeys,
    testing::Values(
        TKeyRow{"SaveImageFromSizeField", TFocus::SizeField, Qt::CTRL | Qt::Key_S},
        TKeyRow{"SaveImageFromStart", TFocus::Start, Qt::CTRL | Qt::Key_S},
        TKeyRow{"SaveImageFromChart", TFocus::Chart, Qt::CTRL | Qt::Key_S},
        TKeyRow{"SaveAnimationFromSizeField", TFocus::SizeField, Qt::CTRL | Qt::SHIFT | Qt::Key_S},
        TKeyRow{"SaveAnimationFromStart", TFocus::Start, Qt::CTRL | Qt::SHIFT | Qt::Key_S},
        TKeyRow{"ShowValuesFromSizeField", TFocus::SizeField, Qt::CTRL | Qt::Key_T},
        TKeyRow{"ShowValuesFromStart", TFocus::Start, Qt::CTRL | Qt::Key_T},
        TKeyRow{"QuitFromSizeField", TFocus::SizeField, Qt::CTRL | Qt::Key_Q},
        TKeyRow{"QuitFromStart", TFocus::Start, Qt::CTRL | Qt::Key_Q},
        TKeyRow{"QuitFromChart", TFocus::Chart, Qt::CTRL | Qt::Key_Q}),
    [](const testing::TestParamInfo<TKeyRow>& Row) { return std::string(Row.param.Name); });

TEST_F(TFormTest, CtrlCInTheSizeFieldCopiesItsText)
{
    Form->SpinEdit1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Form->SpinEdit1, Qt::Key_A, Qt::ControlModifier);
    // Emptied after selecting, so that the text found below can only come from the Ctrl+C that
    // follows.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(Form->SpinEdit1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              Form->SpinEdit1->text().toStdString());
    // An image here would mean that the key had also copied a picture, not just the field's text.
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

// Ctrl+Q during a run closes the window as its close button does: once the run has drawn its
// last frame.
TEST_F(TFormTest, CtrlQDuringARunClosesOnceTheRunHasEnded)
{
    std::int32_t FrameWhenPressed = 0;
    bool VisibleAfterPress = false;
    // Queued now, but run only when Button2Click() first handles events, which puts the key press
    // in the middle of the run.
    QTimer::singleShot(0, Form.get(), [&] {
        FrameWhenPressed = FrameNumber;
        QTest::keyClick(Form->SpinEdit1, Qt::Key_Q, Qt::ControlModifier);
        VisibleAfterPress = Form->isVisible();
    });
    Form->Button2Click();
    EXPECT_GE(FrameWhenPressed, 1);
    EXPECT_LT(FrameWhenPressed, FrameCount);
    EXPECT_TRUE(VisibleAfterPress);
    // The counter stands one past the last frame, so the run went through all of them and was not
    // cut short by the key.
    EXPECT_EQ(FrameNumber, FrameCount + 1);
    EXPECT_FALSE(Form->isVisible());
}

} // namespace
