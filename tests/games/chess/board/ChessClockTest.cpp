// The chess clock between members on the virtual clock: the setting from the leader's dialog,
// the start with the first lifted piece, the seconds of the player to move, the competitions'
// extra hour, the labels, the time-out, and the dialog itself.

#include "tests/games/chess/board/ChessThreeTable.h"

#include "games/chess/board/CChessClockDlg.h"
#include "platform/controls/MessageBox.h"

namespace {

using namespace chesstable;
using namespace chesswire;

// Labels 0 to 3 of a member: own time, own count, the opponent's time and count.
std::vector<std::string> Labels(Member& m)
{
    // The four texts come in label order, so a test can compare a member's whole clock display in
    // one EXPECT_EQ. The order is from the member's own view: for the same clock, black's list has
    // the two halves swapped against the leader's.
    return {m.LabelText(0), m.LabelText(1), m.LabelText(2), m.LabelText(3)};
}

class ChessClock : public ChessPlay
{
protected:
    // The leader's clock dialog answered with a radio (and a custom number).
    void ChooseClock(int radio, const char* custom = nullptr)
    {
        // OnClock opens the dialog without blocking, so the test itself can find its window, fill
        // it in and press OK. A custom number is typed before its radio is pressed, and the
        // delivery at the end brings the setting to the other members.
        Leader().Game().OnClock();
        const HWND dialog = DialogWindow(Leader(), CChessGame::kClockDialog);
        // A failed ASSERT here leaves only this helper, not the calling test, and then nothing has
        // been pressed or delivered.
        ASSERT_TRUE(dialog);
        if (custom)
            SetDlgItemText(dialog, CChessClockDlg::kCustomEdit, custom);
        Press(Leader(), CChessGame::kClockDialog, radio);
        Press(Leader(), CChessGame::kClockDialog, IDOK);
        table.Deliver();
    }
    // Whole seconds on the virtual clock, the boards' timers running.
    void Seconds(int count)
    {
        // Thirteen ticks make up one second, so Seconds(61) runs 793 of them.
        for (int i = 0; i < count; ++i)
            for (int t = 0; t < 13; ++t)
                Tick();
    }
};

TEST_F(ChessClock, BlitzStartsWithTheFirstLiftAndCountsTheMover)
{
    SeatThree();
    ChooseClock(CChessClockDlg::kBlitzRadio);
    // ChooseClock has already delivered the message, but the log of sent messages outlives
    // delivery until TakeSent empties it.
    const std::vector<Sent> setting = OfType(table.TakeSent(), ClockSetting);
    ASSERT_EQ(setting.size(), 1u);
    // The words are player 0, 5 minutes and -1 for no moves per period.
    EXPECT_EQ(setting[0].bytes, Message(ClockSetting, Words({0, 5, -1})));
    // The others see the setting in a read-only dialog.
    for (Member* m : {&Black(), &Observer()}) {
        const HWND dialog = DialogWindow(*m, CChessGame::kClockDialog);
        ASSERT_TRUE(dialog) << m->id;
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDCANCEL))) << m->id;
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, CChessClockDlg::kBlitzRadio), BM_GETCHECK, 0, 0),
                  BST_CHECKED);
    }
    // Row 6, column 4 is e2: row 0 is black's back rank, so a row is 8 minus the rank. The first
    // lift sends ClockStart before any move is made.
    Leader().Click(6, 4);
    const std::vector<Sent> sent = table.TakeSent();
    ASSERT_EQ(OfType(sent, ClockStart).size(), 1u);
    EXPECT_EQ(OfType(sent, ClockStart)[0].bytes, Message(ClockStart));
    table.Deliver();
    // Lifting is not a move, and no tick has run since the start, so both counts are still 00 and
    // both times are full.
    for (Member* m : {&Leader(), &Black(), &Observer()})
        EXPECT_EQ(Labels(*m), (std::vector<std::string>{"0:05:00", "00", "0:05:00", "00"})) << m->id;
    Seconds(1);
    // White is to move: its time on the leader's and the observer's labels 0, black's label 2.
    EXPECT_EQ(Labels(Leader()), (std::vector<std::string>{"0:04:59", "00", "0:05:00", "00"}));
    EXPECT_EQ(Labels(Observer()), (std::vector<std::string>{"0:04:59", "00", "0:05:00", "00"}));
    EXPECT_EQ(Labels(Black()), (std::vector<std::string>{"0:05:00", "00", "0:04:59", "00"}));
}

