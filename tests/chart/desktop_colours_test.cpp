// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop says of its colours and the chart following it: the GTK theme's name, GTK's
// settings file, the settings portal over a D-Bus of the test's own (a fake portal on a private
// dbus-daemon), and the chart that takes a dark scheme and high contrast from them, also when
// only its palette tells it that something changed.
#include "chart_colours.h"
#include "desktop_colours.h"
#include "shown_chart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>

#ifdef GAUSSBELL_TEST_PORTAL
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

using namespace chart_test;

namespace {

// Checks desktop colour detection in widening steps, from plain functions fed with literal values,
// through the settings file and environment, to a shown chart and a live bus. The chart test goes
// through the shared TDesktopWatch::Instance(), while the bus tests build a watch of their own on
// a private address. Environment variables and the shared watch outlive a single test, so
// variables are set through a scoped TVariable and the watch is told to reread once they change.
// In the portal test the fake portal must be served before the watch is built, and its answers and
// signals arrive only while the event loop runs.
struct TThemeRow {
    // Becomes part of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* Name;
    const char* Theme;
    // Stands for GTK's prefer-dark setting. One row sets it, with a plain theme name, to show that
    // the flag alone is enough for dark.
    bool PreferDark;
    TColourScheme Scheme;
    bool HighContrast;
};

// Plain Adwaita expects Unknown rather than Light, as its name settles nothing, while HighContrast
// without a dark variant does expect Light.
const TThemeRow ThemeRows[] = {
    {"Nothing", "", false, TColourScheme::Unknown, false},
    {"Adwaita", "Adwaita", false, TColourScheme::Unknown, false},
    {"AdwaitaDarkByName", "Adwaita-dark", false, TColourScheme::Dark, false},
    {"AdwaitaDarkVariant", "Adwaita:dark", false, TColourScheme::Dark, false},
    {"PreferDarkSetting", "Adwaita", true, TColourScheme::Dark, false},
    {"OtherThemesDarkByName", "Arc-Dark", false, TColourScheme::Dark, false},
    {"HighContrast", "HighContrast", false, TColourScheme::Light, true},
    {"HighContrastInverse", "HighContrastInverse", false, TColourScheme::Dark, true},
    {"HighContrastDarkVariant", "HighContrast:dark", false, TColourScheme::Dark, true},
    {"NamesInAnyCase", "highcontrast", false, TColourScheme::Light, true},
    // A name that only contains the words is another theme.
    {"NotQuiteTheName", "HighContrastish", false, TColourScheme::Unknown, false},
};

class TGtkThemeName : public ::testing::TestWithParam<TThemeRow> {};

TEST_P(TGtkThemeName, SaysWhatItsNameSays)
{
    const TThemeRow& Row = GetParam();
    const TDesktopColours Colours = ColoursOfGtkTheme(QString::fromUtf8(Row.Theme), Row.PreferDark);
    EXPECT_EQ(Colours.Scheme, Row.Scheme);
    EXPECT_EQ(Colours.HighContrast, Row.HighContrast);
}

INSTANTIATE_TEST_SUITE_P(Rows, TGtkThemeName, ::testing::ValuesIn(ThemeRows),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(DesktopColours, ThePortalsSchemeWinsAndEitherAsksForHighContrast)
{
    // The first argument is the scheme, 1 dark, 2 light and 0 no preference; the second is the
    // contrast, where 1 asks for high. An empty optional is a setting without an answer and counts
    // like 0.
    EXPECT_EQ(ColoursOfPortal(1u, 0u), (TDesktopColours{TColourScheme::Dark, false}));
    EXPECT_EQ(ColoursOfPortal(2u, 1u), (TDesktopColours{TColourScheme::Light, true}));
    EXPECT_EQ(ColoursOfPortal(0u, std::nullopt), TDesktopColours());
    EXPECT_EQ(ColoursOfPortal(std::nullopt, std::nullopt), TDesktopColours());
    // A value the portal does not define says nothing.
    EXPECT_EQ(ColoursOfPortal(7u, 3u), TDesktopColours());
    const TDesktopColours DarkTheme{TColourScheme::Dark, false};
    // The portal's 2 overrides the theme's dark, whereas its 0 on the next line gives Unknown,
    // which leaves the theme's dark standing.
    EXPECT_EQ(CombinedColours(DarkTheme, ColoursOfPortal(2u, 0u)).Scheme, TColourScheme::Light);
    EXPECT_EQ(CombinedColours(DarkTheme, ColoursOfPortal(0u, 0u)).Scheme, TColourScheme::Dark);
    // High contrast needs only one side to ask: here the theme does and the portal is silent,
    // below it is the other way round.
    EXPECT_TRUE(CombinedColours({TColourScheme::Light, true}, TDesktopColours()).HighContrast);
    EXPECT_TRUE(CombinedColours(TDesktopColours(), ColoursOfPortal(0u, 1u)).HighContrast);
}

// An environment variable set for a scope, and put back as it was.
class TVariable {
public:
    // The old value and whether there was one are taken in the initialisers, before the body
    // overwrites the variable.
    TVariable(const char* Name, const QByteArray& Value)
        : m_name(Name), m_was(qgetenv(Name)), m_set(qEnvironmentVariableIsSet(Name))
    {
        qputenv(Name, Value);
    }
    ~TVariable()
    {
        // An unset variable and an empty one both read as an empty QByteArray, so the flag decides
        // between writing the old value back and removing the variable.
        if (m_set)
            qputenv(m_name, m_was);
        else
            qunsetenv(m_name);
    }
    // A copy would restore the variable a second time, at the end of another scope.
    TVariable(const TVariable&) = delete;
    TVariable& operator=(const TVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* m_name;
    QByteArray m_was;
    bool m_set;
};

TEST(DesktopColours, GtksSettingsFileNamesTheThemeUnlessTheVariableDoes)
{
    QTemporaryDir Config;
    ASSERT_TRUE(Config.isValid());
    // Opening a file for writing does not create its folder, so this has to come first.
    ASSERT_TRUE(QDir(Config.path()).mkpath(QStringLiteral("gtk-3.0")));
    QFile Ini(Config.path() + QStringLiteral("/gtk-3.0/settings.ini"));
    ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
    Ini.write("[Settings]\ngtk-theme-name=HighContrast\ngtk-application-prefer-dark-theme=1\n");
    // Closing flushes the buffered text, so that the file is complete when ConfiguredGtkTheme
    // reads it.
    Ini.close();
    // Declared after Config and so destroyed before it: the variable is put back before the folder
    // it points to is removed.
    const TVariable Home("XDG_CONFIG_HOME", QFile::encodeName(Config.path()));
    TGtkTheme Theme = ConfiguredGtkTheme();
    EXPECT_EQ(Theme.Name, QStringLiteral("HighContrast"));
    EXPECT_TRUE(Theme.PreferDark);
    // GTK takes the variable first.
    const TVariable Named("GTK_THEME", "Adwaita");
    Theme = ConfiguredGtkTheme();
    EXPECT_EQ(Theme.Name, QStringLiteral("Adwaita"));
    // The file still says 1 for prefer-dark. The variable replaces the file's whole answer, not
    // just the theme's name.
    EXPECT_FALSE(Theme.PreferDark);
}

TEST(DesktopColours, TheChartFollowsTheThemeAlsoWhenOnlyItsPaletteChanges)
{
    const auto Chart = ShownChart();
    // Starting from a light palette is what lets a dark snapshot below be put down to the theme.
    ASSERT_FALSE(IsDarkPalette(Chart->palette()));
    EXPECT_FALSE(Chart->Snapshot().HighContrast);
    {
        const TVariable Named("GTK_THEME", "HighContrastInverse");
        // Setting an environment variable notifies nobody, so the shared watch has to be told to
        // look again.
        TDesktopWatch::Instance().Reread();
        // High contrast, and dark though Qt's palette is light.
        TChartSnapshot Snapshot = Chart->Snapshot();
        EXPECT_TRUE(Snapshot.HighContrast);
        EXPECT_TRUE(IsDarkPalette(Snapshot.Palette));
        Chart->repaint();
        const QImage Image = Chart->grab().toImage();
        // A pixel close to the bottom left corner, taken as background, shows that the dark
        // colours reach the painting and not only the snapshot.
        EXPECT_EQ(Image.pixelColor(1, Image.height() - 2), QColor(Qt::black));
        EXPECT_EQ(Chart->Menu().ColourChoices().size(), 3u); // the user's choice is untouched
        EXPECT_EQ(Chart->Colours(), TColourLook::Series);
    }
    // The theme is gone, and nobody asked the watch: a new palette is what tells the chart.
    QPalette Palette = Chart->palette();
    Palette.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    Chart->setPalette(Palette);
    TChartSnapshot Snapshot = Chart->Snapshot();
    EXPECT_FALSE(Snapshot.HighContrast);
    EXPECT_FALSE(IsDarkPalette(Snapshot.Palette));
    // With no theme asking for anything, the widget's own window colour comes through unchanged.
    EXPECT_EQ(Snapshot.Palette.color(QPalette::Window), QColor(0xf0, 0xf0, 0xf0));
    {
        const TVariable Named("GTK_THEME", "Adwaita:dark");
        Chart->setPalette(QPalette(Palette)); // the same palette, set anew
        // Gives the palette a colour set anew after the equal one above; the snapshot is checked
        // only after this second call.
        Palette.setColor(QPalette::Base, Qt::white);
        Chart->setPalette(Palette);
        Snapshot = Chart->Snapshot();
        EXPECT_FALSE(Snapshot.HighContrast);
        EXPECT_TRUE(IsDarkPalette(Snapshot.Palette));
    }
    // The variable is gone by now, but the shared watch would carry the dark theme into later
    // tests without this reread.
    TDesktopWatch::Instance().Reread();
    EXPECT_FALSE(IsDarkPalette(Chart->Snapshot().Palette));
}

#ifdef GAUSSBELL_TEST_PORTAL

// The settings portal as xdg-desktop-portal serves it: Read answers a variant in a variant, or
// NotFound for a setting it has not got; SettingChanged tells a change.
class TFakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Keyed by namespace and key, with the bare value. The value's type goes over the bus as it
    // is, which is why the test stores 1u, an unsigned number, and not 1.
    std::map<std::pair<QString, QString>, QVariant> Settings;

public slots:
    QDBusVariant Read(const QString& Namespace, const QString& Key)
    {
        const auto Found = Settings.find({Namespace, Key});
        if (Found == Settings.end()) {
            // Once an error reply is sent from within the call, the empty value returned below is
            // not sent as its answer.
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        // The inner QDBusVariant is packed into a QVariant to be the content of the outer one, so
        // a stored 1u arrives as a variant holding a variant holding 1.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(Found->second)));
    }
};

// A dbus-daemon of the test's own, and the fake portal on it.
class TPrivateBus {
public:
    // Any step that fails returns early and leaves Address empty, which the tests take as the sign
    // to skip.
    TPrivateBus()
    {
        const QString Daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (Daemon.isEmpty() || !m_folder.isValid())
            return;
        QFile Config(m_folder.path() + QStringLiteral("/bus.conf"));
        if (!Config.open(QIODevice::WriteOnly))
            return;
        Config.write(
            QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                           "Configuration 1.0//EN\" "
                           "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                           "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                           "<auth>EXTERNAL</auth><policy context=\"default\">"
                           "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                .arg(m_folder.path())
                .toUtf8());
        Config.close();
        // The daemon prints its address on standard output for the code below to read. Without
        // --nofork it could carry on as another process, which terminate() in the destructor would
        // not reach.
        m_daemon.start(Daemon, {QStringLiteral("--config-file=") + Config.fileName(),
                                QStringLiteral("--print-address"), QStringLiteral("--nofork")});
        if (!m_daemon.waitForStarted(10000) || !m_daemon.waitForReadyRead(10000))
            return;
        // The line ends in a newline, which must not become part of the address.
        Address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~TPrivateBus()
    {
        // The connection is held by Qt under its name, not by this object, so it has to be dropped
        // by name; this is done while the daemon still runs.
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
        m_daemon.terminate();
        m_daemon.waitForFinished(10000);
    }
    TPrivateBus(const TPrivateBus&) = delete;
    TPrivateBus& operator=(const TPrivateBus&) = delete;

    // Serves Portal as the desktop's portal on the bus.
    bool Serve(TFakePortal& Portal)
    {
        QDBusConnection Bus = QDBusConnection::connectToBus(Address, QStringLiteral("fake-portal"));
        // The object is registered before the service name, so whoever sees the name appear also
        // finds the object. The chain stops at the first step that fails.
        return Bus.isConnected() &&
               Bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &Portal,
                                  QDBusConnection::ExportAllSlots) &&
               Bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    // Sends the signal only and leaves the portal's Settings as they were, so a watch has to take
    // the new value from the signal itself. The value is wrapped in one variant here, not two as
    // in Read.
    void Tell(const QString& Namespace, const QString& Key, const QVariant& Value) const
    {
        QDBusMessage Signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
        Signal << Namespace << Key << QVariant::fromValue(QDBusVariant(Value));
        QDBusConnection(QStringLiteral("fake-portal")).send(Signal);
    }

    QString Address;

private:
    // Declared before m_daemon and so destroyed after it: the folder with the socket goes once the
    // process object is gone.
    QTemporaryDir m_folder;
    QProcess m_daemon;
};

const QString Appearance = QStringLiteral("org.freedesktop.appearance");

TEST(SettingsPortal, ItsSchemeAndContrastAreFollowedAsTheyChange)
{
    TPrivateBus Bus;
    if (Bus.Address.isEmpty())
        GTEST_SKIP() << "no dbus-daemon to run a bus of the test's own";
    TFakePortal Portal;
    Portal.Settings[{Appearance, QStringLiteral("color-scheme")}] = 1u;
    // An older portal without the contrast setting, and no GNOME settings.
    ASSERT_TRUE(Bus.Serve(Portal));

    TDesktopWatch Watch(Bus.Address);
    QSignalSpy Changed(&Watch, &TDesktopWatch::Changed);
    // The fake portal lives in this same thread, so the waiting must run the event loop for Read
    // to be answered at all. It ends as soon as the condition holds.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Watch.Colours().Scheme == TColourScheme::Dark; }, 10000));
    EXPECT_FALSE(Watch.Colours().HighContrast);

    // The rows build on each other, and Colours is the whole state after each. In the last one the
    // portal's light beats the theme's dark, while high contrast stays because the GNOME theme
    // still asks for it, though the portal's contrast is back at 0.
    const struct {
        const char* Name;
        QString Namespace;
        const char* Key;
        QVariant Value;
        TDesktopColours Colours;
    } Changes[] = {
        {"contrast asked", Appearance, "contrast", 1u, {TColourScheme::Dark, true}},
        {"no preference", Appearance, "color-scheme", 0u, {TColourScheme::Unknown, true}},
        {"contrast back", Appearance, "contrast", 0u, {}},
        {"GNOME's theme",
         QStringLiteral("org.gnome.desktop.interface"),
         "gtk-theme",
         QStringLiteral("HighContrastInverse"),
         {TColourScheme::Dark, true}},
        {"light asked", Appearance, "color-scheme", 2u, {TColourScheme::Light, true}},
    };
    for (const auto& Change : Changes) {
        SCOPED_TRACE(Change.Name);
        Changed.clear();
        Bus.Tell(Change.Namespace, QString::fromLatin1(Change.Key), Change.Value);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Watch.Colours() == Change.Colours; }, 10000));
        // Each row differs from the state before it, and must be reported by exactly one signal.
        EXPECT_EQ(Changed.size(), 1);
    }
    // A setting of no concern changes nothing.
    Changed.clear();
    Bus.Tell(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("font-name"),
             QStringLiteral("Cantarell 11"));
    // That nothing happens cannot be waited for as a condition, so a fixed time is given for a
    // stray signal to arrive.
    QTest::qWait(200);
    EXPECT_EQ(Changed.size(), 0);
}

TEST(SettingsPortal, ABusWithoutAPortalSaysNothingAndHoldsNothingUp)
{
    TPrivateBus Bus;
    if (Bus.Address.isEmpty())
        GTEST_SKIP() << "no dbus-daemon to run a bus of the test's own";
    TDesktopWatch Watch(Bus.Address);
    // Asked without waiting: the answer, an error, comes later, and says nothing.
    EXPECT_EQ(Watch.Colours(), TDesktopColours());
    // Runs the event loop long enough for the error reply to come in before the colours are
    // checked again.
    QTest::qWait(300);
    EXPECT_EQ(Watch.Colours(), TDesktopColours());
    // No bus at the address at all.
    TDesktopWatch Nowhere(QStringLiteral("unix:path=/nonexistent/bus"));
    EXPECT_EQ(Nowhere.Colours(), TDesktopColours());
}

#endif

} // namespace

#ifdef GAUSSBELL_TEST_PORTAL
#include "desktop_colours_test.moc"
#endif
