// SPDX-License-Identifier: GPL-3.0-or-later
// Braille translation through liblouis, the standard braille translator, behind a small
// interface: a table opened by its name, text translated to cells and cells back to text.
// liblouis finds a table by its file name in its own tables folder (Debian's liblouis-data
// puts them in /usr/share/liblouis/tables) or where LOUIS_TABLEPATH points; a name may also be
// a comma-separated list of tables, as liblouis takes it. liblouis writes numbers with the
// table's number sign, and capitals and the like as the table's code marks them.
//
// liblouis keeps every table it has compiled for the life of the process and is not made for
// several threads at once: tables are opened and used on one thread.
#pragma once

#include "terror.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// One cell: bit 0 is dot 1, bit 1 dot 2 and so on to bit 7, dot 8; 0 is the empty cell, a
// space.
using TBrailleCell = std::uint8_t;

// The dots a six-dot cell can have: 1 to 6.
inline constexpr TBrailleCell SixDots = 0x3F;

// A cell as the character of Unicode's braille block (U+2800 + its dots), which shows the
// cell in print as the dots it has.
[[nodiscard]] char16_t BrailleCharacter(TBrailleCell Cell);

// A translation: the cells, or the error that kept the text from becoming cells.
struct TBrailleText {
    std::vector<TBrailleCell> Cells;
    TError Error;
};

// The translator and its version as it tells it ("liblouis 3.24.0"), for the About box.
[[nodiscard]] QString BrailleLibrary();

class TBrailleTable {
public:
    // The table Name (a file name such as "en-ueb-g1.ctb", or a list of them), or none when
    // liblouis finds no such table or cannot compile it. liblouis says nothing on the terminal.
    [[nodiscard]] static std::optional<TBrailleTable> Open(const QString& Name);

    [[nodiscard]] const QString& Name() const { return m_name; }

    // Text as the table writes it in braille. A text the table cannot translate is an Encoder
    // error.
    [[nodiscard]] TBrailleText Translate(const QString& Text) const;
    // Braille written as the characters of Unicode's braille block (BrailleCharacter), as a
    // reader of the page writes down what each cell is, read back to the text it stands for
    // (liblouis's back-translation); what does not read back is left out, as liblouis leaves
    // it.
    [[nodiscard]] QString BackTranslate(const QString& Braille) const;

private:
    explicit TBrailleTable(QString Name);

    QString m_name;
    QByteArray m_list; // the name as liblouis takes it: the file name's bytes
};