TEST_F(ChessClock, TheCompetitionAddsAnHourAtTheThirtiethMoveOnly)
{
    table.visible = false;
    SeatThree();
    // Sound effects start switched on, so one command per member switches them off before the 120
    // moves below.
    for (Member* m : {&Leader(), &Black(), &Observer()})
        m->Game().OnBoardCommand(CChessGame::kSoundCommand);
    ChooseClock(CChessClockDlg::kCompetition30Radio);
    Leader().Click(6, 4);
    table.Deliver();
    EXPECT_EQ(Labels(Black())[0], "1:30:00");
    // A second click on the same square puts the pawn back, which leaves the start position for
    // the knights. The clock has been started all the same.
    Leader().Click(6, 4); // put back
    table.Deliver();
    // Two moves of each player per round: the 30th after 15 rounds, the 60th after 30.
    for (int round = 1; round <= 30; ++round) {
        // The knights go out and come back, so each round ends in the position it began with and
        // can be repeated without limit. This relies on repetition not ending the game.
        PlayMoves({"g1f3", "g8f6", "f3g1", "f6g8"});
        if (round == 15) {
            // Black has just made its 30th move, so the hour is added to its 5400 seconds and
            // gives 9000. The exact comparison also needs PlayMoves to charge no whole second to
            // the clock.
            for (Member* m : {&Leader(), &Black(), &Observer()})
                EXPECT_EQ(m->Game().GetClock().seconds[1], 5400 + 3600) << m->id;
        }
    }
    // GetClock is indexed by colour, 0 for white and 1 for black, at every member. Only the labels
    // are turned to the member's own view.
    EXPECT_EQ(Leader().Game().GetClock().moves[0], 60);
    EXPECT_EQ(Black().Game().GetClock().moves[1], 60);
    for (Member* m : {&Leader(), &Black(), &Observer()}) {
        // Sixty moves are two full periods, so a bonus in each period would give 12600 seconds.
        // 9000 shows that the hour came once.
        EXPECT_EQ(m->Game().GetClock().seconds[0], 5400 + 3600) << m->id;
        EXPECT_EQ(m->Game().GetClock().seconds[1], 5400 + 3600) << m->id;
    }
}

TEST_F(ChessClock, ACountOfMovesAndTimesShowAsTheLabelsWant)
{
    SeatThree();
    struct Case
    {
        int32_t time, count;
        const char* timeText;
        const char* countText;
    };
    const Case cases[] = {
        {5400, 7, "1:30:00", "07"}, {59, 100, "0:00:59", "100"},  {0, 0, "", "00"},
        {-1, 99, "", "99"},         {35999, 12, "9:59:59", "12"},
    };
    for (const Case& c : cases) {
        // The same time and count go to both halves, so one case checks all four labels. A time of
        // zero or less shows as an empty text, and a count is padded to two digits but may grow to
        // three. 35999 seconds are 9 * 3600 + 59 * 60 + 59, the last value below ten hours.
        Leader().Game().ShowClock(c.time, c.count, c.time, c.count);
        EXPECT_EQ(Labels(Leader()),
                  (std::vector<std::string>{c.timeText, c.countText, c.timeText, c.countText}))
            << c.time << " " << c.count;
    }
}

TEST_F(ChessClock, WithoutAClockMovesShowCountsOnly)
{
    SeatThree();
    PlayMoves({"e2e4", "e7e5", "d2d4"});
    EXPECT_TRUE(OfType(table.TakeSent(), ClockStart).empty());
    // Three half-moves give white two moves and black one. The times stay empty because no clock
    // was set, yet the counts still follow the moves.
    EXPECT_EQ(Labels(Leader()), (std::vector<std::string>{"", "02", "", "01"}));
    EXPECT_EQ(Labels(Black()), (std::vector<std::string>{"", "01", "", "02"}));
    EXPECT_EQ(Labels(Observer()), (std::vector<std::string>{"", "02", "", "01"}));
}

TEST_F(ChessClock, ATimeOutEndsTheGameWithEachMembersSound)
{
    SeatThree();
    ChooseClock(CChessClockDlg::kCustomRadio, "1");
    // The lift of this pawn starts the clock, and the finished move passes it to black.
    PlayMoves({"e2e4"});
    // Black to move with one minute: it runs out after 61 seconds at every member.
    Seconds(61);
    for (Member* m : {&Leader(), &Black(), &Observer()}) {
        // The test calls no Deliver after the seconds have run, and no Resign is found below: each
        // member ends the game on its own count.
        EXPECT_FALSE(m->Game().InProgress()) << m->id;
        EXPECT_TRUE(m->Game().KingFallSprite()->IsActive()) << m->id;
    }
    // The player whose time ran out hears a different sound from the opponent and the observer.
    EXPECT_TRUE(Heard(kBlack, "WAV_YOOT"));
    EXPECT_FALSE(Heard(kBlack, "WAV_OOT"));
    for (int32_t id : {kLeader, kObserver}) {
        EXPECT_TRUE(Heard(id, "WAV_OOT")) << id;
        EXPECT_FALSE(Heard(id, "WAV_YOOT")) << id;
    }
    // Nobody announced it.
    EXPECT_TRUE(OfType(table.TakeSent(), Resign).empty());
}

