// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop says of the colours it wants, wherever it says it beside Qt's palette: the
// GTK theme's name (GTK_THEME, as GTK itself takes it first; the GNOME desktop's setting through
// the settings portal; GTK's settings.ini), and the freedesktop settings portal's colour scheme
// and contrast (org.freedesktop.appearance), asked over the session's D-Bus when there is one
// and followed when they change. Knows nothing of the chart.
#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

#include <optional>

class QVariant;
class TDesktopPortal;

enum class TColourScheme { Unknown, Light, Dark };

struct TDesktopColours {
    TColourScheme Scheme = TColourScheme::Unknown;
    bool HighContrast = false;

    friend bool operator==(const TDesktopColours&, const TDesktopColours&) = default;
};

// What a GTK theme's name says: "HighContrast" high contrast, "HighContrastInverse" high
// contrast and dark, a name that ends in "-dark" ("Adwaita-dark") or has the ":dark" variant
// (GTK_THEME's "Adwaita:dark") dark; PreferDark (GTK's gtk-application-prefer-dark-theme) dark
// too. Other names say nothing.
[[nodiscard]] TDesktopColours ColoursOfGtkTheme(QStringView Name, bool PreferDark = false);

// What the settings portal's org.freedesktop.appearance says: color-scheme 1 prefers dark, 2
// light, 0 nothing; contrast 1 asks for high contrast, 0 nothing. None: not told.
[[nodiscard]] TDesktopColours ColoursOfPortal(std::optional<unsigned> ColorScheme,
                                              std::optional<unsigned> Contrast);

// Both together: the portal's scheme where it tells one (the desktop's own setting), else the
// theme's; high contrast where either asks for it.
[[nodiscard]] TDesktopColours CombinedColours(const TDesktopColours& Theme,
                                              const TDesktopColours& Portal);

// The GTK theme the user's settings name, without the portal: GTK_THEME, else the
// gtk-theme-name of GTK 3's settings.ini (the user's, then the system's), with whether it asks
// for the dark variant. Empty where none names one.
struct TGtkTheme {
    QString Name;
    bool PreferDark = false;
};
[[nodiscard]] TGtkTheme ConfiguredGtkTheme();

// Watches what the desktop says: reads it at once, asks the portal without waiting for its
// answer, and tells Changed when what it says changes.
class TDesktopWatch final : public QObject {
    Q_OBJECT

public:
    // The application's watch, on the session bus when there is one; made at its first use, a
    // child of the application object.
    [[nodiscard]] static TDesktopWatch& Instance();
    // A watch of its own that asks the portal on the bus at BusAddress (a test's bus), or none
    // when BusAddress is empty.
    explicit TDesktopWatch(const QString& BusAddress, QObject* Parent = nullptr);
    ~TDesktopWatch() override;

    [[nodiscard]] TDesktopColours Colours() const { return m_colours; }
    // Reads the theme's name again and asks the portal again: the palette has changed, and the
    // theme with it, maybe.
    void Reread();

signals:
    void Changed();

private:
    struct TSessionBus {};
    TDesktopWatch(TSessionBus, QObject* Parent);

    // What the portal told of Key in Namespace, or that it has no such setting (an invalid
    // Value).
    void Take(const QString& Namespace, const QString& Key, const QVariant& Value);
    void Update();

    friend class TDesktopPortal;
    TDesktopPortal* m_portal = nullptr; // none without D-Bus or a bus
    TGtkTheme m_configured;
    QString m_portalTheme; // org.gnome.desktop.interface's gtk-theme, when the portal tells it
    std::optional<unsigned> m_colorScheme;
    std::optional<unsigned> m_contrast;
    TDesktopColours m_colours;
};
