// SPDX-License-Identifier: GPL-3.0-or-later
// The command line in the user's language, as the program finds it in the environment: the
// help, a usage error of the program's and one of Qt's, in English, in German, and in English
// where the program has no translation for the language.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct TCommandRow {
    const char* Name;
    const char* Language; // LANG, every other locale variable unset
    QStringList Arguments;
    int ExitCode;
    const char* Output; // the first line of the standard output; %1 the program's path
    const char* Error;  // the error output's last line
};

#define HINT_EN " See 'gaussbell --help'."
#define HINT_DE " Siehe „gaussbell --help“."

const TCommandRow CommandRows[] = {
    {"EnglishHelp", "C.UTF-8", {"--help"}, 0, "Usage: %1 [options]", ""},
    {"GermanHelp", "de_DE.UTF-8", {"--help"}, 0, "Aufruf: %1 [Optionen]", ""},
    {"FrenchHelpIsEnglish", "fr_FR.UTF-8", {"--help"}, 0, "Usage: %1 [options]", ""},
    {"EnglishUsageError",
     "C.UTF-8",
     {"--size", "30"},
     2,
     "",
     "gaussbell: --size goes with --save-animation, --save-image, --save-sound or "
     "--save-tactile." HINT_EN},
    {"GermanUsageError",
     "de_DE.UTF-8",
     {"--size", "30"},
     2,
     "",
     "gaussbell: --size gilt nur zusammen mit --save-animation, --save-image, --save-sound "
     "oder --save-tactile." HINT_DE},
    {"SwedishUsageErrorIsEnglish",
     "sv_SE.UTF-8",
     {"--size", "30"},
     2,
     "",
     "gaussbell: --size goes with --save-animation, --save-image, --save-sound or "
     "--save-tactile." HINT_EN},
    // A part of a value named in its own sentence, the number as the command line takes it.
    {"GermanViewPartOutOfRange",
     "de_DE.UTF-8",
     {"--save-image", "chart.png", "--view", "345,200,100"},
     2,
     "",
     "gaussbell: --view: Neigung 200 liegt außerhalb des Bereichs: 270 bis 360 angeben." HINT_DE},
    // Qt's own words come from Qt's translation.
    {"GermanUnknownOption",
     "de_DE.UTF-8",
     {"--bogus"},
     2,
     "",
     "gaussbell: Unbekannte Option 'bogus'." HINT_DE},
    {"EnglishUnknownOption",
     "C.UTF-8",
     {"--bogus"},
     2,
     "",
     "gaussbell: Unknown option 'bogus'." HINT_EN},
};

void PrintTo(const TCommandRow& Row, std::ostream* Stream)
{
    *Stream << Row.Name;
}

class TCommandLanguage : public ::testing::TestWithParam<TCommandRow> {};

TEST_P(TCommandLanguage, AnswersInTheUsersLanguage)
{
    const TCommandRow& Row = GetParam();
    QProcess Program;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const char* Variable : {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANGUAGE"})
        Environment.remove(QString::fromLatin1(Variable));
    Environment.insert(QStringLiteral("LANG"), QString::fromLatin1(Row.Language));
    Program.setProcessEnvironment(Environment);
    Program.start(QStringLiteral(GAUSSBELL_PROGRAM), Row.Arguments);
    ASSERT_TRUE(Program.waitForFinished(60000));
    EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Program.exitCode(), Row.ExitCode);
    const QString Output = QString::fromUtf8(Program.readAllStandardOutput());
    const QString Error = QString::fromUtf8(Program.readAllStandardError()).trimmed();
    QString Expected = QString::fromUtf8(Row.Output);
    if (!Expected.isEmpty())
        Expected = Expected.arg(QStringLiteral(GAUSSBELL_PROGRAM));
    EXPECT_EQ(Output.section(u'\n', 0, 0).toStdString(), Expected.toStdString());
    EXPECT_EQ(Error.section(u'\n', -1).toStdString(), Row.Error);
}

INSTANTIATE_TEST_SUITE_P(Languages, TCommandLanguage, ::testing::ValuesIn(CommandRows),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
