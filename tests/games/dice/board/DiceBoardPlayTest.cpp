// The five-dice board in play: rolls and holds shown with their animations and sounds, the
// options and their indicators, the popup menu's state, the keep tip, the Help Score preview,
// scoring by a click, the start-over picture and the idle reminders.
#include "tests/games/dice/board/DiceBoardKit.h"

#include "games/framework/CToggleButton.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <numeric>

namespace diceboardtest {
namespace {

using namespace diceboard;

// Drives an opened board with clicks, pointer moves and menu commands, then compares what it shows
// with what the game's table holds. A test opens the table first, and time passes only as the test
// lets it, through Pass or through clock::Advance followed by Pump. Sounds gather in heard from
// the opening on, so a test clears it before it checks a later step alone. Setting effectRandom
// fixes which variant of an effect comes up.
bool Has(const std::vector<std::string>& heard, const char* sound)
{
    return std::find(heard.begin(), heard.end(), sound) != heard.end();
}

class DiceBoardPlayTest : public DiceBoardTest
{
protected:
    // A roll by the Roll button, its animations run out.
    void RollAndSettle()
    {
        ClickRoll();
        // 1200 ms outlasts the roll's animations; until they end the rolled dice are still shown
        // blank.
        Pass(1200);
    }
    std::vector<int> ShownDice()
    {
        std::vector<int> states;
        for (int die = 0; die < kDiceCount; ++die)
            states.push_back(DieState(die));
        return states;
    }
    // The states the board should show, worked out from the table's dice. A held die is stored as
    // a negative value and its state is the face plus 6: 3 gives 3, and -3 gives 9. The qualified
    // name is needed because plain DieState is the fixture's own, which reads the board.
    std::vector<int> DiceStates()
    {
        std::vector<int> states;
        for (int32_t value : Game().Table().Dice())
            states.push_back(diceboard::DieState(value));
        return states;
    }
    void Button(int id)
    {
        const POINT at = ButtonPlace(id);
        Click({at.x + 8, at.y + 8});
    }
};

TEST_F(DiceBoardPlayTest, ARollAnimatesEachNewFaceThenShowsItAndHoldsShowTheirOwnPicture)
{
    Open(/*leader=*/true);
    EXPECT_EQ(ShownDice(), std::vector<int>(5, 0));
    ClickRoll();
    EXPECT_EQ(heard, std::vector<std::string>{"WAV_ROLL"});
    EXPECT_EQ(Game().Table().RollCount(), 1);
    // Blank under the animations, which run at the dice's places with the dust.
    EXPECT_EQ(ShownDice(), std::vector<int>(5, 0));
    // Either of the two strips may be the one that runs, so the test accepts both here and wants
    // neither once the roll has settled.
    EXPECT_TRUE(Running(517) || Running(518));
    EXPECT_TRUE(Running(522));
    Pass(1200);
    EXPECT_FALSE(Running(517) || Running(518));
    EXPECT_EQ(ShownDice(), DiceStates());
    // No die is held yet, so a state above 6 would be a wrong hold and 0 a die left blank.
    for (int state : ShownDice())
        EXPECT_TRUE(state >= 1 && state <= 6);

    const int face = DieState(2);
    // Drops the roll's sound, so that the list below holds just the two clicks.
    heard.clear();
    Click(Middle(DieRect(2)));
    // A rolled 4 would go to state 10 here and back to 4 with the second click.
    EXPECT_EQ(DieState(2), face + 6);
    Click(Middle(DieRect(2)));
    EXPECT_EQ(DieState(2), face);
    EXPECT_EQ(heard, (std::vector<std::string>{"WAV_LOCK", "WAV_UNLOCK"}));

    // A held die keeps its face through the next roll and does not animate.
    Click(Middle(DieRect(2)));
    ClickRoll();
    EXPECT_EQ(DieState(2), face + 6);
    Pass(1200);
    EXPECT_EQ(ShownDice(), DiceStates());
}

TEST_F(DiceBoardPlayTest, WithGraphicEffectsOffFacesShowAtOnceAndOnlyTheCrashPairStillPlays)
{
    Open(/*leader=*/true);
    // All three options start on, and so do the three indicators.
    EXPECT_TRUE(Running(519) && Running(520) && Running(521));
    Button(kEffectsButton);
    EXPECT_FALSE(Game().EffectsOn());
    // The indicators are strips too: they stop with the effects although their own options stay
    // on.
    EXPECT_TRUE(Game().RunningStrips().empty());

    ClickRoll();
    // Checked without letting time pass: with no animation to wait for, the faces must be there at
    // once.
    EXPECT_EQ(ShownDice(), DiceStates());
    EXPECT_TRUE(Game().RunningStrips().empty());

    effectRandom = 1; // the crash variant of the upper bonus
    Game().CelebrateScore({.value = 18, .upperBonus = true});
    EXPECT_EQ(Game().RunningStrips(), (std::vector<int>{524, 525}));
    EXPECT_TRUE(Has(heard, "WAV_CRASH"));
    heard.clear();
    effectRandom = 0; // the other variant: sound only while effects are off
    // Lets the crash pair run out; otherwise its strips would still be found by the last check for
    // none running.
    Pass(2000);
    Game().CelebrateScore({.value = 18, .upperBonus = true});
    EXPECT_EQ(heard, std::vector<std::string>{"WAV_ALLRIGHT"});
    EXPECT_TRUE(Game().RunningStrips().empty());

    // Back on: the indicators of the options that are on run again.
    Button(kEffectsButton);
    EXPECT_TRUE(Running(519) && Running(520) && Running(521));
}

TEST_F(DiceBoardPlayTest, SoundOffStopsBothSoundIndicatorsAndEverySound)
{
    Open(/*leader=*/true);
    Button(kSoundButton);
    EXPECT_FALSE(Game().SoundOn());
    // Strips 519 and 520 follow the sound option and 521 the music option, so only the first two
    // stop.
    EXPECT_FALSE(Running(519) || Running(520));
    EXPECT_TRUE(Running(521));
    RollAndSettle();
    // Holds die 0 in silence. The hold itself still counts, which is why the next click on this
    // die, with sound back on, is heard as an unlock.
    Click(Middle(DieRect(0)));
    EXPECT_TRUE(heard.empty());
    Button(kSoundButton);
    EXPECT_TRUE(Running(519) && Running(520));
    Click(Middle(DieRect(0)));
    EXPECT_EQ(heard, std::vector<std::string>{"WAV_UNLOCK"});
}

TEST_F(DiceBoardPlayTest, MusicOffStopsItsIndicatorAndTheMenuAdvancesTheButton)
{
    Open(/*leader=*/true);
    CToggleButton* music = Board().FindButton(kMusicButton);
    // The button's state is remembered and not assumed: one command must move it away from this
    // value and a second must bring it back.
    const int on = music->GetState();
    Game().OnMenuCommand(CDiceBoardGame::ID_MUSIC);
    EXPECT_FALSE(Game().MusicOn());
    EXPECT_FALSE(Running(521));
    EXPECT_NE(music->GetState(), on);
    Game().OnMenuCommand(CDiceBoardGame::ID_MUSIC);
    EXPECT_TRUE(Running(521));
    EXPECT_EQ(music->GetState(), on);
}

TEST_F(DiceBoardPlayTest, TheMenusRollItemFollowsTheTurnAndItsOptionsCarryCheckMarks)
{
    const HMENU menu = LoadMenu(GetCurrentResourceModule(), MAKEINTRESOURCE(CDiceBoardGame::kPopupMenu));
    ASSERT_NE(menu, nullptr);
    const HMENU popup = GetSubMenu(menu, 0);
    const auto rollEnabled = [&] {
        // The menu's items are brought up to date only by PrepareMenu, so both helpers call it
        // before each reading.
        Game().PrepareMenu(popup);
        return (GetMenuState(popup, CDiceBoardGame::ID_ROLL, MF_BYCOMMAND) & MF_GRAYED) == 0;
    };
    const auto checked = [&](unsigned id) {
        Game().PrepareMenu(popup);
        return (GetMenuState(popup, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    };
    Open(/*leader=*/true);
    // Four readings: before the first roll and after each of the three. Only the last finds the
    // item grayed, as the turn has no roll left.
    std::vector<bool> enabled{rollEnabled()};
    for (int roll = 0; roll < 3; ++roll) {
        ClickRoll();
        enabled.push_back(rollEnabled());
    }
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, false}));

