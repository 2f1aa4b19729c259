// SPDX-License-Identifier: GPL-3.0-or-later
#include "tactile_writers.h"

#include <QCoreApplication>

namespace {

// How each tactile picture's format of the table of formats is written.
struct TTactileWriterRow {
    TFileFormat Format;
    TError (*Write)(QIODevice& Device, const TTactilePage& Page);
};

// A tactile format without a row here is refused by WriteTactilePage, so a new one needs its
// writer added to this table.
constexpr TTactileWriterRow TactileWriterRows[] = {
    {TFileFormat::TactilePdf, WriteTactilePdf},
    {TFileFormat::TactileSvg, WriteTactileSvg},
};

} // namespace

TError WriteTactilePage(QIODevice& Device, TFileFormat Format, const TTactilePage& Page)
{
    // The matching writer's result, error or not, goes back to the caller unchanged.
    for (const TTactileWriterRow& Row : TactileWriterRows)
        if (Row.Format == Format)
            return Row.Write(Device, Page);
    // Reached only when no row matched, so Device has not been touched.
    return {TError::TKind::Limit,
            QCoreApplication::translate("TError", "%1 is not a format for a tactile picture.")
                .arg(QString::fromLatin1(FormatRow(Format).Title))};
}
