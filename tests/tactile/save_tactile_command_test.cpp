// SPDX-License-Identifier: GPL-3.0-or-later
// gaussbell --save-tactile as a teacher uses it from a script: the paper and the braille of
// the user's locale unless chosen, the frame and size asked for, nothing on the terminal.
#include "page_rules.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct TCommandCase {
    const char* Name;
    const char* Locale; // LC_ALL and LANGUAGE of the program
    QStringList Options;
    const char* Suffix;
    QSizeF Paper;      // in points
    const char* Table; // what the braille is read back with
    QString Title;     // the first two labels, read back
    QString Caption;
};

// Points are 1/72 inch, so 612 by 792 is 8.5 by 11 inches. A4 is in whole points, which makes it
// 209.90 mm wide instead of 210.
const QSizeF Letter(612, 792);
const QSizeF A4(595, 842);

// The last row mixes a German locale with an English braille table: the words stay German but are
// read back with their capitals. Its suffix is in capitals too, so the format must be found
// whatever the case.
const TCommandCase CommandCases[] = {
    {"EnglishInTheUnitedStates",
     "en_US.UTF-8",
     {},
     "pdf",
     Letter,
     "en-ueb-g1.ctb",
     "Gaussian bell",
     "Size 20, frame 30"},
    {"GermanInGermany",
     "de_DE.UTF-8",
     {"--size", "30", "--frame", "12"},
     "svg",
     A4,
     "de-g0.utb",
     "gaußsche glocke",
     "größe 30, bild 12"},
    {"EnglishInBritain",
     "en_GB.UTF-8",
     {"--frame", "1"},
     "svg",
     A4,
     "en-ueb-g1.ctb",
     "Gaussian bell",
     "Size 20, frame 1"},
    {"PaperAndTableChosen",
     "de_DE.UTF-8",
     {"--paper", "letter", "--braille-table", "en-ueb-g1.ctb", "--print-labels"},
     "PDF",
     Letter,
     "en-ueb-g1.ctb",
     "Gaußsche Glocke",
     "Größe 20, Bild 30"},
};

// Makes GoogleTest name the row in its messages; it finds this overload through the argument's
// namespace.
void PrintTo(const TCommandCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TSaveTactileCommand : public ::testing::TestWithParam<TCommandCase> {};

// Runs the built program as a separate process, so the locale is taken from the environment at its
// start, then reads the saved file back.
TEST_P(TSaveTactileCommand, WritesThePageOfTheLocaleOrAsChosen)
{
    const TCommandCase& C = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString File = Folder.filePath(QStringLiteral("bell.") + C.Suffix);
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks these, but they are removed so that the settings of the machine running the
    // test play no part.
    for (const char* Name : {"LANG", "LC_MEASUREMENT", "LC_PAPER"})
        Environment.remove(QString::fromLatin1(Name));
    Environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(C.Locale));
    // LANGUAGE takes the name without its encoding: "de_DE.UTF-8" becomes "de_DE".
    Environment.insert(QStringLiteral("LANGUAGE"),
                       QString::fromLatin1(C.Locale).section(u'.', 0, 0));
    QProcess Program;
    Program.setProcessEnvironment(Environment);
    Program.start(QStringLiteral(GAUSSBELL_PROGRAM),
                  QStringList{QStringLiteral("--save-tactile"), File} + C.Options);
    // This also fails when the program could not be started, so the exit code below belongs to a
    // finished run.
    ASSERT_TRUE(Program.waitForFinished(60000));
    EXPECT_EQ(Program.exitCode(), 0);
    EXPECT_EQ(Program.readAllStandardError().toStdString(), "");

    TReadPage Read;
    if (QString::fromLatin1(C.Suffix).compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QFile Svg(File);
        ASSERT_TRUE(Svg.open(QIODevice::ReadOnly));
        Read = ReadSvgPage(Svg.readAll());
    } else {
        Read = ReadPdfPage(File);
    }
    ASSERT_TRUE(Read.Error.isEmpty()) << Read.Error.toStdString();
    // Points to millimetres: 612 * 25.4 / 72 is 215.9.
    EXPECT_NEAR(Read.Size.width(), C.Paper.width() * 25.4 / 72, 0.01);
    EXPECT_NEAR(Read.Size.height(), C.Paper.height() * 25.4 / 72, 0.01);
    const std::optional<TBrailleTable> Table = TBrailleTable::Open(C.Table);
    ASSERT_TRUE(Table);
    // Read is moved from here; the page is reached through Page.Read afterwards.
    const TSortedPage Page = SortPage(std::move(Read), *Table);
    ASSERT_TRUE(Page.Problem.isEmpty()) << Page.Problem.toStdString();
    // Stops the test before the two lookups below could run past the end.
    ASSERT_GE(Page.Labels.size(), 2U);
    EXPECT_EQ(Page.Labels[0].Text, C.Title);
    EXPECT_EQ(Page.Labels[1].Text, C.Caption);
    // Print must be there exactly when the option was given, so both a missing and an unasked
    // print fail.
    EXPECT_EQ(Page.Read.Texts.empty(), !C.Options.contains("--print-labels"));
}

// The row's name becomes part of the test's name, so it must be unique and hold no spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(Rows, TSaveTactileCommand, ::testing::ValuesIn(CommandCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
