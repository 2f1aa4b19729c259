// SPDX-License-Identifier: GPL-3.0-or-later
// TPlayback, the run player's state machine, as a table: from each situation a run and the
// user's keys can leave it in, each event (the run's own, Space, the steps, Next) gives an
// answer and leaves it in a mode, on a frame, waiting for the user or not. The window only
// carries the answers out (tests/window/run_player_test.cpp drives the keys on the real form).
#include "run_playback.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

using TMode = TPlayback::TMode;

constexpr std::int32_t Size = 20;

TGrid GridOf(std::int32_t A)
{
    TGrid Grid;
    BuildFrameGrid(Grid, Size, A);
    return Grid;
}

// The run draws frames From to To, each kept while memory allows (0: the system does not
// say), or none when memory is short (one byte left).
void Draw(TPlayback& Playback, std::int32_t From, std::int32_t To, bool MemoryShort = false)
{
    for (std::int32_t A = From; A <= To; ++A)
        Playback.FrameDrawn(A, Size, GridOf(A), MemoryShort ? 1 : 0);
}

std::string Text(TPlayback::TToggle Toggle)
{
    switch (Toggle) {
    case TPlayback::TToggle::Paused:
        return "Paused";
    case TPlayback::TToggle::Resumed:
        return "Resumed";
    case TPlayback::TToggle::Replay:
        return "Replay";
    case TPlayback::TToggle::None:
        return "None";
    }
    return "?";
}

std::string Text(TPlayback::TStep Step)
{
    switch (Step.Kind) {
    case TPlayback::TStep::TKind::Show:
        return "Show " + std::to_string(Step.Frame);
    case TPlayback::TStep::TKind::DrawNext:
        return "DrawNext";
    case TPlayback::TStep::TKind::None:
        return "None";
    }
    return "?";
}

std::string Text(TPlayback::TNext Next)
{
    switch (Next.Kind) {
    case TPlayback::TNext::TKind::Wait:
        return "Wait";
    case TPlayback::TNext::TKind::Show:
        return "Show " + std::to_string(Next.Frame);
    case TPlayback::TNext::TKind::Draw:
        return "Draw";
    case TPlayback::TNext::TKind::End:
        return "End";
    }
    return "?";
}

// Where the machine stands before the event: each is reached from a fresh machine by what a
// run and the user do.
enum class TSituation {
    BeforeAnyRun,
    RunDrawingAt5,         // a run has drawn frames 1 to 5
    RunPausedAt5,          // Space during it
    RunPausedAskedForNext, // then the next frame asked for, past the last drawn
    RunPausedSteppedTo3,   // or two steps back
    RunResumedAt3,         // then Space again: frames 4 and 5 are to be shown again
    RunEnded,              // all thirty frames drawn and kept
    EndedSteppedTo10,      // after the run, the first frame, then nine steps on
    ReplayAskedAt10,       // then Space: a replay from there
    ReplayAt12,            // Space after the run: the replay has shown frames 1 to 12
    ReplayPausedAt12,      // Space during it
    ReplayAtLast,          // the replay has shown frame 30
    UnkeptRunAt5,          // a run whose frames memory could not keep, at frame 5
    UnkeptRunEnded,        // the same run after its thirty frames
};

const char* NameOf(TSituation Situation)
{
    switch (Situation) {
    case TSituation::BeforeAnyRun:
        return "BeforeAnyRun";
    case TSituation::RunDrawingAt5:
        return "RunDrawingAt5";
    case TSituation::RunPausedAt5:
        return "RunPausedAt5";
    case TSituation::RunPausedAskedForNext:
        return "RunPausedAskedForNext";
    case TSituation::RunPausedSteppedTo3:
        return "RunPausedSteppedTo3";
    case TSituation::RunResumedAt3:
        return "RunResumedAt3";
    case TSituation::RunEnded:
        return "RunEnded";
    case TSituation::EndedSteppedTo10:
        return "EndedSteppedTo10";
    case TSituation::ReplayAskedAt10:
        return "ReplayAskedAt10";
    case TSituation::ReplayAt12:
        return "ReplayAt12";
    case TSituation::ReplayPausedAt12:
        return "ReplayPausedAt12";
    case TSituation::ReplayAtLast:
        return "ReplayAtLast";
    case TSituation::UnkeptRunAt5:
        return "UnkeptRunAt5";
    case TSituation::UnkeptRunEnded:
        return "UnkeptRunEnded";
    }
    return "?";
}

