// SPDX-License-Identifier: GPL-3.0-or-later
// The bash completion the package installs, run by bash as bash-completion loads it: it
// completes every option --help lists and no other, and after each save the folders and the
// files of the formats that save writes, as the table of formats has them.
#include "file_formats.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const QString Program = QStringLiteral(GAUSSBELL_PROGRAM);
const QString Completion = QStringLiteral(GAUSSBELL_COMPLETION);

// The words bash completes after "gaussbell", the last one the word being typed, in Folder:
// what the script offers, one a line, after "complete -p"'s line.
QStringList Completed(const QStringList& Words, const QString& Folder,
                      QString* Registered = nullptr)
{
    QString Script = QStringLiteral("source \"$1\" || exit 1\ncomplete -p gaussbell\n"
                                    "shift\nCOMP_WORDS=(gaussbell \"$@\")\n"
                                    "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n_gaussbell\n"
                                    "printf '%s\\n' \"${COMPREPLY[@]}\"\n");
    QProcess Bash;
    Bash.setWorkingDirectory(Folder);
    Bash.start(QStringLiteral("bash"),
               QStringList{QStringLiteral("-c"), Script, QStringLiteral("bash"), Completion} +
                   Words);
    if (!Bash.waitForFinished(30000) || Bash.exitCode() != 0) {
        ADD_FAILURE() << Bash.readAllStandardError().toStdString();
        return {};
    }
    QStringList Lines = QString::fromUtf8(Bash.readAllStandardOutput()).split(u'\n');
    if (Registered && !Lines.isEmpty())
        *Registered = Lines.front();
    Lines.removeFirst();
    Lines.removeAll(QString());
    Lines.sort();
    return Lines;
}

// The long options --help lists, each once, in order.
QStringList HelpOptions()
{
    QProcess Help;
    Help.start(Program, {QStringLiteral("--help")});
    if (!Help.waitForFinished(30000))
        return {};
    const QString Text = QString::fromUtf8(Help.readAllStandardOutput());
    // An option's line begins with its names: "  -h, --help", "  --size <n>".
    static const QRegularExpression Option(QStringLiteral("^  (?:-\\w, )?(--[a-z][a-z-]*)"),
                                           QRegularExpression::MultilineOption);
    QStringList Options;
    for (const QRegularExpressionMatch& Match : Option.globalMatch(Text))
        Options << Match.captured(1);
    Options.sort();
    return Options;
}

TEST(TBashCompletion, CompletesEveryOptionTheHelpListsAndNoOther)
{
    if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
        GTEST_SKIP() << "no bash";
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    QString Registered;
    const QStringList Offered = Completed({QStringLiteral("--")}, Folder.path(), &Registered);
    EXPECT_EQ(Registered.toStdString(), "complete -F _gaussbell gaussbell");
    const QStringList Listed = HelpOptions();
    ASSERT_GE(Listed.size(), 10);
    EXPECT_EQ(Offered.join(u' ').toStdString(), Listed.join(u' ').toStdString());
}

struct TCompletionRow {
    const char* Name;
    QStringList Words;
    QStringList Expected; // sorted
};

void PrintTo(const TCompletionRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class TBashCompletionOf : public testing::TestWithParam<TCompletionRow> {};

TEST_P(TBashCompletionOf, OffersWhatTheOptionTakes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
        GTEST_SKIP() << "no bash";
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    for (const char* Name : {"bell.gif", "bell.WEBP", "bell.mp4", "bell.webm", "bell.png",
                             "bell.svg", "bell.pdf", "bell.wav", "notes.txt", "gif"}) {
        QFile File(Folder.filePath(QString::fromLatin1(Name)));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("pictures")));
    EXPECT_EQ(Completed(GetParam().Words, Folder.path()).join(u' ').toStdString(),
              GetParam().Expected.join(u' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TBashCompletionOf,
    testing::Values(
        TCompletionRow{"Animation",
                       {"--save-animation", ""},
                       {"bell.WEBP", "bell.gif", "bell.mp4", "bell.webm", "pictures"}},
        TCompletionRow{"AnimationAfterEquals", {"--save-animation", "=", "bell.w"}, {"bell.webm"}},
        TCompletionRow{
            "Image", {"--save-image", ""}, {"bell.pdf", "bell.png", "bell.svg", "pictures"}},
        TCompletionRow{"Sound", {"--size", "30", "--save-sound", ""}, {"bell.wav", "pictures"}},
        TCompletionRow{"Tactile", {"--save-tactile", ""}, {"bell.pdf", "bell.svg", "pictures"}},
        TCompletionRow{"Papers", {"--save-tactile", "a.pdf", "--paper", ""}, {"a4", "letter"}},
        TCompletionRow{
            "ImageFormats", {"--save-image", "-", "--format", ""}, {"pdf", "png", "svg"}},
        TCompletionRow{
            "AnimationFormats", {"--save-animation", "-", "--format", "w"}, {"webm", "webp"}},
        TCompletionRow{"Speeds", {"--speed", "0"}, {"0.125", "0.25", "0.5"}},
        TCompletionRow{
            "Qualities", {"--save-animation", "a.mp4", "--quality", "s"}, {"sharp", "small"}},
        TCompletionRow{"ANumber", {"--size", ""}, {}},
        TCompletionRow{"Options", {"--save-s"}, {"--save-sound"}}),
    [](const testing::TestParamInfo<TCompletionRow>& Row) { return std::string(Row.param.Name); });

// Each save against the table: the files of every format of its kind, in any letter case, and
// no other, and after --format the names of its formats; a format added to the table and not
// to the completion is caught here.
TEST(TBashCompletion, OffersTheFilesAndFormatsOfEachSaveAsTheTableHasThem)
{
    if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
        GTEST_SKIP() << "no bash";
    // A file of each of Row's suffixes, once in lower case and once in upper case.
    const auto FilesOf = [](const TFormatRow& Row) {
        QStringList Files;
        for (const char* Suffix : Row.Suffixes)
            if (Suffix)
                Files << QStringLiteral("a.") + QString::fromLatin1(Suffix)
                      << QStringLiteral("B.") + QString::fromLatin1(Suffix).toUpper();
        return Files;
    };
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    for (const TFormatRow& Row : FormatRows)
        for (const QString& Name : FilesOf(Row)) {
            QFile File(Folder.filePath(Name));
            ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        }
    struct TSave {
        const char* Option;
        TOutputKind Kind;
        bool TakesFormat;
    };
    for (const TSave& Save : {TSave{"--save-animation", TOutputKind::Animation, true},
                              TSave{"--save-image", TOutputKind::Still, true},
                              TSave{"--save-sound", TOutputKind::Sound, false},
                              TSave{"--save-tactile", TOutputKind::Tactile, false}}) {
        SCOPED_TRACE(Save.Option);
        QStringList Files, Names;
        for (const TFileFormat Format : FormatsOf(Save.Kind)) {
            Files << FilesOf(FormatRow(Format));
            Names << QString::fromLatin1(FormatRow(Format).Name);
        }
        Files.sort();
        Names.sort();
        const QString Option = QString::fromLatin1(Save.Option);
        EXPECT_EQ(Completed({Option, QString()}, Folder.path()).join(u' ').toStdString(),
                  Files.join(u' ').toStdString());
        if (Save.TakesFormat) {
            const QStringList Words = {Option, QStringLiteral("-"), QStringLiteral("--format"),
                                       QString()};
            EXPECT_EQ(Completed(Words, Folder.path()).join(u' ').toStdString(),
                      Names.join(u' ').toStdString());
        }
    }
}

} // namespace
