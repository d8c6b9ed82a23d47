// The chat-room window on dialog 104, headless: the input limit, what a typed line sends, Enter
// through the default button, Escape, the layout as the window is sized, the input's Edit menu
// while it is open, and the window in the palette window list with its palette messages.

#include "buddylist/messages/CIMDlg.h"

#include "buddylist/frame/PaletteWindowList.h"
#include "buddylist/messages/IMessageWindowHost.h"
#include "buddylist/messages/MessageWindowLayout.h"
#include "platform/base/Clock.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/SystemPalette.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/platform/controls/ControlsTestSupport.h"

#include <memory>
#include <optional>

namespace win::test {
namespace {

constexpr DWORD kRoom = 4711;

// Keeps every call in order. The defaulted comparison lets a test check a whole vector at once, so
// an extra, missing or reordered send fails as well.
struct RecordingSender : IMessageSender
{
    struct Sent
    {
        DWORD member;
        int kind;
        std::string text;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> sent;
    void Send(DWORD member, int kind, const std::string& text) override { sent.push_back({member, kind, text}); }
};

// Stands in for the window's surroundings: sounds and blinks are written down instead of carried
// out, and the settings can be changed by a test before it adds lines.
struct RecordingHost : IMessageWindowHost
{
    CIniSettings settings{"/nowhere"};
    std::vector<std::string> sounds;
    std::vector<int> blinks;
    const CIniSettings& Settings() override { return settings; }
    void PlayAlertSound(const std::string& file) override { sounds.push_back(file); }
    void StartBlink(int count) override { blinks.push_back(count); }
};

// Gives each test a created chat window under the test parent. The window takes host by reference
// at construction, so host must stay declared before it: members are built in that order and
// destroyed in reverse.
class IMDlgTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        parentWnd.Attach(parent);
        // A failed assertion here ends SetUp, and the test body is then not run against a window
        // that was never made.
        ASSERT_TRUE(window.Create(kRoom, "Chat Room", sender, &parentWnd));
        Pump();
    }
    void TearDown() override
    {
        window.Close();
        // The handle belongs to the base fixture, so the wrapper lets go of it before the base
        // takes its windows down.
        parentWnd.Detach();
        ControlsTest::TearDown();
    }