void Reach(TPlayback& Playback, TSituation Situation)
{
    switch (Situation) {
    case TSituation::BeforeAnyRun:
        return;
    case TSituation::RunDrawingAt5:
        Playback.RunStarted();
        Draw(Playback, 1, 5);
        return;
    case TSituation::RunPausedAt5:
        Reach(Playback, TSituation::RunDrawingAt5);
        (void)Playback.PlayPause();
        return;
    case TSituation::RunPausedAskedForNext:
        Reach(Playback, TSituation::RunPausedAt5);
        (void)Playback.StepBy(1);
        return;
    case TSituation::RunPausedSteppedTo3:
        Reach(Playback, TSituation::RunPausedAt5);
        (void)Playback.StepBy(-1);
        (void)Playback.StepBy(-1);
        return;
    case TSituation::RunResumedAt3:
        Reach(Playback, TSituation::RunPausedSteppedTo3);
        (void)Playback.PlayPause();
        return;
    case TSituation::RunEnded:
        Playback.RunStarted();
        Draw(Playback, 1, FrameCount);
        Playback.RunEnded();
        return;
    case TSituation::EndedSteppedTo10:
        Reach(Playback, TSituation::RunEnded);
        (void)Playback.ShowFirst();
        for (int Step = 0; Step < 9; ++Step)
            (void)Playback.StepBy(1);
        return;
    case TSituation::ReplayAskedAt10:
        Reach(Playback, TSituation::EndedSteppedTo10);
        (void)Playback.PlayPause();
        return;
    case TSituation::ReplayAt12:
        Reach(Playback, TSituation::RunEnded);
        (void)Playback.PlayPause();
        for (int Shown = 0; Shown < 12; ++Shown)
            (void)Playback.Next();
        return;
    case TSituation::ReplayPausedAt12:
        Reach(Playback, TSituation::ReplayAt12);
        (void)Playback.PlayPause();
        return;
    case TSituation::ReplayAtLast:
        Reach(Playback, TSituation::ReplayAt12);
        for (int Shown = 12; Shown < FrameCount; ++Shown)
            (void)Playback.Next();
        return;
    case TSituation::UnkeptRunAt5:
        Playback.RunStarted();
        Draw(Playback, 1, 5, true);
        return;
    case TSituation::UnkeptRunEnded:
        Reach(Playback, TSituation::UnkeptRunAt5);
        Draw(Playback, 6, FrameCount, true);
        Playback.RunEnded();
        return;
    }
}

enum class TEvent {
    RunStarted,
    NextFrameDrawn, // the run draws the frame after the one shown
    RunEnded,
    PlayPause, // Space
    StepBack,  // ,
    StepOn,    // .
    ShowFirst, // Ctrl+Home
    ShowLast,  // Ctrl+End
    Interrupt, // the window closes, or Start is pressed
    Next,      // a frame has been paced: what now?
};

const char* NameOf(TEvent Event)
{
    switch (Event) {
    case TEvent::RunStarted:
        return "RunStarted";
    case TEvent::NextFrameDrawn:
        return "NextFrameDrawn";
    case TEvent::RunEnded:
        return "RunEnded";
    case TEvent::PlayPause:
        return "PlayPause";
    case TEvent::StepBack:
        return "StepBack";
    case TEvent::StepOn:
        return "StepOn";
    case TEvent::ShowFirst:
        return "ShowFirst";
    case TEvent::ShowLast:
        return "ShowLast";
    case TEvent::Interrupt:
        return "Interrupt";
    case TEvent::Next:
        return "Next";
    }
    return "?";
}

