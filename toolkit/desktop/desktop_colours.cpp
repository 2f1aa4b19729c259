// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_colours.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#ifdef GAUSSBELL_DESKTOP_PORTAL
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#endif

namespace {

// These namespace and key pairs serve twice: AskAll puts them in its questions, and Take sorts the
// answers and the change signals by them. A setting asked for without a branch in Take would be
// dropped there.
const QString Appearance = QStringLiteral("org.freedesktop.appearance");
const QString ColorSchemeKey = QStringLiteral("color-scheme");
const QString ContrastKey = QStringLiteral("contrast");
const QString Interface = QStringLiteral("org.gnome.desktop.interface");
const QString GtkThemeKey = QStringLiteral("gtk-theme");

// The settings.ini files GTK 3 reads, the user's first: a setting found in one is not looked
// for in the next.
QStringList GtkSettingsFiles()
{
    QStringList Files;
    const QString User = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!User.isEmpty())
        Files << User + QStringLiteral("/gtk-3.0/settings.ini");
    // The default stands in only when the variable is unset. "/a:/b" gives /a/gtk-3.0/settings.ini
    // and then /b/gtk-3.0/settings.ini; a variable set to nothing adds no folder.
    const QString Dirs = qEnvironmentVariable("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    for (const QString& Dir : Dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        Files << Dir + QStringLiteral("/gtk-3.0/settings.ini");
    Files << QStringLiteral("/etc/gtk-3.0/settings.ini");
    return Files;
}

// GTK's truth values in settings.ini: 1 or true.
bool GtkTrue(const QVariant& Value)
{
    const QString Text = Value.toString().trimmed();
    return Text == QLatin1String("1") ||
           Text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

std::optional<unsigned> Unsigned(const QVariant& Value)
{
    // A failed conversion returns 0, which is also a value the portal may send, so only Ok tells
    // "no number" from a real 0.
    bool Ok = false;
    const unsigned Number = Value.toUInt(&Ok);
    return Ok ? std::optional<unsigned>(Number) : std::nullopt;
}

} // namespace

TDesktopColours ColoursOfGtkTheme(QStringView Name, bool PreferDark)
{
    TDesktopColours Colours;
    QStringView Theme = Name.trimmed();
    // GTK_THEME may name a variant after a colon: "Adwaita:dark".
    bool Dark = PreferDark;
    // "Adwaita:dark" has its colon at 7: what follows from 8 is "dark", so Dark is set, and the
    // name left to compare is "Adwaita". The variant has to be read before Theme is cut. Another
    // variant changes nothing, and Dark keeps a true PreferDark.
    if (const qsizetype Colon = Theme.indexOf(u':'); Colon >= 0) {
        Dark |= Theme.mid(Colon + 1).compare(u"dark", Qt::CaseInsensitive) == 0;
        Theme = Theme.left(Colon);
    }
    if (Theme.compare(u"HighContrastInverse", Qt::CaseInsensitive) == 0) {
        Colours.HighContrast = true;
        Dark = true;
    } else if (Theme.compare(u"HighContrast", Qt::CaseInsensitive) == 0) {
        Colours.HighContrast = true;
    } else if (Theme.endsWith(u"-dark", Qt::CaseInsensitive)) {
        Dark = true;
    }
    // Darkness wins over the light look that "HighContrast" has by itself: "HighContrast:dark"
    // ends as Dark with high contrast, "HighContrast" as Light. A plain "Adwaita" leaves the
    // scheme Unknown, not Light.
    if (Dark)
        Colours.Scheme = TColourScheme::Dark;
    else if (Colours.HighContrast)
        Colours.Scheme = TColourScheme::Light;
    return Colours;
}

TDesktopColours ColoursOfPortal(std::optional<unsigned> ColorScheme,
                                std::optional<unsigned> Contrast)
{
    TDesktopColours Colours;
    // An empty optional equals no number, so a setting that was not told ends like 0 or an unknown
    // value: the scheme stays Unknown.
    if (ColorScheme == 1u)
        Colours.Scheme = TColourScheme::Dark;
    else if (ColorScheme == 2u)
        Colours.Scheme = TColourScheme::Light;
    Colours.HighContrast = Contrast == 1u;
    return Colours;
}

TDesktopColours CombinedColours(const TDesktopColours& Theme, const TDesktopColours& Portal)
{
    // With the theme "HighContrastInverse" and a portal that prefers light, the result is Light
    // with high contrast: the scheme is replaced, the contrast is added up.
    return {Portal.Scheme != TColourScheme::Unknown ? Portal.Scheme : Theme.Scheme,
            Theme.HighContrast || Portal.HighContrast};
}

TGtkTheme ConfiguredGtkTheme()
{
    // GTK takes the variable before any setting, and so does the chart.
    if (const QString Variable = qEnvironmentVariable("GTK_THEME"); !Variable.isEmpty())
        return {Variable, false};
    TGtkTheme Theme;
    // Name and dark preference are searched for separately, so the user's file may give the one
    // and a system file the other. Being present is what counts: a "false" in the user's file also
    // ends the search.
    bool NameFound = false, DarkFound = false;
    for (const QString& File : GtkSettingsFiles()) {
        if (!QFileInfo::exists(File))
            continue;
        const QSettings Ini(File, QSettings::IniFormat);
        const QVariant Name = Ini.value(QStringLiteral("Settings/gtk-theme-name"));
        if (!NameFound && Name.isValid()) {
            Theme.Name = Name.toString();
            NameFound = true;
        }
        const QVariant Dark =
            Ini.value(QStringLiteral("Settings/gtk-application-prefer-dark-theme"));
        if (!DarkFound && Dark.isValid()) {
            Theme.PreferDark = GtkTrue(Dark);
            DarkFound = true;
        }
    }
    return Theme;
}

#ifdef GAUSSBELL_DESKTOP_PORTAL

// The settings portal on a bus: its settings asked without waiting, and its signal of a changed
// setting followed.
class TDesktopPortal final : public QObject {
    Q_OBJECT

public:
    // The watch is the parent and deletes this object with itself. The signal is connected here,
    // before the watch's first AskAll, so a change made while the answers are on their way is
    // heard too.
    TDesktopPortal(const QDBusConnection& Bus, TDesktopWatch& Watch)
        : QObject(&Watch), m_bus(Bus), m_watch(Watch)
    {
        // QtDBus connects to a bus's signals by name only, and finds the slot's argument types
        // by their names, which QDBusVariant has only once registered.
        qRegisterMetaType<QDBusVariant>();
        m_bus.connect(Service, Path, SettingsInterface, QStringLiteral("SettingChanged"), this,
                      SLOT(SettingChanged(QString, QString, QDBusVariant)));
    }