    HWND Item(int id) const { return GetDlgItem(window.m_hWnd, id); }
    std::string InputText() const { return window.GetDlgItemText(CIMDlg::kInput); }
    DWORD Caret() const
    {
        DWORD end = 0;
        // Only the end of the selection is asked for; with nothing selected, it is the caret
        // position.
        SendMessage(Item(CIMDlg::kInput), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
        return end;
    }
    RECT ClientRectOf(int id) const
    {
        RECT r;
        GetWindowRect(Item(id), &r);
        // GetWindowRect answers in screen coordinates; converting to the dialog's client area lets
        // the layout checks compare with margins and sizes directly.
        window.ScreenToClient(&r);
        return r;
    }

    CWnd parentWnd;
    RecordingSender sender;
    RecordingHost host;
    CIMDlg window{host};
};

TEST_F(IMDlgTest, InputKeepsFiveHundredCharactersWithTheCaretAtTheEnd)
{
    // Each "ä" takes two bytes in UTF-8, so the 600 make 1200 bytes. The limit counts characters,
    // so 500 of them, or 1000 bytes, must survive.
    std::string umlauts;
    for (int i = 0; i < 600; ++i)
        umlauts += "\xc3\xa4";
    struct Case
    {
        const char* how;
        std::string start, added;
        size_t keptBytes;
    };
    const Case cases[] = {
        {"the 501st character typed", std::string(500, 'a'), "b", 500},
        {"a long paste", "ab", std::string(700, 'x'), 500},
        {"two-byte characters", "", umlauts, 1000},
        {"exactly five hundred", std::string(499, 'a'), "b", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        window.SetDlgItemText(CIMDlg::kInput, c.start.c_str());
        HWND input = Item(CIMDlg::kInput);
        // Puts the caret behind the starting text so that the addition is appended. The starting
        // texts are plain ASCII, so byte size and character count agree.
        SendMessage(input, EM_SETSEL, c.start.size(), c.start.size());
        SendMessage(input, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(c.added.c_str()));
        Pump();
        EXPECT_EQ(InputText(), (c.start + c.added).substr(0, c.keptBytes));
        // The caret is expected in bytes too: 1000 for the two-byte case, although only 500
        // characters are kept.
        EXPECT_EQ(Caret(), c.keptBytes);
    }
}

TEST_F(IMDlgTest, SendingCleansTheLineAndShowsNothingLocally)
{
    struct Case
    {
        const char* typed;
        const char* sent; // null: nothing goes
        const char* left; // in the input afterwards
    };
    const Case cases[] = {
        {"  word   second\t", "word second", ""},
        {"hello", "hello", ""},
        {"   ", nullptr, "   "},          // empty once trimmed: Send does nothing
        {"\x01\x02\x7f", nullptr, ""}, // empty once cleaned: not sent, but taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sender.sent.clear();
        window.SetDlgItemText(CIMDlg::kInput, c.typed);
        // Clicks the real button, so the test covers the way from the button's notification
        // through the dialog to the sender. The focus check below makes sure the next line can be
        // typed at once.
        SendMessage(Item(CIMDlg::kSend), BM_CLICK, 0, 0);
        Pump();
        if (c.sent)
            EXPECT_EQ(sender.sent, (std::vector<RecordingSender::Sent>{{kRoom, 5, c.sent}}));
        else
            EXPECT_TRUE(sender.sent.empty());
        EXPECT_EQ(InputText(), c.left);
        EXPECT_EQ(GetFocus(), Item(CIMDlg::kInput));
    }
    EXPECT_FALSE(window.HasMessages()) << "no local echo";
}

TEST_F(IMDlgTest, EnterSendsOncePerPressAndEscapeKeepsTheWindow)
{
    // Keys reach the window through the dialog's keyboard interface first, as in the program's
    // message loop, and straight to the input line when nothing takes them there.
    for (bool dialogKeys : {false, true}) {
        SCOPED_TRACE(dialogKeys ? "through the dialog's keyboard interface" : "straight to the input");
        sender.sent.clear();
        // A loop of its own, since the dialog must be offered each message before it is translated
        // and dispatched.
        const auto pump = [&] {
            MSG m;
            while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
                // A message the dialog has taken must not be dispatched as well, or the same key
                // press would be handled twice.
                if (dialogKeys && window.PreTranslateMessage(&m))
                    continue;
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
        };
        SetFocus(Item(CIMDlg::kInput));
        pump();
        // The casts give the braced list a single element type: VK_RETURN is an int, while the
        // letters would be char.
        for (int k : {int('H'), int('I'), VK_RETURN, int('Y'), int('O'), VK_RETURN, VK_RETURN}) {
            Key(k);
            pump();
        }
        EXPECT_EQ(sender.sent, (std::vector<RecordingSender::Sent>{{kRoom, 5, "hi"}, {kRoom, 5, "yo"}}))
            << "the third Enter finds the input empty";

        Key(VK_ESCAPE);
        pump();
        EXPECT_TRUE(IsWindow(window.m_hWnd));
        EXPECT_TRUE(IsWindowVisible(window.m_hWnd));
    }
    // The dialog keyboard interface turns Escape into an IDCANCEL command, so the command is also
    // sent directly: the window has to stay up whichever way the cancel arrives.
    SendMessage(window.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    Pump();
    EXPECT_TRUE(IsWindowVisible(window.m_hWnd));
}

TEST_F(IMDlgTest, SizingLaysTheControlsOut)
{
    // The sizes are measured before any move and serve as the reference: input height and Send's
    // size must not change, and the transcript's left edge gives the margin m.
    const RECT transcript = ClientRectOf(CIMDlg::kTranscript);
    const RECT input = ClientRectOf(CIMDlg::kInput);
    const RECT send = ClientRectOf(CIMDlg::kSend);
    const int inputHeight = input.bottom - input.top;
    const int m = transcript.left;
    struct Case
    {
        const char* what;
        int width, height;
        bool transcriptShown, inputShown;
    };
    // The two low heights sit one pixel under a limit. With an input 30 high, a margin of 5 and a
    // Send 24 high, the transcript goes at 30 + 15 + 24 - 1 = 68 and the input at 30 + 10 - 1 =
    // 39. The last case shows that hidden controls come back.
    const Case cases[] = {
        {"roomy", 360, 200, true, true},
        {"transcript too low", 360, inputHeight + 3 * m + (send.bottom - send.top) - 1, false, true},
        {"too low for the input", 360, inputHeight + 2 * m - 1, false, false},
        {"roomy again", 300, 150, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The checks below use these sizes as client sizes, so they rely on the dialog having no
        // frame around its client area.
        window.MoveWindow(0, 0, c.width, c.height);
        Pump();
        EXPECT_EQ(IsWindowVisible(Item(CIMDlg::kTranscript)) != 0, c.transcriptShown);
        EXPECT_EQ(IsWindowVisible(Item(CIMDlg::kInput)) != 0, c.inputShown);
        EXPECT_EQ(IsWindowVisible(Item(CIMDlg::kSend)) != 0, c.inputShown);
        EXPECT_FALSE(IsWindowVisible(Item(CIMDlg::kMakeTab)));
        EXPECT_FALSE(IsWindowEnabled(Item(CIMDlg::kMakeTab)));
        EXPECT_FALSE(IsWindowVisible(Item(CIMDlg::kGestures)));
        if (!c.transcriptShown)
            continue;
        const RECT t = ClientRectOf(CIMDlg::kTranscript);
        EXPECT_EQ(t.left, m);
        EXPECT_EQ(t.right, c.width - m);
        // From the bottom up: a margin, the input, a margin, the transcript. At height 200 with an
        // input 30 high and m = 5, the transcript ends at 160 and the input runs from 165 to 195.
        EXPECT_EQ(t.bottom, c.height - inputHeight - 2 * m);
        const RECT i = ClientRectOf(CIMDlg::kInput);
        EXPECT_EQ(i.top, t.bottom + m);
        EXPECT_EQ(i.bottom - i.top, inputHeight);
        const RECT s = ClientRectOf(CIMDlg::kSend);
        EXPECT_EQ(s.left, i.right + m + 2);
        EXPECT_EQ(s.right - s.left, send.right - send.left) << "Send keeps its size";
    }
}

} // namespace
} // namespace win::test

namespace win::test {
namespace {

TEST_F(IMDlgTest, FocusGoesToTheInputOrTheTranscriptAndAnUnmadeWindowIgnoresItAll)
{
    window.FocusInput();
    EXPECT_EQ(GetFocus(), Item(CIMDlg::kInput));
    EnableWindow(Item(CIMDlg::kInput), FALSE);
    window.FocusInput();
    EXPECT_EQ(GetFocus(), Item(CIMDlg::kTranscript)) << "a disabled input line leaves the transcript";

    // Constructed but never created, so it has no window handle; each call must return without
    // making one.
    CIMDlg unmade(host);
    unmade.Activate();
    unmade.FocusInput();
    unmade.Show(true);
    unmade.Close();
    EXPECT_EQ(unmade.m_hWnd, nullptr);

    window.Close();
    EXPECT_EQ(window.m_hWnd, nullptr);
    window.Close(); // twice is harmless
}

TEST_F(IMDlgTest, LinesTakeTheirColoursAndOnlyIncomingOnesAlert)
{
    host.settings.SetInviteNickName("Me");
    host.settings.SetBeepIM(1);
    host.settings.SetMessageAlertFile("im.wav");
    host.settings.SetBlinkOnMessage(1);
    host.settings.SetBeepConfIM(0);
    // In a conference the sound and the blink follow their own pair of settings. Setting these
    // opposite ways shows which pair was consulted.
    host.settings.SetBlinkOnConfMessage(1);

    // An outgoing line shows the nickname from the settings, not the name passed in: "Ann" becomes
    // "Me".
    window.AddMessage("Ann", "out", true);
    window.AddMessage("Ann", "in", false);
    window.SetConference(true);
    window.AddMessage("Bob", "conf", false);

    // A reference to the live model, so the notices added further down are seen through it.
    const TranscriptModel& model = window.Transcript().Model();
    ASSERT_EQ(model.LineCount(), 3u);
    EXPECT_EQ(model.Name(0), "Me");
    EXPECT_EQ(model.Line(0).colour, RGB(0, 0, 198));
    EXPECT_EQ(model.Name(1), "Ann");
    EXPECT_EQ(model.Line(1).colour, RGB(0, 0, 0));
    EXPECT_EQ(host.sounds, std::vector<std::string>{"im.wav"}) << "the conference line has its sound off";
    // Two entries for three lines: the incoming one and the conference one blink, the outgoing one
    // does not.
    EXPECT_EQ(host.blinks, (std::vector<int>{8, 8}));

    window.ShowNotice("");
    EXPECT_EQ(model.Shown().back().colour, RGB(100, 100, 100));
    window.ShowNotice("Bob left");
    EXPECT_EQ(model.Shown().back().colour, RGB(100, 0, 0));
    // The notice is stored with the last message, index 2, as its separator text.
    EXPECT_EQ(model.Line(2).separatorText, "Bob left");
}

TEST_F(IMDlgTest, ControlITypesNothingAndTheEditMenuFollowsTheText)
{
    SetFocus(Item(CIMDlg::kInput));
    Pump();
    // The answer is the command's own id when it can run and 0 when it cannot, hence the
    // comparison with the id below.
    EXPECT_EQ(window.Input().CanEditCommand(CChatline::kClearAllCommand), 0u) << "nothing to clear";
    wm::InjectKey(VK_CONTROL, true);
    Key('I');
    wm::InjectKey(VK_CONTROL, false);
    Pump();
    EXPECT_EQ(InputText(), "") << "no Tab typed";
    EXPECT_TRUE(sender.sent.empty());
    Key('I');
    Pump();
    EXPECT_EQ(InputText(), "i");
    EXPECT_EQ(window.Input().CanEditCommand(CChatline::kClearAllCommand), CChatline::kClearAllCommand);
    window.Input().OnEditCommand(CChatline::kClearAllCommand);
    Pump();
    EXPECT_EQ(InputText(), "");
}

// The input's Edit menu (254) as the member sees it while it is open: the items by text, " ~"
// after a greyed one; read at the input's first idle moment of the menu, then closed unchosen.
std::string g_openMenu;
// Globals, because a window procedure is a plain function and cannot capture the test's state.
// While this one is null, messages just pass through.
CChatline* g_menuInput = nullptr;
WNDPROC g_inputProc = nullptr;

// An open menu runs its own message loop, so the test cannot look at it from outside. This
// procedure reads it from within that loop, and EndMenu then lets the loop finish. Every message,
// including the one used for reading, still goes on to the previous procedure.
LRESULT ReadMenuWhenIdle(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_ENTERIDLE && g_menuInput && g_menuInput->PopupMenu()) {
        const HMENU popup = GetSubMenu(g_menuInput->PopupMenu(), 0);
        g_openMenu.clear();
        for (int i = 0; i < GetMenuItemCount(popup); ++i) {
            const UINT state = GetMenuState(popup, UINT(i), MF_BYPOSITION);
            if (state & MF_SEPARATOR)
                continue;
            char text[64] = {};
            GetMenuString(popup, UINT(i), text, sizeof text, MF_BYPOSITION);
            g_openMenu += std::string(g_openMenu.empty() ? "" : " | ") + text + ((state & MF_GRAYED) ? " ~" : "");
        }
        EndMenu();
    }
    return CallWindowProc(g_inputProc, h, m, w, l);
}

TEST_F(IMDlgTest, TheEditMenuGreysWhatCannotRunWhileItIsOpen)
{
    HWND input = Item(CIMDlg::kInput);
    g_menuInput = &window.Input();
    g_inputProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(input, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ReadMenuWhenIdle)));
    const auto openMenu = [&] {
        // A marker that stays if the menu never appears, which tells that failure apart from a
        // menu with no items.
        g_openMenu = "(not opened)";
        clock::Advance(GetDoubleClickTime() + 1); // each press opens the menu, none is a double click
        POINT at{20, 5};
        ClientToScreen(input, &at);
        Click(at, wm::MouseButton::Right);
        Pump();
        return g_openMenu;
    };
    struct Case
    {
        const char* what;
        std::function<void()> before;
        const char* shown;
    };
    // The cases run on one input and build on each other: the selection case selects the first
    // letter of the "hi" typed before it. Replacing the text by SetDlgItemText leaves nothing to
    // undo, so Undo is grey again.
    const Case cases[] = {
        {"empty", [] {}, "Undo\tCtrl+Z ~ | Cut\tCtrl+X ~ | Copy\tCtrl+C ~ | Paste\tCtrl+V | Clear All  ~"},
        {"typed, nothing selected",
         [&] {
             SetFocus(input);
             Key('H');
             Key('I');
             Pump();
         },
         "Undo\tCtrl+Z | Cut\tCtrl+X ~ | Copy\tCtrl+C ~ | Paste\tCtrl+V | Clear All "},
        {"a selection", [&] { SendMessage(input, EM_SETSEL, 0, 1); },
         "Undo\tCtrl+Z | Cut\tCtrl+X | Copy\tCtrl+C | Paste\tCtrl+V | Clear All "},
        {"spaces only: the input text is not empty",
         [&] { window.SetDlgItemText(CIMDlg::kInput, "  "); },
         "Undo\tCtrl+Z ~ | Cut\tCtrl+X ~ | Copy\tCtrl+C ~ | Paste\tCtrl+V | Clear All "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        EXPECT_EQ(openMenu(), c.shown);
        EXPECT_EQ(window.Input().PopupMenu(), nullptr) << "the menu goes when it closes";
    }
    EXPECT_TRUE(sender.sent.empty());
    // The old procedure goes back before the pointer is cleared and before TearDown closes the
    // window.
    SetWindowLongPtr(input, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_inputProc));
    g_menuInput = nullptr;
}

// A window that counts its paints.
class PaintCountingWnd : public CWnd
{
public:
    void OnPaint() override
    {
        // Must be constructed even though nothing is drawn: it validates the update region.
        // Without it WM_PAINT would keep coming and inflate the count.
        CPaintDC dc(this);
        ++paints;
    }
    int paints = 0;
};

TEST_F(IMDlgTest, ListedForItsLifeAndRealizesThePaletteOnThePaletteMessages)
{
    // Declared first so that it outlives the dialog and can still be asked after the dialog is
    // gone. The fixture's own window was built before the list and is not expected in it.
    CPaletteWindowList list;
    // An optional lets the test end the object's life at a chosen moment, separately from closing
    // its window.
    std::optional<CIMDlg> shown;
    shown.emplace(host);
    EXPECT_EQ(list.Windows(), std::vector<CWnd*>{&*shown}) << "listed from construction";
    ASSERT_TRUE(shown->Create(kRoom + 1, "Chat Room", sender, &parentWnd));
    PaintCountingWnd listed;
    ASSERT_TRUE(listed.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 40), &parentWnd, 77));
    AddPaletteWindow(&listed);
    Pump();

