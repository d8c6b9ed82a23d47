// The input page's commands, headless: the palette buttons open the real gesture and emoticon
// palettes at the gesture button and a gesture is chosen and taken back through them; the Edit
// commands follow the focus; the tab menu's commands; enabling the input; the buttons' colours
// and pictures; the emoticon settings reaching the transcript; a game page's activation.

#include "client/room/input/CChatInputPage.h"

#include "client/core/commands/CommandIds.h"
#include "client/room/gestures/CEmoticonPalette.h"
#include "client/room/gestures/CGesturePalette.h"
#include "platform/base/AtomicFile.h"
#include "platform/controls/FileDialogs.h"
#include "platform/gdi/WinGdi.h"
#include "platform/present/HeadlessPresenter.h"
#include "resources/ZxRes.h"
#include "tests/client/room/input/ChatInputPageFixture.h"
#include "tests/lib/zx/place/PlaceKit.h"
#include "tools/roomassets/EmoticonSetWriter.h"
#include "tools/roomassets/GestureFileWriter.h"

#include <map>
#include <string>
#include <vector>

namespace {

using chatinput::ChatInputPageTest;
using C = CChatline;

// Pixels of a window's client area in one colour.
int PixelsOf(const win::CWnd& wnd, win::COLORREF colour)
{
    // Reads what is on the window now, so a caller that changed something must have it repainted
    // first. The client rectangle starts at 0,0, which makes right and bottom its width and
    // height. The mask drops the high byte of the pixel value, leaving the three colour bytes to
    // compare.
    win::CRect client;
    wnd.GetClientRect(&client);
    win::HDC dc = win::GetDC(wnd.m_hWnd);
    int n = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            n += (win::GetPixel(dc, x, y) & 0xFFFFFF) == colour;
    win::ReleaseDC(wnd.m_hWnd, dc);
    return n;
}

class ChatInputCommandsTest : public ChatInputPageTest
{
protected:
    // A command of the tab's menu as the menu gives it: posted to the page.
    static void Choose(CChatInputPage& page, win::UINT command)
    {
        // Posting only queues the command, so the pending messages are pumped before returning;
        // without that the caller would check the page before the command had run.
        page.PostMessage(win::WM_COMMAND, command, 0);
        win::test::PumpPending();
    }
};

TEST_F(ChatInputCommandsTest, PaletteButtonsOpenAtTheGestureButtonAndChooseThroughThePalettes)
{
    win::test::TempFolder gestures("zxpagegestures");
    ASSERT_EQ(roomassets::WriteSampleGestures(gestures.path(), 10).size(), 10u);
    win::test::TempFolder emoticons("zxpageemoticons");
    roomassets::EmoticonSetSpec set;
    set.codes = roomassets::SampleEmoticonCodes(5);
    ASSERT_TRUE(roomassets::WriteEmoticonSet(emoticons.path(), set));
    // Both paths are given to the site before the page exists, because the page sets up the
    // gesture palette's folder from them, as checked below.
    site.gestureFolder = gestures.path();
    site.emoticonPath = emoticons.path(set.settingsName);

    // The palettes are declared outside WithPage so that they outlive the page, which reaches them
    // through the site's pointers.
    CGesturePalette gesturePalette;
    CEmoticonPalette emoticonPalette;
    // Creates the palette windows and hands them to the site. An ASSERT that fails in here leaves
    // only this lambda, not the test.
    beforePage = [&] {
        ASSERT_EQ(gesturePalette.Create(), 1);
        ASSERT_EQ(emoticonPalette.Create(), 1);
        gesturePalette.companion = &emoticonPalette;
        site.gesturePalette = &gesturePalette;
        site.emoticonPalette = &emoticonPalette;
    };
    WithPage([&](CChatInputPage& page) {
        page.MoveToRect(win::CRect(0, 0, 400, 150)); // the buttons within the page
        EXPECT_EQ(gesturePalette.Folder(), gestures.path()) << "the page readies the palette's folder";
        ASSERT_EQ(gesturePalette.Entries().size(), 10u);
        const win::CRect button = strips::ScreenRectOf(page.gestureButton);
        win::CRect anchor = button;
        // The gesture palette opens against the button's rectangle shrunk by one pixel on each
        // side: a button from 100 to 124 gives an anchor from 101 to 123.
        anchor.InflateRect(-1, -1);
        // Accepts the palette below or above the anchor, and lined up with its left or right edge,
        // so the check does not depend on where on the screen the page stands.
        const auto opensAtAnchor = [&](const win::CRect& r) {
            return (r.top == anchor.bottom || r.bottom == anchor.top) &&
                   (r.left == anchor.left || r.right == anchor.right);
        };
        // The centre of a palette cell in screen coordinates, as the click needs them. Cells are
        // 23 pixels apart after a margin of 4, and 11 more reaches the middle: index 2 in a
        // palette of three or more columns is at x = 4 + 46 + 11 = 61, y = 15 before the
        // conversion.
        const auto cell = [&](int index) {
            const int columns = gesturePalette.Layout().columns;
            win::POINT p{4 + 23 * (index % columns) + 11, 4 + 23 * (index / columns) + 11};
            win::ClientToScreen(gesturePalette.m_hWnd, &p);
            return p;
        };
        const auto click = [](win::POINT p) {
            win::present::HeadlessPresenter::Click(p);
            win::test::PumpPending();
        };
        std::string armed;

        // Gestures: the gesture palette at the button; a click on a gesture arms it.
        strips::ClickOn(page.gestureButton, 4, 4);
        ASSERT_TRUE(gesturePalette.IsWindowVisible());
        EXPECT_FALSE(emoticonPalette.IsWindowVisible());
        EXPECT_TRUE(opensAtAnchor(strips::ScreenRectOf(gesturePalette)))
            << strips::ScreenRectOf(gesturePalette).left << "," << strips::ScreenRectOf(gesturePalette).top;
        // The palette is given the chat input's window to return to, not the button that opened
        // it.
        EXPECT_EQ(gesturePalette.companionReturn, page.chatLine.m_hWnd);
        click(cell(2));
        EXPECT_FALSE(gesturePalette.IsWindowVisible());
        // The armed gesture is read from the gesture button's text, which carries the name of the
        // chosen entry.
        page.gestureButton.GetText(armed);
        EXPECT_EQ(armed, gesturePalette.Entries()[2]->gestureName);
        EXPECT_EQ(page.sendButton.showPicture, 1) << "Send shows the picture while a gesture is armed";

        // Opened again, the armed gesture is the palette's choice; a click on it disarms it.
        gesturePalette.SelectByName("");
        strips::ClickOn(page.gestureButton, 4, 4);
        EXPECT_EQ(gesturePalette.Selection(), 2);
        click(cell(2));
        page.gestureButton.GetText(armed);
        EXPECT_EQ(armed, "");
        EXPECT_EQ(page.sendButton.showPicture, 0);

        // ":-)": the emoticon palette with its corner at the gesture button's; a picture types its
        // code into the chat input.
        strips::ClickOn(page.emoticonButton, 4, 4);
        EXPECT_FALSE(gesturePalette.IsWindowVisible());
        ASSERT_TRUE(emoticonPalette.IsWindowVisible());
        // Unlike the gesture palette, this one is measured against the full button, not the
        // shrunken anchor: it sits directly above, with the right edges in line.
        const win::CRect opened = strips::ScreenRectOf(emoticonPalette);
        EXPECT_EQ(opened.right, button.right);
        EXPECT_EQ(opened.bottom, button.top);
        const int side = emoticonPalette.IconSize();
        // The centre of the first picture: a margin of 5 and half the icon's side, so an icon of
        // 20 pixels is clicked at 15,15.
        win::POINT first{5 + side / 2, 5 + side / 2};
        win::ClientToScreen(emoticonPalette.m_hWnd, &first);
        click(first);
        EXPECT_FALSE(emoticonPalette.IsWindowVisible());
        EXPECT_EQ(page.GetDlgItemText(C::kControlId), set.codes[0]);
        // The control's text and the page's own copy are checked apart, since typing through the
        // palette must update both.
        EXPECT_EQ(page.text, set.codes[0]) << "the page heard of the change";

        // The windows are destroyed while the page and the palette objects are still alive.
        gesturePalette.DestroyWindow();
        emoticonPalette.DestroyWindow();
    });
}

TEST_F(ChatInputCommandsTest, WithoutThePalettesTheButtonsDoNothing)
{
    // The site is given no palettes here, so a click has nothing to open. It must also leave no
    // mouse capture behind and ask nothing of the site.
    WithPage([&](CChatInputPage& page) {
        page.MoveToRect(win::CRect(0, 0, 400, 150));
        strips::ClickOn(page.gestureButton, 4, 4);
        strips::ClickOn(page.emoticonButton, 4, 4);
        EXPECT_EQ(win::GetCapture(), nullptr);
        EXPECT_EQ(site.take(), "");
    });
}

TEST_F(ChatInputCommandsTest, EditCommandsGoToThePartThatHasTheFocus)
{
    WithPage([&](CChatInputPage& page) {
        page.AddLine("bob", "hello", 0);
        page.SetDlgItemText(C::kControlId, "typed");
        // Called directly after the text is set, so that the page's copy of the text follows the
        // control.
        page.OnChangeText();
        // Selects "ty", which gives Cut and Copy something to work on in the first case.
        page.chatLine.SendMessage(win::EM_SETSEL, 0, 2);

        struct Case
        {
            const char* focus;
            // Each command with its expected answer: the command's own number when it can be
            // carried out, 0 when it cannot.
            std::map<win::UINT, win::UINT> can;
        };
        const Case cases[] = {
            {"input",
             {{C::kCutCommand, C::kCutCommand},
              {C::kCopyCommand, C::kCopyCommand},
              {C::kPasteCommand, C::kPasteCommand},
              {C::kClearAllCommand, C::kClearAllCommand}}},
            {"transcript",
             {{C::kCutCommand, 0},
              {C::kCopyCommand, 0}, // nothing selected
              {C::kPasteCommand, 0},
              {C::kClearAllCommand, C::kClearAllCommand}}},
            {"neither",
             {{C::kCutCommand, 0}, {C::kCopyCommand, 0}, {C::kPasteCommand, 0}, {C::kClearAllCommand, 0}}},
        };
        // Pointers to the page's own controls, so the map is good only inside this callback. Send
        // stands for a control that is neither of the two text parts.
        const std::map<std::string, win::CWnd*> focus = {
            {"input", &page.chatLine}, {"transcript", &page.transcript}, {"neither", &page.sendButton}};
        for (const Case& c : cases) {
            focus.at(c.focus)->SetFocus();
            // The focus change is let through before the page is asked, because its answer depends
            // on which part has the focus.
            win::test::PumpPending();
            for (const auto& [command, answer] : c.can)
                EXPECT_EQ(page.CanEditCommand(command), answer) << c.focus << " " << command;
        }

        // Carried out where the focus is, and nowhere else.
        page.sendButton.SetFocus();
        // With the focus on Send, even Clear All must leave both the typed text and the transcript
        // alone.
        page.OnEditCommand(C::kClearAllCommand);
        EXPECT_EQ(page.GetDlgItemText(C::kControlId), "typed");
        EXPECT_TRUE(page.HasTranscriptLines());

        page.chatLine.SetFocus();
        // The selection is set again so that the cut is certain to take the first two letters:
        // "typed" becomes "ped" and the clipboard holds "ty".
        page.chatLine.SendMessage(win::EM_SETSEL, 0, 2);
        page.OnEditCommand(C::kCutCommand);
        EXPECT_EQ(page.GetDlgItemText(C::kControlId), "ped");
        EXPECT_EQ(strips::ClipboardText(), "ty");
        EXPECT_EQ(page.text, "ped") << "the page heard of the change";
        EXPECT_TRUE(page.HasTranscriptLines());

        page.transcript.SetFocus();
        // The same command that would empty the input clears only the transcript here, so "ped"
        // must still be there.
        page.OnEditCommand(C::kClearAllCommand);
        EXPECT_FALSE(page.HasTranscriptLines());
        EXPECT_EQ(page.GetDlgItemText(C::kControlId), "ped");
    });
}

TEST_F(ChatInputCommandsTest, TheTranscriptsMenuGivesTheFocusBackToTheInput)
{
    WithPage([&](CChatInputPage& page) {
        page.transcript.SetFocus();
        // Checked before the call, since the callback has to be set to be called. It is run
        // directly, without opening the menu, to test just what happens on closing.
        ASSERT_TRUE(page.transcript.onMenuClosed);
        page.transcript.onMenuClosed();
        EXPECT_EQ(win::GetFocus(), page.chatLine.m_hWnd);
    });
}

TEST_F(ChatInputCommandsTest, TabMenuCommands)
{
    WithPage([&](CChatInputPage& page) {
        // Going by the log, these two commands ask the site to guide a tour and to start a game,
        // whatever their names suggest.
        Choose(page, kCmdTabLeaveTour);
        Choose(page, kCmdTabLeaveGame);
        EXPECT_EQ(site.take(), "guide a tour | start a game");

        // Save As: this page's transcript to the file named, one line per chat line; with no lines
        // nothing is asked.
        win::test::TempFolder folder("zxpagesave");
        const std::string path = folder.path("chat.txt");
        int asked = 0;
        // Answers the file dialog in place of a user and counts how often it is shown. It holds
        // references to the local count and path, so it has to be taken out again before they go.
        win::SetFileDialogScript([&](const win::FileDialogShown&) {
            ++asked;
            win::FileDialogAnswer answer;
            answer.name = path;
            return answer;
        });
        // The transcript is still empty, so the dialog must not appear and the count stays at 0.
        Choose(page, kCmdTabSaveAs);
        EXPECT_EQ(asked, 0);
        page.AddLine("bob", "hello", 0);
        page.AddLine("ann", "hi bob", 0);
        Choose(page, kCmdTabSaveAs);
        // Taken out before the checks below, so an ASSERT that leaves early cannot leave the
        // script behind with references to dead locals.
        win::SetFileDialogScript(nullptr);
        EXPECT_EQ(asked, 1);
        std::string saved;
        ASSERT_TRUE(win::files::ReadFile(path, saved));
        // Each chat line is written as the name, a tab, the text and a CR LF, in the order the
        // lines were added.
        EXPECT_EQ(saved, "bob\thello\r\nann\thi bob\r\n");

        // Close IM is an instant-message page's: the room page (tag 0 or not) stays.
        Choose(page, kCmdTabCloseIm);
        EXPECT_TRUE(win::IsWindow(page.m_hWnd));
    });
}

TEST_F(ChatInputCommandsTest, EnableInputAndTheAuditoriumsGestureRule)
{
    // Declared before the page is made so that it outlives it; the site only points at it.
    placetest::TPlace place(nullptr);
    site.place = &place;
    WithPage([&](CChatInputPage& page) {
        // The first three controls simply follow flag. The gesture button needs flag too, but in
        // an auditorium also the right to speak: type 0x801 with flag set and maySpeak false
        // enables all but the gestures.
        struct Case
        {
            const char* what;
            uint32_t placeType;
            bool maySpeak;
            bool flag;
            bool gestures;
        };
        const Case cases[] = {
            {"a room, enabled", 0x800, false, true, true},
            {"an auditorium, may not speak: no gestures", 0x801, false, true, false},
            {"an auditorium, may speak", 0x801, true, true, true},
            {"an auditorium, disabled", 0x801, true, false, false},
            {"a room, disabled", 0x800, false, false, false},
        };
        for (const Case& c : cases) {
            // The place's type and the right to speak are set before EnableInput, whose result
            // depends on them; changing them alone is not expected to update the buttons.
            place.setType(c.placeType);
            site.maySpeak = c.maySpeak;
            page.EnableInput(c.flag);
            EXPECT_EQ(page.sendButton.IsWindowEnabled() != 0, c.flag) << c.what;
            EXPECT_EQ(page.chatLine.IsWindowEnabled() != 0, c.flag) << c.what;
            EXPECT_EQ(page.emoticonButton.IsWindowEnabled() != 0, c.flag) << c.what;
            EXPECT_EQ(page.gestureButton.IsWindowEnabled() != 0, c.gestures) << c.what;
        }
        // A disabled chat input leaves the focus to the transcript.
        page.FocusInput();
        EXPECT_EQ(win::GetFocus(), page.transcript.m_hWnd);
    });
    // The site belongs to the fixture and lives longer than the local place, so its pointer is
    // cleared before the place goes.
    site.place = nullptr;
}

TEST_F(ChatInputCommandsTest, ButtonsTakeTheGesturePicturesAndThePageColours)
{
    WithPage([&](CChatInputPage& page) {
        const win::COLORREF docked = ::GetColor(CChatInputPage::kPageColour);
        const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
        // If the two colours were equal, the checks in the loop could not tell a docked page from
        // a torn-off one.
        ASSERT_NE(docked, face);
        EXPECT_EQ(page.sendButton.pictureId, 282);
        EXPECT_EQ(page.sendButton.disabledPictureId, 286);
        EXPECT_EQ(page.sendButton.showPicture, 0);
        EXPECT_EQ(page.makeTabButton.pictureId, 0);
        EXPECT_EQ(page.makeTabButton.fillColor, face);
        EXPECT_EQ(page.makeTabButton.edgeColor, face);
        // Torn off comes twice, so the colours are checked changing in both directions and not
        // only from their first state.
        for (const bool tornOff : {true, false, true}) {
            page.exploded = tornOff;
            // The new state is followed by a layout, and the colours are read only after it.
            page.MoveToRect(win::CRect(0, 0, 400, 150));
            const win::COLORREF want = tornOff ? face : docked;
            for (const CSkinButton* button : {&page.sendButton, &page.emoticonButton}) {
                EXPECT_EQ(button->fillColor, want) << tornOff;
                EXPECT_EQ(button->edgeColor, want) << tornOff;
            }
            // The gesture button keeps its colour in a field of its own, so it is checked apart
            // from the two skin buttons.
            EXPECT_EQ(page.gestureButton.backColor, want) << tornOff;
        }
    });
}

TEST_F(ChatInputCommandsTest, EmoticonSettingsReachTheTranscript)
{
    win::test::TempFolder folder("zxpageemoticons");
    // One 12-pixel picture: a red square on magenta, which is transparent.
    folder.write("faces.bmp", strips::StripBmp(12, 12, [](int x, int y) {
                     // Red fills columns and rows 2 to 9, which is 8 by 8 pixels inside a border 2
                     // pixels wide; that gives the 64 expected below.
                     return x < 2 || x > 9 || y < 2 || y > 9 ? win::RGB(255, 0, 255) : win::RGB(220, 0, 0);
                 }));
    site.emoticonPath = folder.write("set.emo", "[settings]\nIconBitmap=faces.bmp\nWidthHeightIcon=12\n"
                                                "TransparentColor=0,0\n[EMOTE_ICON_DATA]\n1\t:)\n");
    WithPage([&](CChatInputPage& page) {
        page.AddLine("bob", "hello :) there", 0);
        // Forces a repaint at once before counting, because the pixels are read from the window as
        // it was last drawn.
        const auto redShown = [&] {
            page.transcript.Invalidate(TRUE);
            page.transcript.UpdateWindow();
            return PixelsOf(page.transcript, win::RGB(220, 0, 0));
        };
        EXPECT_EQ(redShown(), 8 * 8) << "the set applied at the page's start shows the picture";
        // Changing the site's setting is followed by ApplyEmoticonSettings, which has the page
        // take it up. The line was added before the change, so this also shows that existing lines
        // lose their pictures.
        site.displayEmoticons = false;
        page.ApplyEmoticonSettings();
        EXPECT_EQ(redShown(), 0);
    });
}

TEST_F(ChatInputCommandsTest, AGamePageShowsItsTablesGameWindowWhileActive)
{
    placetest::TPlace place(nullptr);
    auto* table = new placetest::TGroup(nullptr, "table");
    // The number ties the table to the page: the first page below is made for 20 and finds it in
    // the room container.
    table->setId(20);
    place.list0()->addChild(table);
    site.place = &place;
    WithPage(
        [&](CChatInputPage& page) {
            page.OnActivate(1);
            page.OnActivate(0);
            EXPECT_EQ(site.take(), "game window 20 1 | game window 20 0");
        },
        CChatTabPage::kGamePage, 20);
    WithPage(
        [&](CChatInputPage& page) {
            // No group has the number 21, so the lookup finds nothing, and activating the page
            // must ask the site for no game window.
            page.OnActivate(1);
            EXPECT_EQ(site.take(), "") << "a table no longer in the place";
        },
        CChatTabPage::kGamePage, 21);
    WithPage(
        [&](CChatInputPage& page) {
            // The table 20 does exist this time, so only the kind of page keeps its game window
            // from being shown.
            page.OnActivate(1);
            EXPECT_EQ(site.take(), "") << "not a game page";
        },
        CChatTabPage::kGroupPage, 20);
    site.place = nullptr;
}

} // namespace
