// SPDX-License-Identifier: GPL-3.0-or-later
// A frame of a run as a tactile picture (toolkit/tactile/tactile_page.h): the bell's profile
// through its peak over the chart's scale of heights, and the rings where it stands at 2, 6
// and 10 seen from above, labelled in braille of the program's language: Unified English
// Braille uncontracted (en-ueb-g1.ctb) for English and every language without a table here,
// German Basisschrift (de-g0.utb) for German. Both are the uncontracted codes, the braille a
// reader learns first, which tactile graphics' labels are written in.
#pragma once

#include "file_formats.h"
#include "save_file_dialog.h"
#include "tactile_page.h"
#include "terror.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <vector>

class QIODevice;

// The tactile picture's formats, as the save question offers them (file_formats.h): PDF first.
[[nodiscard]] std::vector<TSaveFileType> TactileFileTypes();

// The braille table for the language the program's texts are in.
[[nodiscard]] QString BrailleTableFor(const QLocale& TextLocale);

// The heights whose rings the top view shows, where the frame reaches them, each in a style of
// its own.
struct TRingHeight {
    double Height;
    TLineStyle Style;
};
inline constexpr TRingHeight RingHeights[] = {
    {2, TLineStyle::Heavy}, {6, TLineStyle::Dashed}, {10, TLineStyle::Dotted}};

// What is saved: frame Frame (1 to FrameCount) of a run at Size, on Paper, in the braille of
// Table (empty: the program's language's), with the print beside it when PrintLabels.
struct TTactileChoice {
    std::int32_t Size = 20;
    std::int32_t Frame = 30;
    TTactilePaper Paper = TTactilePaper::A4;
    QString Table;
    bool PrintLabels = false;
};

// The frame's figure, its texts in the program's language and its heights on the chart's
// scale from Minimum to Maximum.
[[nodiscard]] TTactileFigure TactileFigure(const TTactileChoice& Choice, double Minimum,
                                           double Maximum);

// Lays the frame's page out (on the chart's stored scale of heights) and writes it to Device
// as Format, one of the tactile picture's formats. A table that cannot be had is a Limit error
// naming it.
[[nodiscard]] TError WriteTactile(QIODevice& Device, TFileFormat Format,
                                  const TTactileChoice& Choice);
// The same into FileName, whole or not at all, its format by its suffix; a suffix of none of
// the tactile picture's formats is a Limit error naming them.
[[nodiscard]] TError SaveTactile(const QString& FileName, const TTactileChoice& Choice);
