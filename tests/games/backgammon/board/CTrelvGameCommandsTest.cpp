#include "LorvexBoardKit.h"

#include "games/backgammon/board/CDoubletDlg.h"
#include "games/framework/CSoundPlayer.h"
#include "games/framework/CToggleButton.h"
#include "platform/controls/Dialogs.h"

namespace lorvextest {
namespace {

using namespace lorvex;

class CTrelvGameCommandsTest : public LorvexBoardTest
{
protected:
    void TearDown() override
    {
        SetDialogScript(nullptr);
        LorvexBoardTest::TearDown();
    }
    void Command(UINT id) { SendMessage(BoardWindow(), WM_COMMAND, id, 0); }

    // Side 0 has rolled 1 and 2 and enters with both: the choice of a doublet is due.
    void PlayTheOneAndTwo()
    {
        Position({{26, 15}, {27, -15}}, 1, 2);
        game->Model().SetDoubletState(kLorvexOneTwoPlaying);
        ASSERT_TRUE(game->MoveLocally(26, 0));
        RunChain();
        ASSERT_TRUE(game->MoveLocally(26, 1));
        Tick();
        EXPECT_EQ(game->DoubletDialog(), nullptr) << "the choice waits for the move's chain";
        RunChain();
        ASSERT_NE(game->DoubletDialog(), nullptr) << "the tick opened the choice by itself";
    }
    static int OpenChoices()
    {
        int count = 0;
        for (HWND w = FindWindowEx(nullptr, nullptr, nullptr, "Choose Doublet"); w;
             w = FindWindowEx(nullptr, w, nullptr, "Choose Doublet"))
            ++count;
        return count;
    }
};

// After the 1 and the 2 the doublet dialog opens by itself, once however the tick and the Roll
// command ask; "Sixes" gives four moves of 6 and then a roll of its own.
TEST_F(CTrelvGameCommandsTest, TheChosenDoubletIsPlayedAndFollowedByARoll)
{
    Seat(1);
    ASSERT_NO_FATAL_FAILURE(PlayTheOneAndTwo());
    const HWND dialog = game->DoubletDialog()->GetSafeHwnd();
    EXPECT_EQ(IsDlgButtonChecked(dialog, kFirstDoubletButton + 3), UINT(BST_CHECKED)) << "Fours first";
    for (int i = 0; i < 5; ++i)
        Tick();
    game->OnBoardCommand(kRollButton);
    Command(kRollCommand);
    EXPECT_EQ(OpenChoices(), 1);

    CheckRadioButton(dialog, kFirstDoubletButton, kFirstDoubletButton + 5, kFirstDoubletButton + 5);
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
    Pump();
    EXPECT_EQ(game->DoubletDialog(), nullptr);
    EXPECT_EQ(game->Model().Dice().Die1(), 6);
    EXPECT_EQ(game->Model().Dice().Die2(), 6);
    EXPECT_EQ(game->Model().DoubletState(), kLorvexChosenDoubletPlaying);
    RunChain();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(game->MoveLocally(26, 5)) << "move " << i + 1 << " of 6";
        RunChain();
    }
    EXPECT_EQ(game->Model().Dice().Uses1() + game->Model().Dice().Uses2(), 1);
    game->sprites.clear();
    ASSERT_TRUE(game->MoveLocally(26, 5));
    RunChain();
    // The move's slide and landing, then the roll the tick started by itself.
    ASSERT_EQ(game->sprites.size(), 5u);
    EXPECT_EQ(game->sprites[2].strip, 500);
    EXPECT_NE(game->Model().DoubletState(), kLorvexChosenDoubletPlaying);
}

// Closing the dialog other than with OK gives fours; ending the game closes it without a result.
TEST_F(CTrelvGameCommandsTest, ClosingTheChoiceGivesFoursAndTheEndOfTheGameClosesIt)
{
    Seat(1);
    ASSERT_NO_FATAL_FAILURE(PlayTheOneAndTwo());
    SendMessage(game->DoubletDialog()->GetSafeHwnd(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(game->DoubletDialog(), nullptr);
    EXPECT_EQ(game->Model().Dice().Die1(), 4);
    EXPECT_EQ(game->Model().Dice().Uses2(), 2);

    Seat(1);
    ASSERT_NO_FATAL_FAILURE(PlayTheOneAndTwo());
    game->EndGame();
    Pump();
    EXPECT_EQ(OpenChoices(), 0);
    EXPECT_EQ(game->DoubletDialog(), nullptr);
    EXPECT_EQ(game->Model().Dice().Die1(), 1) << "no doublet was taken";
    EXPECT_EQ(game->Model().DoubletState(), kLorvexOneTwoPlaying);
}

// The board's toggles and the menu's Sound and Visual flip the same settings; the menu also
// turns the toggle's picture over. Sound off mutes the player.
TEST_F(CTrelvGameCommandsTest, SoundAndVisualFlipFromTheButtonsAndTheMenu)
{
    Seat(1);
    Command(kSoundCommand);
    EXPECT_FALSE(game->SoundOn());
    EXPECT_TRUE(game->Sounds().IsMuted());
    EXPECT_EQ(game->SoundToggle()->GetState(), 2) << "down";
    Command(kVisualCommand);
    EXPECT_FALSE(game->VisualOn());
    EXPECT_EQ(game->VisualToggle()->GetState(), 2);

    // A click on the sound toggle (its own picture turns over as it is released).
    const POINT at{kSoundTogglePlace.x + 10, kSoundTogglePlace.y + 10};
    wm::InjectMouseMove(at);
    wm::InjectMouseButton(wm::MouseButton::Left, true, at);
    wm::InjectMouseButton(wm::MouseButton::Left, false, at);
    Pump();
    EXPECT_TRUE(game->SoundOn());
    EXPECT_FALSE(game->Sounds().IsMuted());
    EXPECT_EQ(game->SoundToggle()->GetState() & ~1, 0) << "up again";

    game->ShowDice(6, 6, true, true, true);
    EXPECT_TRUE(game->sprites.empty()) << "visual effects are off";
    Command(kSoundCommand);
    game->sounds.clear();
    game->ShowDice(6, 6, true, true, true);
    EXPECT_TRUE(game->sounds.empty()) << "sound effects are off";
}

// Menu 129 is tracked with its check marks by the settings, and the board's cursor is locked
// while it is open.
LRESULT WatchMenu(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
WNDPROC g_boardProc = nullptr;
std::vector<std::string> g_menuNotes;
CTrelvGame* g_game = nullptr;

LRESULT WatchMenu(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITMENUPOPUP && g_menuNotes.empty()) {
        const HMENU menu = reinterpret_cast<HMENU>(wParam);
        auto checked = [&](UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) ? "on" : "off"; };
        g_menuNotes.push_back(std::string("sound ") + checked(kSoundCommand) + ", visual " + checked(kVisualCommand) +
                              (g_game->IsMenuOpen() ? ", open" : ", not open"));
    }
    if (message == WM_ENTERIDLE)
        EndMenu();
    return CallWindowProc(g_boardProc, hwnd, message, wParam, lParam);
}

TEST_F(CTrelvGameCommandsTest, ThePopupMenuShowsTheSettings)
{
    Seat(1);
    Command(kSoundCommand);
    g_game = game.get();
    g_menuNotes.clear();
    g_boardProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(BoardWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchMenu)));
    game->OnPopupMenu(100, 100);
    SetWindowLongPtr(BoardWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_boardProc));
    EXPECT_EQ(g_menuNotes, std::vector<std::string>{"sound off, visual on, open"});
    EXPECT_FALSE(game->IsMenuOpen());
}

// About is modal and names the build.
TEST_F(CTrelvGameCommandsTest, AboutNamesTheBuild)
{
    Seat(1);
    std::string caption;
    std::string build;
    SetDialogScript([&](const DialogShown& shown) {
        caption = shown.caption;
        if (const DialogItemShown* item = shown.find(kAboutBuildText))
            build = item->text;
        shown.click(IDOK);
    });
    Command(kAboutCommand);
    EXPECT_EQ(caption, "About Lorvex");
    EXPECT_EQ(build, "Build 29");
}

} // namespace
} // namespace lorvextest