    void AskAll()
    {
        Ask(Appearance, ColorSchemeKey);
        Ask(Appearance, ContrastKey);
        Ask(Interface, GtkThemeKey);
    }

private slots:
    void SettingChanged(const QString& Namespace, const QString& Key, const QDBusVariant& Value)
    {
        // The signal comes for whatever setting changed, not just the three asked for; Take
        // ignores the others.
        m_watch.Take(Namespace, Key, Unwrapped(Value.variant()));
    }

private:
    static inline const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString SettingsInterface =
        QStringLiteral("org.freedesktop.portal.Settings");

    // The portal's Read answers a variant inside a variant.
    static QVariant Unwrapped(QVariant Value)
    {
        // Peels as many layers as there are, so the doubly wrapped answer of Read and the singly
        // wrapped value of the signal both end as the plain value. A value without a wrapper comes
        // back as it is.
        while (Value.canConvert<QDBusVariant>() &&
               Value.metaType() == QMetaType::fromType<QDBusVariant>())
            Value = Value.value<QDBusVariant>().variant();
        return Value;
    }

    // Returns before the answer is there. The answers come one by one through the event loop, and
    // each goes through Take to Update, so one AskAll can lead to several Changed signals.
    void Ask(const QString& Namespace, const QString& Key)
    {
        QDBusMessage Call = QDBusMessage::createMethodCall(Service, Path, SettingsInterface,
                                                           QStringLiteral("Read"));
        Call << Namespace << Key;
        auto* Pending = new QDBusPendingCallWatcher(m_bus.asyncCall(Call), this);
        connect(Pending, &QDBusPendingCallWatcher::finished, this,
                [this, Namespace, Key](QDBusPendingCallWatcher* Answer) {
                    // An answer whose type is not a variant counts as an error here too, and so as
                    // a setting not told.
                    const QDBusPendingReply<QDBusVariant> Reply = *Answer;
                    // No portal, or none that knows the setting: it says nothing.
                    m_watch.Take(Namespace, Key,
                                 Reply.isError() ? QVariant() : Unwrapped(Reply.value().variant()));
                    // The watcher is still emitting finished at this point, so it may only be
                    // deleted once control is back in the event loop.
                    Answer->deleteLater();
                });
    }