    struct Case
    {
        const char* what;
        UINT message;
        WPARAM named; // the window WM_PALETTECHANGED names
        bool reset;   // the system palette back to its static colours first
        bool realized;
    };
    // The order matters: the second case does without a reset and relies on the colours the first
    // one realized, so realizing again changes nothing. The last case does reset, which shows that
    // it is the missing window name that prevents realizing.
    const Case cases[] = {
        {"foreground, on a fresh system palette", WM_QUERYNEWPALETTE, 0, true, true},
        {"foreground again: nothing changes", WM_QUERYNEWPALETTE, 0, false, false},
        {"another window changed the palette", WM_PALETTECHANGED, WPARAM(parent), true, true},
        {"a change that names no window", WM_PALETTECHANGED, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reset)
            gdi::ResetSystemPalette();
        // Clears paints still pending from creation, the previous case or the reset, so that the
        // count taken next rises only through the message under test.
        Pump();
        const int before = listed.paints;
        const LRESULT result = SendMessage(shown->m_hWnd, c.message, c.named, 0);
        Pump();
        if (c.message == WM_QUERYNEWPALETTE) {
            EXPECT_EQ(result != 0, c.realized) << "the answer: colours changed";
        }
        EXPECT_EQ(listed.paints > before, c.realized) << "the listed windows repainted";
    }
    // Taken off the list before its window is destroyed, so the list never holds a destroyed
    // window.
    RemovePaletteWindow(&listed);
    listed.DestroyWindow();

