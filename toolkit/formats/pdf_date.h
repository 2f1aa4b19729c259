// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF free of the time of day. Qt's PDF writer (Qt 6.4 has no setter for it) stamps the
// document's information with the time it is written (/CreationDate), so no two saves of one
// picture were the same file. A PDF goes through TPdfDateFilter on its way to its device, which
// writes SOURCE_DATE_EPOCH's date there instead (its whole seconds since 1970, in UTC, as
// reproducible builds give it), or spaces where no date is given: the date is optional, and
// spaces between a dictionary's entries are whitespace. The entry keeps its length, so the
// offsets Qt counted for its cross-reference table stay true.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QIODevice>

#include <optional>

class TPdfDateFilter final : public QIODevice {
public:
    // Open for writing, onto Target.
    explicit TPdfDateFilter(QIODevice& Target);

    // Passes on what is still held back. A write the target refused is the target's to tell:
    // the whole-file writer and the standard output's check every write they are given.
    void Finish();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* Data, qint64 Size) override;

private:
    static constexpr QByteArrayView Key = "/CreationDate (D:";

    // The entry of Length bytes at At, as the date given or as spaces.
    void Restamp(qsizetype At, qsizetype Length);
    // Writes the first Count bytes held to the target.
    void Pass(qsizetype Count);

    QIODevice& m_target;
    std::optional<QDateTime> m_date;
    QByteArray m_held;
    qsizetype m_scanned = 0; // where the search for the next key goes on
};
