// SPDX-License-Identifier: GPL-3.0-or-later
#include "application_start.h"

#include "command_output.h"
#include "translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>

#include <cmath>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The platform's messages are held back while the application object is made: its warnings come
// before its fatal message, and only then is it known whether they were worth showing.
struct TStartMessages {
    QtMessageHandler Previous = nullptr;
    std::vector<std::pair<QtMsgType, QString>> Held;
    QString FirstWarning;
};
TStartMessages* Messages = nullptr;

QtMessageHandler Passed = nullptr;

void DropNotes(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    if (IsDroppedNote(Message))
        return;
    if (Passed)
        Passed(Type, Context, Message);
    else
        qt_message_output(Type, Context, Message);
}

void HoldStartMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    if (Type == QtFatalMsg) {
        // The platform cannot start: say so in one line, with the first thing it said of why,
        // in the user's language, installed in the application object being made.
        InstallTranslations(QLocale::system());
        const QString Why =
            Messages->FirstWarning.isEmpty()
                ? QCoreApplication::translate("ApplicationStart", "no platform to show it on.")
                : Messages->FirstWarning.trimmed();
        PrintErrorLine(
            QCoreApplication::translate("ApplicationStart", "The window cannot be shown: %1")
                .arg(Why));
        std::_Exit(1);
    }
    if (IsDroppedNote(Message))
        return;
    if (Type == QtWarningMsg && Messages->FirstWarning.isEmpty())
        Messages->FirstWarning = Message;
    Messages->Held.emplace_back(Type, Message);
    (void)Context;
}

} // namespace

void HoldStartMessages()
{
    Messages = new TStartMessages;
    Messages->Previous = qInstallMessageHandler(&HoldStartMessage);
}

void ReleaseStartMessages()
{
    const std::unique_ptr<TStartMessages> Owned(Messages);
    const TStartMessages& Start = *Owned;
    Passed = Start.Previous;
    qInstallMessageHandler(&DropNotes);
    Messages = nullptr;
    for (const auto& Held : Start.Held)
        if (Held.second.startsWith(QLatin1StringView("QThread::start: Thread creation error"))) {
            PrintErrorLine(
                QCoreApplication::translate("ApplicationStart", "The window cannot be shown: %1")
                    .arg(NoThreadText()));
            std::_Exit(1);
        }
    // The platform started after all, so what it said goes out as it would have.
    for (const auto& [Type, Message] : Start.Held)
        DropNotes(Type, QMessageLogContext(), Message);
}

QString NoThreadText()
{
    return QCoreApplication::translate("ApplicationStart",
                                       "The system would not start a thread to draw with.");
}

std::optional<QString> DisplayScaleProblem(QSize ChartSize)
{
    constexpr const char* Name = "QT_SCALE_FACTOR";
    if (!qEnvironmentVariableIsSet(Name))
        return std::nullopt;
    const QString Text = qEnvironmentVariable(Name);
    bool Number = false;
    const double Scale = Text.toDouble(&Number);
    if (!Number)
        return std::nullopt;
    const auto Fits = [Scale](int Side) {
        const double Pixels = Side * Scale;
        return Pixels >= 1 && Pixels <= QWIDGETSIZE_MAX;
    };
    if (std::isfinite(Scale) && Scale > 0 && Fits(ChartSize.width()) && Fits(ChartSize.height()))
        return std::nullopt;
    return QCoreApplication::translate("ApplicationStart",
                                       "QT_SCALE_FACTOR=%1 is not a display scale the chart can "
                                       "be drawn at: give a number such as 1, 1.5 or 2.")
        .arg(Text);
}

bool IsDroppedNote(const QString& Message)
{
    return Message.startsWith(QLatin1StringView("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
           Message.startsWith(
               QLatin1StringView("QStandardPaths: wrong permissions on runtime directory")) ||
           Message.startsWith(QLatin1StringView("QImage: out of memory, returning null image")) ||
           // A screen reader slower than Qt's 100 ms to answer a key: Qt delivers the key
           // anyway. Other errors of the same call still show.
           (Message.startsWith(QLatin1StringView("QSpiApplication::keyEventError")) &&
            Message.contains(QLatin1StringView("org.freedesktop.DBus.Error.NoReply")));
}
