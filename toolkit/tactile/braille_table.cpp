// SPDX-License-Identifier: GPL-3.0-or-later
#include "braille_table.h"

#include <QCoreApplication>
#include <QFile>

#include <liblouis.h>

#include <limits>

namespace {

// liblouis writes what it cannot find or compile to the error output; the program tells the
// user itself, in one line.
void QuietLiblouis()
{
    static const bool Quiet = [] {
        lou_setLogLevel(LOU_LOG_OFF);
        return true;
    }();
    (void)Quiet;
}

// liblouis's characters are UCS-4 (Debian builds it with 32-bit widechar); QString's UTF-16
// becomes that and back.
static_assert(sizeof(widechar) == sizeof(char32_t));

std::vector<widechar> WideText(const QString& Text)
{
    const QList<uint> Ucs4 = Text.toUcs4();
    return {Ucs4.begin(), Ucs4.end()};
}

// Room for what liblouis writes: it stops at the end of the room, so a translation that did not
// fit is tried again in twice the room.
constexpr int FirstRoomPerCharacter = 4;
constexpr int MostRoom = std::numeric_limits<int>::max() / 2;

} // namespace

QString BrailleLibrary()
{
    return QStringLiteral("liblouis ") + QString::fromLatin1(lou_version());
}

char16_t BrailleCharacter(TBrailleCell Cell)
{
    return char16_t(0x2800 + Cell);
}

TBrailleTable::TBrailleTable(QString Name)
    : m_name(std::move(Name)), m_list(QFile::encodeName(m_name))
{
}

std::optional<TBrailleTable> TBrailleTable::Open(const QString& Name)
{
    QuietLiblouis();
    TBrailleTable Table(Name);
    if (Name.isEmpty() || Table.m_list.contains('\0') || !lou_checkTable(Table.m_list.constData()))
        return std::nullopt;
    return Table;
}

TBrailleText TBrailleTable::Translate(const QString& Text) const
{
    QuietLiblouis();
    std::vector<widechar> In = WideText(Text);
    if (In.size() > std::size_t(MostRoom / FirstRoomPerCharacter))
        return {{}, TError::OutOfMemory()};
    const int InLength = int(In.size());
    for (int Room = InLength * FirstRoomPerCharacter + 16; Room <= MostRoom; Room *= 2) {
        std::vector<widechar> Out(static_cast<std::size_t>(Room));
        int Taken = InLength;
        int Written = Room;
        if (!lou_translateString(m_list.constData(), In.data(), &Taken, Out.data(), &Written,
                                 nullptr, nullptr, dotsIO))
            break;
        // liblouis says it took the whole input even when the room cut its output short, so
        // room filled to the last cell is taken for a cut and tried again in more.
        if (Taken < InLength || Written >= Room)
            continue;
        TBrailleText Braille;
        Braille.Cells.reserve(std::size_t(Written));
        for (int I = 0; I < Written; ++I)
            Braille.Cells.push_back(TBrailleCell(Out[std::size_t(I)] & 0xFF));
        return Braille;
    }
    return {{},
            {TError::TKind::Encoder,
             QCoreApplication::translate("TBrailleTable",
                                         "The braille table %1 could not translate \"%2\".")
                 .arg(m_name, Text)}};
}

QString TBrailleTable::BackTranslate(const QString& Braille) const
{
    QuietLiblouis();
    std::vector<widechar> In = WideText(Braille);
    if (In.size() > std::size_t(MostRoom / FirstRoomPerCharacter))
        return {};
    const int InLength = int(In.size());
    for (int Room = InLength * FirstRoomPerCharacter + 16; Room <= MostRoom; Room *= 2) {
        std::vector<widechar> Out(static_cast<std::size_t>(Room));
        int Taken = InLength;
        int Written = Room;
        if (!lou_backTranslateString(m_list.constData(), In.data(), &Taken, Out.data(), &Written,
                                     nullptr, nullptr, 0))
            break;
        if (Taken < InLength || Written >= Room)
            continue;
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(Out.data()), Written);
    }
    return {};
}