// The event's answer, as text ("" for the run's own events, which answer nothing).
std::string Happen(TPlayback& Playback, TEvent Event)
{
    switch (Event) {
    case TEvent::RunStarted:
        Playback.RunStarted();
        return "";
    case TEvent::NextFrameDrawn: {
        const std::int32_t Number = Playback.Shown() + 1;
        Playback.FrameDrawn(Number, Size, GridOf(Number), 0);
        return "";
    }
    case TEvent::RunEnded:
        Playback.RunEnded();
        return "";
    case TEvent::PlayPause:
        return Text(Playback.PlayPause());
    case TEvent::StepBack:
        return Text(Playback.StepBy(-1));
    case TEvent::StepOn:
        return Text(Playback.StepBy(1));
    case TEvent::ShowFirst:
        return Text(Playback.ShowFirst());
    case TEvent::ShowLast:
        return Text(Playback.ShowLast());
    case TEvent::Interrupt:
        Playback.Interrupt();
        return "";
    case TEvent::Next:
        return Text(Playback.Next());
    }
    return "?";
}

struct TTransition {
    TSituation From;
    TEvent Event;
    const char* Answer;
    // Where the machine stands after it.
    TMode Mode;
    std::int32_t Shown;
    bool Waiting; // paused with nothing asked for
    bool Live;    // a run is drawing its frames
    std::int32_t Kept;
};

std::string NameOf(const TTransition& Row)
{
    return std::string(NameOf(Row.From)) + "_" + NameOf(Row.Event);
}

void PrintTo(const TTransition& Row, std::ostream* Out)
{
    *Out << NameOf(Row);
}

constexpr TMode Stopped = TMode::Stopped;
constexpr TMode Playing = TMode::Playing;
constexpr TMode Paused = TMode::Paused;
constexpr std::int32_t All = FrameCount;
using S = TSituation;
using E = TEvent;