    shown->Close();
    EXPECT_EQ(list.Windows(), std::vector<CWnd*>{&*shown}) << "a closed window stays listed as long as it lives";
    shown.reset();
    EXPECT_TRUE(list.Windows().empty()) << "gone with the object";
    // The system palette is shared beyond this test, so it goes back to its static colours for
    // whatever runs next.
    gdi::ResetSystemPalette();
}

// kesto's own set, as the program folder holds it: icons in place of codes, at most five a
// message, and a window of twelve lines saved as a picture to look at.
TEST_F(IMDlgTest, ShowsTheProgramsEmoticonSetInTheChatRoomWindow)
{
    RecordingHost emoticons;
    // The emoticon file is set before the dialog is constructed on this host, and the fixture's
    // host stays without it.
    emoticons.settings.SetEmoFile(ZX_SOURCE_DIR "/buddylist/resources/art/default.emo");
    emoticons.settings.SetInviteNickName("Me");
    CIMDlg shown(emoticons);
    ASSERT_TRUE(shown.Create(kRoom, "Chat Room", sender, &parentWnd));
    shown.MoveWindow(0, 0, 400, 300);
    Pump();

    const TranscriptModel& model = shown.Transcript().Model();
    shown.AddMessage("Ann", "seven: :) ;) :( :D :P :O 8)", false);
    // Summed over the rows, since one message may wrap onto several.
    size_t icons = 0;
    for (const CTranscriptRow& row : model.Shown())
        icons += row.emoticons.size();
    EXPECT_EQ(icons, 5u) << "the set's maximum";
    EXPECT_NE(model.Line(0).text.find(":O 8)"), std::string::npos) << "the last two stay text";

    const char* lines[] = {
        "hello there :)",
        "see http://example.com/page for the list",
        "a longer line that has to wrap across the transcript because it goes on and on past the edge",
        "mail me at ann@example.com <3",
        "ok",
        ";) winks",
        "8) cool",
        "bye for now",
        "one more",
        "and the last :D",
    };
    bool outgoing = true;
    for (const char* line : lines) {
        // Lines alternate, starting with an outgoing one. Those pass an empty name because the
        // nickname from the settings is shown instead.
        shown.AddMessage(outgoing ? "" : "Bob", line, outgoing);
        outgoing = !outgoing;
    }
    shown.ShowNotice("");
    // One message with seven codes plus the ten above make 11; the notice adds no line of its own.
    ASSERT_EQ(model.LineCount(), 11u);
    shown.AddMessage("Bob", "twelfth", false);
    // Has the window painted now, since the pixels are read back from the screen below.
    shown.UpdateWindow();
    Pump();

    // The faces' yellow reaches the screen.
    HDC dc = GetDC(shown.Transcript().m_hWnd);
    bool yellow = false;
    for (int y = 0; y < 250 && !yellow; ++y)
        for (int x = 0; x < 380 && !yellow; ++x)
            yellow = (GetPixel(dc, x, y) & 0xFFFFFF) == RGB(255, 214, 40);
    ReleaseDC(shown.Transcript().m_hWnd, dc);
    EXPECT_TRUE(yellow);
    EXPECT_TRUE(present::HeadlessPresenter::SaveWindowPng(shown.m_hWnd, std::string(ZX_TEST_OUTPUT) +
                                                                          "/kesto-chat-room.png"));
    shown.Close();
}

} // namespace
} // namespace win::test
