// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf_date.h"

#include <QTimeZone>
#include <QtGlobal>

#include <algorithm>

namespace {

// When the document was made, as reproducible builds ask a program to take it: SOURCE_DATE_EPOCH's
// whole seconds since 1970, in UTC; none when it is not set or not such a number.
std::optional<QDateTime> SourceDate()
{
    bool Ok = false;
    const qint64 Seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&Ok);
    if (!Ok || Seconds < 0)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(Seconds, QTimeZone::utc());
}

} // namespace

TPdfDateFilter::TPdfDateFilter(QIODevice& Target) : m_target(Target), m_date(SourceDate())
{
    open(QIODevice::WriteOnly);
}

void TPdfDateFilter::Finish()
{
    Pass(m_held.size());
}

qint64 TPdfDateFilter::writeData(const char* Data, qint64 Size)
{
    m_held.append(Data, Size);
    qsizetype Safe = m_held.size();
    while (true) {
        const qsizetype At = m_held.indexOf(Key, m_scanned);
        if (At < 0) {
            // A key may begin in the last bytes held: they wait for the next write.
            Safe = std::max(m_scanned, m_held.size() - (Key.size() - 1));
            break;
        }
        const qsizetype End = m_held.indexOf(')', At + Key.size());
        if (End < 0) {
            Safe = At; // the date's end is still to come
            break;
        }
        Restamp(At, End + 1 - At);
        m_scanned = End + 1;
    }
    m_scanned = std::max(m_scanned, Safe);
    Pass(Safe);
    return Size;
}

void TPdfDateFilter::Restamp(qsizetype At, qsizetype Length)
{
    QByteArray Entry;
    if (m_date)
        Entry =
            "/CreationDate (D:" + m_date->toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
            "Z)";
    if (Entry.size() > Length)
        Entry.clear();
    Entry.append(Length - Entry.size(), ' ');
    m_held.replace(At, Length, Entry);
}

void TPdfDateFilter::Pass(qsizetype Count)
{
    if (Count <= 0)
        return;
    m_target.write(m_held.constData(), Count);
    m_held.remove(0, Count);
    m_scanned -= Count;
}