const TTransition Transitions[] = {
    // Nothing to show before the first run: the keys do nothing, and a pacer asking is told
    // the end.
    {S::BeforeAnyRun, E::PlayPause, "None", Stopped, 0, false, false, 0},
    {S::BeforeAnyRun, E::StepOn, "None", Stopped, 0, false, false, 0},
    {S::BeforeAnyRun, E::ShowLast, "None", Stopped, 0, false, false, 0},
    {S::BeforeAnyRun, E::Next, "End", Stopped, 0, false, false, 0},
    {S::BeforeAnyRun, E::Interrupt, "", Stopped, 0, false, false, 0},
    {S::BeforeAnyRun, E::RunStarted, "", Playing, 0, false, true, 0},

    // A run drawing: it draws on; Space pauses it; a step pauses it too and shows a kept
    // frame, or, past the last drawn, asks the run for its next one.
    {S::RunDrawingAt5, E::Next, "Draw", Playing, 5, false, true, 5},
    {S::RunDrawingAt5, E::NextFrameDrawn, "", Playing, 6, false, true, 6},
    {S::RunDrawingAt5, E::PlayPause, "Paused", Paused, 5, true, true, 5},
    {S::RunDrawingAt5, E::StepBack, "Show 4", Paused, 4, true, true, 5},
    {S::RunDrawingAt5, E::StepOn, "DrawNext", Paused, 5, false, true, 5},
    {S::RunDrawingAt5, E::ShowFirst, "Show 1", Paused, 1, true, true, 5},
    {S::RunDrawingAt5, E::ShowLast, "Show 5", Paused, 5, true, true, 5},
    {S::RunDrawingAt5, E::Interrupt, "", Playing, 5, false, true, 5},
    {S::RunDrawingAt5, E::RunEnded, "", Stopped, 5, false, false, 5},
    {S::RunDrawingAt5, E::RunStarted, "", Playing, 0, false, true, 0},

    // A paused run waits; Space or an interruption lets it go on.
    {S::RunPausedAt5, E::Next, "Wait", Paused, 5, true, true, 5},
    {S::RunPausedAt5, E::PlayPause, "Resumed", Playing, 5, false, true, 5},
    {S::RunPausedAt5, E::Interrupt, "", Playing, 5, false, true, 5},
    {S::RunPausedAt5, E::StepBack, "Show 4", Paused, 4, true, true, 5},
    {S::RunPausedAt5, E::StepOn, "DrawNext", Paused, 5, false, true, 5},
    // The frame asked for is drawn, and the run waits again on it.
    {S::RunPausedAskedForNext, E::Next, "Draw", Paused, 5, false, true, 5},
    {S::RunPausedAskedForNext, E::NextFrameDrawn, "", Paused, 6, true, true, 6},
    {S::RunPausedAskedForNext, E::PlayPause, "Resumed", Playing, 5, false, true, 5},
    {S::RunPausedAskedForNext, E::Interrupt, "", Playing, 5, false, true, 5},

    // Stepped back in a paused run: the steps stay within the frames drawn.
    {S::RunPausedSteppedTo3, E::StepOn, "Show 4", Paused, 4, true, true, 5},
    {S::RunPausedSteppedTo3, E::ShowLast, "Show 5", Paused, 5, true, true, 5},
    {S::RunPausedSteppedTo3, E::ShowFirst, "Show 1", Paused, 1, true, true, 5},
    {S::RunPausedSteppedTo3, E::Next, "Wait", Paused, 3, true, true, 5},
    {S::RunPausedSteppedTo3, E::Interrupt, "", Playing, 3, false, true, 5},
    // Resumed there, the frames stepped back over are shown again before the run draws on.
    {S::RunResumedAt3, E::Next, "Show 4", Playing, 4, false, true, 5},
    {S::RunResumedAt3, E::PlayPause, "Paused", Paused, 3, true, true, 5},

    // After the run: the steps go through the kept frames, the first and last stay put;
    // Space replays from the first when the last is shown.
    {S::RunEnded, E::Next, "End", Stopped, All, false, false, All},
    {S::RunEnded, E::PlayPause, "Replay", Playing, All, false, false, All},
    {S::RunEnded, E::StepBack, "Show 29", Stopped, 29, false, false, All},
    {S::RunEnded, E::StepOn, "Show 30", Stopped, All, false, false, All},
    {S::RunEnded, E::ShowFirst, "Show 1", Stopped, 1, false, false, All},
    {S::RunEnded, E::ShowLast, "Show 30", Stopped, All, false, false, All},
    {S::RunEnded, E::Interrupt, "", Stopped, All, false, false, All},
    {S::RunEnded, E::RunStarted, "", Playing, 0, false, true, 0},
    // Space on a frame stepped back to replays from that frame.
    {S::EndedSteppedTo10, E::PlayPause, "Replay", Playing, 10, false, false, All},
    {S::EndedSteppedTo10, E::StepOn, "Show 11", Stopped, 11, false, false, All},
    {S::ReplayAskedAt10, E::Next, "Show 10", Playing, 10, false, false, All},
    {S::ReplayAskedAt10, E::Interrupt, "", Stopped, 10, false, false, All},

    // A replay shows the kept frames one by one and ends after the last; it pauses and steps
    // as a run does, but never draws, and an interruption stops it.
    {S::ReplayAt12, E::Next, "Show 13", Playing, 13, false, false, All},
    {S::ReplayAt12, E::PlayPause, "Paused", Paused, 12, true, false, All},
    {S::ReplayAt12, E::StepBack, "Show 11", Paused, 11, true, false, All},
    {S::ReplayAt12, E::StepOn, "Show 13", Paused, 13, true, false, All},
    {S::ReplayAt12, E::Interrupt, "", Stopped, 12, false, false, All},
    {S::ReplayAt12, E::RunStarted, "", Playing, 0, false, true, 0},
    {S::ReplayPausedAt12, E::Next, "Wait", Paused, 12, true, false, All},
    {S::ReplayPausedAt12, E::PlayPause, "Resumed", Playing, 12, false, false, All},
    {S::ReplayPausedAt12, E::StepOn, "Show 13", Paused, 13, true, false, All},
    {S::ReplayPausedAt12, E::ShowLast, "Show 30", Paused, All, true, false, All},
    {S::ReplayPausedAt12, E::Interrupt, "", Stopped, 12, false, false, All},
    {S::ReplayAtLast, E::Next, "End", Stopped, All, false, false, All},

    // A run whose frames memory could not keep: nothing to step to or replay, but a paused
    // run still draws its next frame when asked.
    {S::UnkeptRunAt5, E::Next, "Draw", Playing, 5, false, true, 0},
    {S::UnkeptRunAt5, E::StepBack, "None", Paused, 5, true, true, 0},
    {S::UnkeptRunAt5, E::StepOn, "DrawNext", Paused, 5, false, true, 0},
    {S::UnkeptRunEnded, E::PlayPause, "None", Stopped, All, false, false, 0},
    {S::UnkeptRunEnded, E::StepBack, "None", Stopped, All, false, false, 0},
    {S::UnkeptRunEnded, E::ShowFirst, "None", Stopped, All, false, false, 0},
    {S::UnkeptRunEnded, E::Next, "End", Stopped, All, false, false, 0},
};