    QDBusConnection m_bus;
    TDesktopWatch& m_watch;
};

#else

// Lets the call in Reread compile without D-Bus. No constructor makes a portal in such a build, so
// m_portal stays null.
class TDesktopPortal final : public QObject {
public:
    void AskAll() {}
};

#endif

TDesktopWatch& TDesktopWatch::Instance()
{
    // The application object owns the watch and deletes it. The QPointer then turns null, and the
    // next call makes a new watch instead of returning a dangling reference.
    static QPointer<TDesktopWatch> Watch;
    if (!Watch)
        Watch = new TDesktopWatch(TSessionBus{}, QCoreApplication::instance());
    return *Watch;
}

TDesktopWatch::TDesktopWatch(TSessionBus, QObject* Parent) : QObject(Parent)
{
#ifdef GAUSSBELL_DESKTOP_PORTAL
    if (const QDBusConnection Bus = QDBusConnection::sessionBus(); Bus.isConnected())
        m_portal = new TDesktopPortal(Bus, *this);
#endif
    // Comes last because it asks through m_portal. Colours() holds what the theme says once the
    // constructor returns; a Changed emitted in here reaches nobody yet, so a user reads Colours()
    // first and then follows the signal.
    Reread();
}

TDesktopWatch::TDesktopWatch(const QString& BusAddress, QObject* Parent) : QObject(Parent)
{
#ifdef GAUSSBELL_DESKTOP_PORTAL
    if (!BusAddress.isEmpty()) {
        // QtDBus hands out an existing connection again under the same name; this object's address
        // in the name keeps watches that live side by side on connections of their own.
        const QDBusConnection Bus = QDBusConnection::connectToBus(
            BusAddress, QStringLiteral("gaussbell-desktop-%1").arg(quintptr(this)));
        if (Bus.isConnected())
            m_portal = new TDesktopPortal(Bus, *this);
    }
#else
    Q_UNUSED(BusAddress);
#endif
    Reread();
}

TDesktopWatch::~TDesktopWatch() = default;

void TDesktopWatch::Reread()
{
    // Update works at once with the new theme and the portal's previous answers; the fresh answers
    // correct the result when they arrive.
    m_configured = ConfiguredGtkTheme();
    Update();
    if (m_portal)
        m_portal->AskAll();
}

void TDesktopWatch::Take(const QString& Namespace, const QString& Key, const QVariant& Value)
{
    // An invalid Value clears what was told before, so the setting falls back to the other
    // sources. For the theme name that is the empty string, which Update takes as not told.
    if (Namespace == Appearance && Key == ColorSchemeKey)
        m_colorScheme = Value.isValid() ? Unsigned(Value) : std::nullopt;
    else if (Namespace == Appearance && Key == ContrastKey)
        m_contrast = Value.isValid() ? Unsigned(Value) : std::nullopt;
    else if (Namespace == Interface && Key == GtkThemeKey)
        m_portalTheme = Value.toString();
    else
        return;
    Update();
}

void TDesktopWatch::Update()
{
    // GTK_THEME names the theme before the desktop's setting; the desktop's setting before the
    // settings file.
    const bool FromVariable = !qEnvironmentVariableIsEmpty("GTK_THEME");
    // The portal's theme goes in without PreferDark, so a dark preference in settings.ini counts
    // only together with the configured name.
    const TDesktopColours Theme =
        !FromVariable && !m_portalTheme.isEmpty()
            ? ColoursOfGtkTheme(m_portalTheme)
            : ColoursOfGtkTheme(m_configured.Name, m_configured.PreferDark);
    const TDesktopColours Colours =
        CombinedColours(Theme, ColoursOfPortal(m_colorScheme, m_contrast));
    // Repeated answers and rereads mostly bring nothing new; this test keeps them from emitting
    // Changed.
    if (Colours == m_colours)
        return;
    // Stored before the signal, so that a slot calling Colours() gets the new value.
    m_colours = Colours;
    emit Changed();
}

#ifdef GAUSSBELL_DESKTOP_PORTAL
#include "desktop_colours.moc"
#endif