TEST_F(ChessClock, TheDialogWorksInPresetCodesBothWays)
{
    SeatThree();
    struct Case
    {
        int radio;
        int32_t code;
        int32_t minutes;
        int32_t movesPerPeriod;
    };
    const Case cases[] = {
        {CChessClockDlg::kNoClockRadio, 0, 0, -1},         {CChessClockDlg::kBlitzRadio, 5, 5, -1},
        {CChessClockDlg::kActiveRadio, 30, 30, -1},        {CChessClockDlg::kRapidRadio, 60, 60, -1},
        {CChessClockDlg::kCompetition30Radio, -1, 90, 30}, {CChessClockDlg::kCompetition40Radio, -2, 120, 40},
    };
    for (const Case& c : cases) {
        // A positive code is the number of minutes itself, while -1 and -2 stand for the two
        // settings with a period. PresetCode goes the other way: 120 minutes with 40 moves give
        // -2, and -2 gives the Competition40 radio again.
        EXPECT_EQ(CChessClockDlg::RadioOfCode(c.code), c.radio);
        EXPECT_EQ(CChessGame::PresetCode(c.minutes, c.movesPerPeriod), c.code);
        // No piece has been lifted yet, so the setting can be replaced again and again. It is read
        // at Black, which means it has passed through the dialog and the message.
        ChooseClock(c.radio);
        EXPECT_EQ(Black().Game().GetClock().minutes, c.minutes) << c.radio;
        EXPECT_EQ(Black().Game().GetClock().movesPerPeriod, c.movesPerPeriod) << c.radio;
    }
    // 45 minutes match no preset, so the code falls to the custom radio.
    EXPECT_EQ(CChessClockDlg::RadioOfCode(45), CChessClockDlg::kCustomRadio);

    // 1000 typed becomes 599.
    Leader().Game().OnClock();
    HWND dialog = DialogWindow(Leader(), CChessGame::kClockDialog);
    SetDlgItemText(dialog, CChessClockDlg::kCustomEdit, "1000");
    Pump();
    char text[16] = {};
    GetDlgItemText(dialog, CChessClockDlg::kCustomEdit, text, sizeof text);
    EXPECT_STREQ(text, "599");
    // -5 is refused with the box and the dialog stays open.
    std::vector<std::string> boxes;
    // The script answers in place of the user, so a box does not hold up the test, and it keeps
    // the text for the check below.
    SetMessageBoxScript([&](const MessageBoxShown& shown) {
        boxes.push_back(shown.text);
        return IDOK;
    });
    SetDlgItemText(dialog, CChessClockDlg::kCustomEdit, "-5");
    Press(Leader(), CChessGame::kClockDialog, CChessClockDlg::kCustomRadio);
    Press(Leader(), CChessGame::kClockDialog, IDOK);
    // The script holds a reference to the local boxes, so it has to be removed before the test
    // returns.
    SetMessageBoxScript(nullptr);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Custom time must be positive !"}));
    EXPECT_TRUE(DialogOpen(Leader(), CChessGame::kClockDialog));
    // 60 typed reopens as Rapid.
    SetDlgItemText(dialog, CChessClockDlg::kCustomEdit, "60");
    // The custom radio is still chosen from the refused attempt, so new text and OK are enough.
    Press(Leader(), CChessGame::kClockDialog, IDOK);
    table.Deliver();
    Leader().Game().OnClock();
    // OK closed the earlier dialog, so the handle has to be fetched anew. 60 minutes without a
    // period is the Rapid preset, whichever way it was entered.
    dialog = DialogWindow(Leader(), CChessGame::kClockDialog);
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, CChessClockDlg::kRapidRadio), BM_GETCHECK, 0, 0), BST_CHECKED);
    Press(Leader(), CChessGame::kClockDialog, IDCANCEL);
}

TEST_F(ChessClock, TheDialogIsReadOnlyAtOthersAndAfterTheFirstLift)
{
    SeatThree();
    ChooseClock(CChessClockDlg::kBlitzRadio);
    // This lift starts the clock, and from here on the leader's dialog is read-only as well.
    Leader().Click(6, 4);
    table.Deliver();
    // Dropping the setting and the start leaves only what the OK buttons below send.
    table.TakeSent();
    for (Member* m : {&Leader(), &Black()}) {
        m->Game().OnClock();
        const HWND dialog = DialogWindow(*m, CChessGame::kClockDialog);
        ASSERT_TRUE(dialog) << m->id;
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDCANCEL))) << m->id;
        EXPECT_TRUE(GetWindowLong(GetDlgItem(dialog, CChessClockDlg::kCustomEdit), GWL_STYLE) & ES_READONLY)
            << m->id;
        // A radio clicked changes nothing.
        Press(*m, CChessGame::kClockDialog, CChessClockDlg::kRapidRadio);
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, CChessClockDlg::kBlitzRadio), BM_GETCHECK, 0, 0),
                  BST_CHECKED);
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, CChessClockDlg::kRapidRadio), BM_GETCHECK, 0, 0),
                  BST_UNCHECKED);
        // OK closes the dialog at both members, but it sends the setting at the leader only.
        Press(*m, CChessGame::kClockDialog, IDOK);
    }
    // Only the leader's OK went out, with the unchanged setting.
    const std::vector<Sent> sent = table.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, Message(ClockSetting, Words({0, 5, -1})));
    EXPECT_EQ(sent[0].senderId, kLeader);
}

} // namespace