class TPlaybackTransition : public ::testing::TestWithParam<TTransition> {};

TEST_P(TPlaybackTransition, AnswersAndLeavesTheMachineWhereItShould)
{
    const TTransition& Row = GetParam();
    TPlayback Playback;
    Reach(Playback, Row.From);
    EXPECT_EQ(Happen(Playback, Row.Event), Row.Answer);
    EXPECT_EQ(Playback.Mode(), Row.Mode);
    EXPECT_EQ(Playback.Shown(), Row.Shown);
    EXPECT_EQ(Playback.Waiting(), Row.Waiting);
    EXPECT_EQ(Playback.Live(), Row.Live);
    EXPECT_EQ(Playback.Kept(), Row.Kept);
    // A step does something exactly when frames are kept, or a run could draw its next one.
    EXPECT_EQ(Playback.CanStep(), Row.Kept > 0 || (Row.Live && Row.Mode != Stopped));
}

INSTANTIATE_TEST_SUITE_P(Events, TPlaybackTransition, ::testing::ValuesIn(Transitions),
                         [](const auto& Info) { return NameOf(Info.param); });

// Each situation of the table is what its name says, so that a row's answer is read from the
// state it claims.
TEST(PlaybackSituations, AreWhatTheirNamesSay)
{
    struct TCase {
        TSituation Situation;
        TMode Mode;
        std::int32_t Shown;
        bool Waiting;
        bool Live;
        std::int32_t Kept;
    };
    const TCase Cases[] = {
        {S::BeforeAnyRun, Stopped, 0, false, false, 0},
        {S::RunDrawingAt5, Playing, 5, false, true, 5},
        {S::RunPausedAt5, Paused, 5, true, true, 5},
        {S::RunPausedAskedForNext, Paused, 5, false, true, 5},
        {S::RunPausedSteppedTo3, Paused, 3, true, true, 5},
        {S::RunResumedAt3, Playing, 3, false, true, 5},
        {S::RunEnded, Stopped, All, false, false, All},
        {S::EndedSteppedTo10, Stopped, 10, false, false, All},
        {S::ReplayAskedAt10, Playing, 10, false, false, All},
        {S::ReplayAt12, Playing, 12, false, false, All},
        {S::ReplayPausedAt12, Paused, 12, true, false, All},
        {S::ReplayAtLast, Playing, All, false, false, All},
        {S::UnkeptRunAt5, Playing, 5, false, true, 0},
        {S::UnkeptRunEnded, Stopped, All, false, false, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(NameOf(Case.Situation));
        TPlayback Playback;
        Reach(Playback, Case.Situation);
        EXPECT_EQ(Playback.Mode(), Case.Mode);
        EXPECT_EQ(Playback.Shown(), Case.Shown);
        EXPECT_EQ(Playback.Waiting(), Case.Waiting);
        EXPECT_EQ(Playback.Live(), Case.Live);
        EXPECT_EQ(Playback.Kept(), Case.Kept);
    }
}

// The kept frames are the grids as drawn, and a new run forgets the last one's.
TEST(Playback, KeepsEachFrameAsDrawnAndANewRunStartsAfresh)
{
    TPlayback Playback;
    Reach(Playback, S::RunEnded);
    ASSERT_EQ(Playback.Recording().Count(), All);
    for (std::int32_t A = 1; A <= All; ++A)
        EXPECT_EQ(Playback.Recording().Frame(A).Grid, GridOf(A)) << "frame " << A;
    Playback.RunStarted();
    EXPECT_EQ(Playback.Recording().Count(), 0);
    EXPECT_FALSE(Playback.Recording().Failed());
}

} // namespace
