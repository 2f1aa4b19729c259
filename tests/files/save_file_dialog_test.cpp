// SPDX-License-Identifier: GPL-3.0-or-later
// The save question as a user answers it: names completed with the chosen type's suffix,
// the replace question whichever way the name got its extension, types that cannot be
// written refused, and one folder for every save of the session.
#include "save_file_dialog.h"

#include "error_box_watcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace {

const std::vector<TSaveFileType> PictureTypes = {
    {"png", "PNG image (*.png)"}, {"svg", "SVG drawing (*.svg)"}, {"pdf", "PDF document (*.pdf)"}};

// The file dialog's side: each call takes the next answer (a name and the filter chosen with
// it), and notes what it was shown. No answers left: cancelled.
struct TScriptedDialog {
    struct TAnswer {
        QString Name;
        QString Filter;
    };
    explicit TScriptedDialog(std::vector<TAnswer> Script) : Answers(std::move(Script)) {}

    std::vector<TAnswer> Answers;
    std::vector<QString> Proposed;
    std::vector<QString> ProposedFilter;

    TSaveFileDialog::TAsker Asker()
    {
        return
            [this](QWidget*, const QString&, const QString& Path, const QString&, QString* Filter) {
                Proposed.push_back(Path);
                ProposedFilter.push_back(*Filter);
                if (Answers.empty())
                    return QString();
                const TAnswer Next = Answers.front();
                Answers.erase(Answers.begin());
                *Filter = Next.Filter;
                return Next.Name;
            };
    }
};

void Touch(const QString& FileName)
{
    QFile File(FileName);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
}

struct TAskRow {
    const char* Name;
    const char* Typed;      // into the dialog, in the folder
    int FilterIndex;        // of PictureTypes, chosen in the dialog
    const char* Existing;   // a file already in the folder, or ""
    bool ReplaceAnswer;     // Yes or No to the replace question
    const char* Expected;   // the name returned, "" for none
    const char* AskedAbout; // the file the replace question names, "" for no question
};

void PrintTo(const TAskRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class TSaveAsk : public ::testing::TestWithParam<TAskRow> {};

TEST_P(TSaveAsk, CompletesAsksAndRefusesAsTheUserExpects)
{
    const TAskRow& Row = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    if (*Row.Existing)
        Touch(Folder.filePath(Row.Existing));
    TSaveFileDialog Dialog("Save image", PictureTypes, "chart");
    // One answer: a second showing of the dialog is cancelled.
    TScriptedDialog Script{{{Folder.filePath(Row.Typed), PictureTypes[Row.FilterIndex].Filter}}};
    Dialog.SetAsker(Script.Asker());
    const TErrorBoxWatcher Boxes(Row.ReplaceAnswer ? QMessageBox::Yes : QMessageBox::No);
    const QString Chosen = Dialog.Ask(nullptr);

    EXPECT_EQ(Chosen, *Row.Expected ? Folder.filePath(Row.Expected) : QString());
    if (*Row.AskedAbout) {
        ASSERT_EQ(Boxes.Seen().size(), 1u);
        EXPECT_EQ(Boxes.Seen()[0].Caption, "Save image");
        EXPECT_EQ(Boxes.Seen()[0].Icon, QMessageBox::Question);
        EXPECT_EQ(Boxes.Seen()[0].Text,
                  QString("%1 already exists.\nDo you want to replace it?").arg(Row.AskedAbout));
    } else if (*Row.Expected) {
        EXPECT_TRUE(Boxes.Seen().empty());
    }
    // Declining or refusing opens the dialog again, with the name as it stood.
    if (!*Row.Expected) {
        ASSERT_EQ(Script.Proposed.size(), 2u);
        EXPECT_EQ(QFileInfo(Script.Proposed[1]).fileName(),
                  *Row.AskedAbout ? Row.AskedAbout : Row.Typed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, TSaveAsk,
    ::testing::Values(
        TAskRow{"NewNameGetsTheChosenSuffix", "chart", 1, "", true, "chart.svg", ""},
        TAskRow{"CompletedNameOverAFileAsks", "chart", 0, "chart.png", true, "chart.png",
                "chart.png"},
        TAskRow{"CompletedNameOverAFileDeclined", "chart", 0, "chart.png", false, "", "chart.png"},
        TAskRow{"TypedNameOverAFileAsks", "chart.pdf", 0, "chart.pdf", true, "chart.pdf",
                "chart.pdf"},
        TAskRow{"TypedSuffixWinsOverTheFilter", "chart.pdf", 0, "chart.png", true, "chart.pdf", ""},
        TAskRow{"SuffixInCapitals", "Chart.SVG", 0, "", true, "Chart.SVG", ""},
        TAskRow{"AnotherTypesFileIsNotReplaced", "chart", 1, "chart.png", true, "chart.svg", ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(SaveAsk, ATypeThatCannotBeWrittenIsRefusedNamingTheTypesThatCan)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    TSaveFileDialog Dialog("Save image", PictureTypes, "chart");
    TScriptedDialog Script{{{Folder.filePath("test.jpg"), PictureTypes[2].Filter},
                            {Folder.filePath("test"), PictureTypes[2].Filter}}};
    Dialog.SetAsker(Script.Asker());
    const TErrorBoxWatcher Boxes;
    EXPECT_EQ(Dialog.Ask(nullptr), Folder.filePath("test.pdf"));
    ASSERT_EQ(Boxes.Seen().size(), 1u);
    EXPECT_EQ(Boxes.Seen()[0].Caption, "Save image");
    EXPECT_EQ(Boxes.Seen()[0].Icon, QMessageBox::Warning);
    EXPECT_TRUE(Boxes.Seen()[0].Text.startsWith("test.jpg cannot be written"));
    for (const TSaveFileType& Type : PictureTypes)
        EXPECT_TRUE(Boxes.Seen()[0].Text.contains(Type.Filter)) << Type.Filter.toStdString();
    // Asked again with the refused name, and the filter the user had chosen.
    ASSERT_EQ(Script.Proposed.size(), 2u);
    EXPECT_EQ(Script.Proposed[1], Folder.filePath("test.jpg"));
    EXPECT_EQ(Script.ProposedFilter[1], PictureTypes[2].Filter);
}

TEST(SaveAsk, EverySaveOfTheSessionProposesTheFolderOfTheLast)
{
    QTemporaryDir First, Second;
    ASSERT_TRUE(First.isValid() && Second.isValid());
    TSaveFileDialog Images("Save image", PictureTypes, "chart");
    TSaveFileDialog Animations("Save animation", {{"gif", "Animated GIF (*.gif)"}}, "animation");
    TScriptedDialog ImageScript{{{First.filePath("one"), PictureTypes[0].Filter}}};
    TScriptedDialog AnimationScript{{{Second.filePath("two"), "Animated GIF (*.gif)"}}};
    Images.SetAsker(ImageScript.Asker());
    Animations.SetAsker(AnimationScript.Asker());

    EXPECT_EQ(Images.Ask(nullptr), First.filePath("one.png"));
    EXPECT_EQ(Animations.Ask(nullptr), Second.filePath("two.gif"));
    EXPECT_EQ(AnimationScript.Proposed.back(), QDir(First.path()).filePath("animation"));
    EXPECT_TRUE(Images.Ask(nullptr).isEmpty()); // cancelled
    EXPECT_EQ(ImageScript.Proposed.back(), QDir(Second.path()).filePath("chart"));
    // The filter chosen last is proposed again.
    EXPECT_EQ(ImageScript.ProposedFilter.back(), PictureTypes[0].Filter);
}

} // namespace