    EXPECT_TRUE(checked(CDiceBoardGame::ID_MUSIC) && checked(CDiceBoardGame::ID_SOUND) &&
                checked(CDiceBoardGame::ID_EFFECTS));
    EXPECT_FALSE(checked(CDiceBoardGame::ID_HELP_SCORE));
    // Help Score starts off and sound starts on, so the two commands show a check mark being set
    // and one being removed.
    Game().OnMenuCommand(CDiceBoardGame::ID_HELP_SCORE);
    Game().OnMenuCommand(CDiceBoardGame::ID_SOUND);
    EXPECT_TRUE(checked(CDiceBoardGame::ID_HELP_SCORE));
    EXPECT_FALSE(checked(CDiceBoardGame::ID_SOUND));
    // A menu loaded this way belongs to no window, so the test has to free it itself.
    DestroyMenu(menu);
}

TEST_F(DiceBoardPlayTest, OutsideTheOwnTurnRollIsRefusedAndItsButtonPassesNothing)
{
    const HMENU menu = LoadMenu(GetCurrentResourceModule(), MAKEINTRESOURCE(CDiceBoardGame::kPopupMenu));
    const HMENU popup = GetSubMenu(menu, 0);
    Open(/*leader=*/false);
    Game().PrepareMenu(popup);
    EXPECT_NE(GetMenuState(popup, CDiceBoardGame::ID_ROLL, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_TRUE(Board().FindButton(kRollButton)->IsDisabled());
    // The disabled button swallows the click, so not even the refusal is heard. The menu command
    // below is sent straight to the game, past the grayed item, and the game answers it with the
    // buzz.
    ClickRoll();
    EXPECT_TRUE(heard.empty());
    Game().OnMenuCommand(CDiceBoardGame::ID_ROLL);
    EXPECT_EQ(heard, std::vector<std::string>{"WAV_BUZZ"});
    EXPECT_EQ(Game().Table().RollCount(), 0);
    DestroyMenu(menu);
}

TEST_F(DiceBoardPlayTest, TheKeepTipComesHalfASecondAfterThePointerRestsOnADieAndNeverAfterADieClick)
{
    Open(/*leader=*/true);
    const POINT onDie = Middle(DieRect(1));
    // Before the first roll there is nothing to keep.
    Move(onDie);
    Pass(800);
    EXPECT_FALSE(Board().IsTipShown());

    RollAndSettle();
    Move(onDie);
    // The clock is moved by hand to reach both sides of the limit: at 499 ms there is no tip yet,
    // at 500 ms there is.
    clock::Advance(499);
    Pump();
    EXPECT_FALSE(Board().IsTipShown());
    clock::Advance(1);
    Pump();
    ASSERT_TRUE(Board().IsTipShown());
    // The tip's corner is set from the pointer, 37 pixels to its left and 25 below it, and not
    // from the die.
    EXPECT_EQ(Board().TipRect().left, onDie.x - 37);
    EXPECT_EQ(Board().TipRect().top, onDie.y + 25);
    Move({onDie.x + 40, onDie.y + 40});
    EXPECT_FALSE(Board().IsTipShown());

    // Left before the wait is over: no tip.
    Move(onDie);
    // Only 300 of the 500 ms have passed when the pointer leaves. The 800 ms that follow would
    // bring up the tip if leaving did not cancel the wait.
    clock::Advance(300);
    Move({150, 30});
    Pass(800);
    EXPECT_FALSE(Board().IsTipShown());

    // The click is on die 3 and the pointer then rests on die 1: a click on one die ends the tip
    // for the others as well.
    Click(Middle(DieRect(3)));
    EXPECT_FALSE(Game().IsTipArmed());
    Move(onDie);
    Pass(800);
    EXPECT_FALSE(Board().IsTipShown());
}

TEST_F(DiceBoardPlayTest, HelpScorePreviewsAnEmptyOwnCellUntilThePointerLeavesAndAClickScoresIt)
{
    Open(/*leader=*/true);
    const HCURSOR arrow = Board().CurrentCursor();
    Game().OnMenuCommand(CDiceBoardGame::ID_HELP_SCORE);
    RollAndSettle();
    const DiceValues dice = Game().Table().Dice();
    // The chance row scores the plain sum. This holds here because no die is held; a held die's
    // negative value would lower the total.
    const int32_t sum = std::accumulate(dice.begin(), dice.end(), 0);
    const POINT chance = Middle(CellRect(0, kDiceRowChance));
    const POINT threeOfAKind = Middle(CellRect(0, kDiceRowThreeOfAKind));

    Move(chance);
    EXPECT_EQ(CellText(0, kDiceRowChance), diceboard::CellText(kDiceRowChance, sum));
    EXPECT_NE(Board().CurrentCursor(), arrow);
    // Going straight from one cell to another must clear the first preview before the second
    // shows, so that one row at most is previewed.
    Move(threeOfAKind);
    EXPECT_EQ(CellText(0, kDiceRowChance), "");
    EXPECT_EQ(Game().PreviewRow(), std::optional<int>(kDiceRowThreeOfAKind));
    Move({30, 30});
    EXPECT_EQ(CellText(0, kDiceRowThreeOfAKind), "");
    EXPECT_EQ(Game().PreviewRow(), std::nullopt);
    EXPECT_EQ(Board().CurrentCursor(), arrow);

    // Another seat's column and the sums' rows are not the player's to choose.
    Click(Middle(CellRect(1, kDiceRowChance)));
    Click(Middle(CellRect(0, kDiceRowUpperTotal)));
    EXPECT_TRUE(Game().Table().IsOwnTurn());

    Click(chance);
    EXPECT_EQ(Game().Table().Card().Column(0)[kDiceRowChance], sum);
    EXPECT_EQ(CellText(0, kDiceRowChance), diceboard::CellText(kDiceRowChance, sum));
    // Chance is the only row scored so far, so the game total equals it.
    EXPECT_EQ(CellText(0, kDiceRowGameTotal), diceboard::CellText(kDiceRowGameTotal, sum));
    // Alone at the table, the turn comes straight back with blank dice.
    EXPECT_TRUE(Game().Table().IsOwnTurn());
    EXPECT_EQ(ShownDice(), std::vector<int>(5, 0));
    EXPECT_EQ(Board().FindLabel(CellLabelId(0, kDiceRowGameTotal))->Text(), CellText(0, kDiceRowGameTotal));
}

TEST_F(DiceBoardPlayTest, TheStartOverPictureShowsOverItsAreaAndAClickThereStartsANewGame)
{
    Open(/*leader=*/true);
    // The start-over picture is the last of the board's pictures. It has no current image while it
    // is hidden.
    CBoardButton* picture = Board().Pictures().back().get();
    EXPECT_EQ(picture->Current(), nullptr);
    Move({300, 10});
    EXPECT_TRUE(Game().IsStartOverShown());
    EXPECT_NE(picture->Current(), nullptr);
    RollAndSettle();
    // Puts a score on the card, so that the new game has something to clear.
    Click(Middle(CellRect(0, kDiceRowChance)));
    ASSERT_NE(Game().Table().Card().Column(0)[kDiceRowChance], kDiceEmptyCell);
    // The pointer had gone to the score cell, so it returns to the picture's area before the
    // click.
    Move({300, 10});
    Click({300, 10});
    // The new game mid-game keeps the number and empties the card.
    EXPECT_EQ(Game().Table().Card().Column(0)[kDiceRowChance], kDiceEmptyCell);
    EXPECT_EQ(Board().FindLabel(kGameNumberLabel)->Text(), "01");
    Move({300, 40});
    EXPECT_FALSE(Game().IsStartOverShown());
    EXPECT_EQ(picture->Current(), nullptr);
}

TEST_F(DiceBoardPlayTest, AnIdleTurnIsRemindedWithItsSoundAndPicture)
{
    Open(/*leader=*/true);
    effectRandom = 0; // every tick's chance comes up
    bool pictureWithSound = false;
    // At most 300 steps of 80 ms, 24 seconds in all, so a reminder that never comes fails the test
    // and does not hang it.
    for (int step = 0; step < 300 && heard.empty(); ++step) {
        clock::Advance(80);
        Pump();
        // Read in the very step that brings the sound, as the loop ends there and the picture has
        // to be up at the same moment.
        pictureWithSound = !heard.empty() && Running(531);
    }
    EXPECT_EQ(heard, std::vector<std::string>{"WAV_ROLLTHE"});
    EXPECT_TRUE(pictureWithSound);
}

} // namespace
} // namespace diceboardtest
