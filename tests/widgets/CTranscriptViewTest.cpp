// The transcript window, headless: painting against a reference picture, scrolling, resizing,
// the mouse, the keys, the pop-up menu, links and saving.

#include "platform/base/AtomicFile.h"
#include "platform/controls/Controls.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/MessageBox.h"
#include "platform/shell/Shell.h"
#include "tests/client/room/StripsTestSupport.h"
#include "widgets/CTranscriptView.h"
#include "widgets/TranscriptStamps.h"

#include <memory>

namespace {

using strips::ClickOn;
using strips::ClipboardText;
using strips::PastDoubleClick;
using strips::PumpTranslated;

// The control id of the static window that CreateOver finds in the frame and replaces.
constexpr int kPlaceholderId = 1001;

// The view with a record of the characters and menu states that reach it.
class RecordingTranscriptView : public CTranscriptView
{
public:
    std::vector<win::UINT> chars;
    std::map<win::UINT, bool> menuEnabled; // read while the pop-up is open

    void OnChar(win::UINT c, win::UINT repeat, win::UINT flags) override
    {
        // Noted before the base class acts, so the list holds each character message that reaches
        // the view, in order.
        chars.push_back(c);
        CTranscriptView::OnChar(c, repeat, flags);
    }
    void OnEnterIdle(win::UINT why, win::CWnd* who) override
    {
        // This runs inside the menu's own loop. The states can be read only while the menu is up,
        // and EndMenu then lets the loop end, since the tests send no input that closes it.
        if (win::HMENU menu = PopupMenu()) {
            for (win::UINT id : {kCopyCommand, kClearAllCommand, kSaveAsCommand})
                menuEnabled[id] = (win::GetMenuState(menu, id, win::MF_BYCOMMAND) & win::MF_GRAYED) == 0;
            win::EndMenu();
        }
        CTranscriptView::OnEnterIdle(why, who);
    }
};

class TranscriptViewTest : public strips::StripsTest
{
protected:
    // The resources the view takes: menu 250, the "Static" class name and the hand cursor.
    static std::string Script()
    {
        return "include \"" ZX_SOURCE_DIR "/resources/Menus.zxr\"\n"
               "include \"" ZX_SOURCE_DIR "/resources/Transcript.zxr\"\n";
    }

    // Runs body with a view made over a placeholder of w x h at (10, 10) in the frame.
    void WithView(int w, int h, const std::function<void(RecordingTranscriptView&, strips::StripOwnerFrame&)>& body)
    {
        InFrame(
            [&](strips::StripOwnerFrame& frame) {
                win::RegisterControlClasses();
                win::HWND placeholder =
                    win::CreateWindowEx(0, win::WC_STATIC, "", win::WS_CHILD | win::WS_VISIBLE, 10, 10, w, h,
                                        frame.m_hWnd, reinterpret_cast<win::HMENU>(intptr_t(kPlaceholderId)),
                                        nullptr, nullptr);
                win::SendMessage(placeholder, win::WM_SETFONT, win::WPARAM(win::GetStockObject(win::DEFAULT_GUI_FONT)),
                                 0);
                auto view = std::make_unique<RecordingTranscriptView>();
                // CreateOver makes a window of its own in the placeholder's stead: the old handle
                // is dead afterwards, which the next line checks.
                ASSERT_TRUE(view->CreateOver(&frame, kPlaceholderId));
                EXPECT_FALSE(win::IsWindow(placeholder));
                win::test::PumpPending();
                body(*view, frame);
                // The view goes here, while the frame that is its parent still exists.
                view.reset();
            },
            Script());
    }

    // A client point inside the character at that byte offset of a shown row.
    static win::POINT PointAt(const CTranscriptView& view, int row, size_t offset)
    {
        // Rows are counted over the whole wrapped transcript, not from the top of the window.
        const CTranscriptRow& shown = view.Model().Shown()[size_t(row)];
        // The width of the text before the offset leads to the character's left edge, and one more
        // pixel leads inside it. The offset counts bytes, so it has to fall on the start of a
        // UTF-8 character.
        const int x = view.Margin() + view.Metrics().TextWidth(std::string_view(shown.text).substr(0, offset)) + 1;
        // Subtracting TopRow turns the row into a place in the window, and half a line height puts
        // the point in the row's middle. A row scrolled off the top gives a point above the
        // window.
        const int y = view.Margin() + (row - view.Model().TopRow()) * view.LineHeight() + view.LineHeight() / 2;
        return {x, y};
    }

    // The same, counted from the start of the row's text (after the name or indent).
    static win::POINT PointInText(const CTranscriptView& view, int row, size_t offset)
    {
        return PointAt(view, row, view.Model().Shown()[size_t(row)].prefixLength + offset);
    }

    static void Scroll(CTranscriptView& view, win::WORD code, win::WORD position = 0)
    {
        // The position matters only to the thumb codes; the others are sent with 0. The pump lets
        // the repaint happen before the test looks.
        view.SendMessage(win::WM_VSCROLL, win::MAKEWPARAM(code, position), 0);
        win::test::PumpPending();
    }

    // An emoticon set of two 12-pixel pictures: a red square and a blue one, each on magenta,
    // which is transparent.
    static std::string WriteEmoticonSet(win::test::TempFolder& folder)
    {
        folder.write("faces.bmp", strips::StripBmp(24, 12, [](int x, int y) {
            // The place within its own 12-pixel cell, so both pictures share one shape: a square
            // of 8 pixels, from 2 to 9 each way, with a border of 2.
            const int cx = x % 12;
            if (cx < 2 || cx > 9 || y < 2 || y > 9)
                return win::RGB(255, 0, 255);
            return x < 12 ? win::RGB(220, 0, 0) : win::RGB(0, 0, 220);
        }));
        // The numbers follow the order of the cells in the strip, so ":)" is the red square and
        // ":(" the blue one. The returned path is what ApplyEmoticonSettings is given.
        return folder.write("set.emo", "[settings]\nIconBitmap=faces.bmp\nWidthHeightIcon=12\n"
                                       "TransparentColor=0,0\n[EMOTE_ICON_DATA]\n1\t:)\n2\t:(\n");
    }
};

TEST_F(TranscriptViewTest, PaintsRowsLinksPicturesSeparatorsAndTheSelection)
{
    WithView(300, 110, [&](RecordingTranscriptView& view, strips::StripOwnerFrame&) {
        win::test::TempFolder folder("zxtranscript");
        view.ApplyEmoticonSettings(WriteEmoticonSet(folder), true, 5);
        view.AddLine("bob", "hello :) there", win::RGB(0, 0, 0));
        view.AddLine("ann", "see http://example.org now", win::RGB(0, 128, 0));
        view.AddSeparator("You moved", 1);
        view.AddLine("***", "cal :( later", win::RGB(160, 0, 0));
        // Four lines give four rows, so nothing has wrapped and a row number is also a line number
        // below.
        ASSERT_EQ(view.Model().Shown().size(), 4u);
        // Select "hello" on the first row with the mouse.
        const win::POINT from = PointInText(view, 0, 0), to = PointInText(view, 0, 5);
        strips::PressLeft(view, from.x, from.y);
        strips::MoveOver(view, to.x, to.y);
        // The point lies one pixel inside the character after "hello", so one pixel less is the
        // exact edge between the two. Releasing there must still select the whole word.
        strips::ReleaseLeft(view, to.x - 1, to.y);
        win::test::PumpPending();
        // Checked apart from the picture, so a failed drag is told from a difference in painting.
        EXPECT_TRUE(view.Model().HasSelection());
        EXPECT_TRUE(strips::MatchesReference(strips::ScreenRectOf(view), "transcript_view"));
    });
}

TEST_F(TranscriptViewTest, ScrolledBackTheViewStaysWhileLinesArrive)
{
    WithView(300, 110, [&](RecordingTranscriptView& view, strips::StripOwnerFrame&) {
        for (int i = 0; i < 40; ++i)
            view.AddLine("bob", "line " + std::to_string(i), 0);
        const int visible = view.Model().VisibleRows();
        // Paging up needs more lines than fit, and more than a row or two to page by.
        ASSERT_GT(visible, 2);
        EXPECT_EQ(view.Model().Position(), view.Model().Maximum());
        Scroll(view, win::SB_PAGEUP);
        const int top = view.Model().TopRow();
        // Kept as a copy, because adding a line may move the rows in memory.
        const std::string firstShown = view.Model().Shown()[size_t(top)].text;
        const int maximum = view.Model().Maximum();
        const int position = view.Model().Position();

        view.AddLine("bob", "arrives", 0);
        // The new line makes the range one longer, but neither the position nor the text in the
        // top row may move under the reader.
        EXPECT_EQ(view.Model().Shown()[size_t(view.Model().TopRow())].text, firstShown);
        EXPECT_EQ(view.Model().Position(), position);
        EXPECT_EQ(view.Model().Maximum(), maximum + 1);
        win::SCROLLINFO info;
        // Only the range and the position are asked for. The window's scroll bar must show the
        // same numbers as the model.
        info.fMask = win::SIF_RANGE | win::SIF_POS;
        win::GetScrollInfo(view.m_hWnd, win::SB_VERT, &info);
        EXPECT_EQ(info.nMax, maximum + 1);
        EXPECT_EQ(info.nPos, position);

        // At the bottom, a new line scrolls into view.
        Scroll(view, win::SB_BOTTOM);
        view.AddLine("bob", "newest", 0);
        EXPECT_FALSE(view.Model().ShowingScrollBack());
        EXPECT_EQ(view.Model().Position(), view.Model().Maximum());
        const auto& rows = view.Model().Shown();
        EXPECT_EQ(rows.back().text.substr(rows.back().prefixLength), "newest");
        // The last full page is showing: its top row is the row count less the rows that fit.
        EXPECT_EQ(view.Model().TopRow(), int(rows.size()) - visible);
    });
}

TEST_F(TranscriptViewTest, ScrollCodes)
{
    WithView(300, 110, [&](RecordingTranscriptView& view, strips::StripOwnerFrame&) {
        for (int i = 0; i < 200; ++i)
            view.AddLine("bob", "line " + std::to_string(i), 0);
        const int visible = view.Model().VisibleRows();
        const int maximum = view.Model().Maximum();
        // Each line takes one row, so the last position is the one that puts the final line on the
        // bottom row. Positions run from 0 to this value.
        EXPECT_EQ(maximum, 200 - visible);
        struct Case { win::WORD code; win::WORD thumb; int expected; };
        // All codes start from position 100. A page is the number of visible rows, and a thumb
        // track goes to the position it carries. A thumb position and the end of scrolling change
        // nothing: with 7 in the message the view must stay at 100.
        const Case cases[] = {
            {win::SB_LINEUP, 0, 99},           {win::SB_LINEDOWN, 0, 101},
            {win::SB_PAGEUP, 0, 100 - visible}, {win::SB_PAGEDOWN, 0, 100 + visible},
            {win::SB_THUMBTRACK, 37, 37},      {win::SB_TOP, 0, 0},
            {win::SB_BOTTOM, 0, maximum},      {win::SB_THUMBPOSITION, 7, 100},
            {win::SB_ENDSCROLL, 0, 100},
        };
        for (const Case& c : cases) {
            // Puts the view back to 100, so no case depends on the one before it.
            Scroll(view, win::SB_THUMBTRACK, 100);
            ASSERT_EQ(view.Model().Position(), 100);
            Scroll(view, c.code, c.thumb);
            EXPECT_EQ(view.Model().Position(), c.expected) << c.code;
            // The top row shows the line the position names.
            const CTranscriptRow& top = view.Model().Shown()[size_t(view.Model().TopRow())];
            // With one row to a line, position N means that "line N" is on top, which ties the
            // number to what is shown.
            EXPECT_EQ(top.text.substr(top.prefixLength), "line " + std::to_string(c.expected)) << c.code;
        }
    });
}

TEST_F(TranscriptViewTest, ResizingWrapsAgainAndATooSmallViewPaintsNothing)
{
    WithView(400, 110, [&](RecordingTranscriptView& view, strips::StripOwnerFrame& frame) {
        view.AddLine("bob", "one two three four five six seven eight nine ten eleven twelve", 0);
        const size_t wide = view.Model().Shown().size();
        // Going from 400 to 250 pixels leaves less room for each row, so the same line must break
        // into more of them.
        view.MoveWindow(10, 10, 250, 110);
        win::test::PumpPending();
        EXPECT_GT(view.Model().Shown().size(), wide);
        EXPECT_FALSE(view.IsTooSmall());

        view.MoveWindow(10, 10, 60, 110);
        win::test::PumpPending();
        EXPECT_TRUE(view.IsTooSmall());
        // Reads the first 40 columns on every third pixel row over the full height and stops at
        // the first pixel that is not white.
        for (int y = 0; y < 110; y += 3)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(strips::ScreenPixel(view, x, y), win::RGB(255, 255, 255)) << x << "," << y;
        (void)frame;
    });
}

TEST_F(TranscriptViewTest, DoubleClickSelectsARunAndAClickAtTheFirstCharacterHitsIt)
{
    WithView(300, 110, [&](RecordingTranscriptView& view, strips::StripOwnerFrame&) {
        view.AddLine("bob", "x\xC3\xA9t\xC3\xA9 done, 42", 0);
        // Waits out the double-click time first, so the first click does not pair with one from
        // the case before. What is selected is read back through the clipboard, and "(none)" keeps
        // an older clipboard text from passing as a result.
        auto doubleClick = [&](win::POINT p) {
            PastDoubleClick();
            ClickOn(view, p.x, p.y);
            ClickOn(view, p.x, p.y);
            view.Copy();
            return view.Model().HasSelection() ? ClipboardText() : std::string("(none)");
        };
        // The row's first character, one pixel in from the margin.
        EXPECT_EQ(doubleClick(PointAt(view, 0, 0)), "bob");
        struct Case { size_t offset; const char* copied; };
        // The offsets are bytes and each accented letter takes two: x is at 0, the letters after
        // it at 1, 3 and 4, the comma at 11 and the "42" at 13.
        const Case cases[] = {
            {0, "x\xC3\xA9t\xC3\xA9"},  // non-ASCII characters are part of a word
            {3, "x\xC3\xA9t\xC3\xA9"},
            {11, ","},                  // no letter or digit: that one character
            {13, "42"},
        };
        for (const Case& c : cases)
            EXPECT_EQ(doubleClick(PointInText(view, 0, c.offset)), c.copied) << c.offset;
    });
}

TEST_F(TranscriptViewTest, LinksOpenOnlyWebAndPlainMailAddresses)
{
    std::vector<std::string> opened;
    // The hook stands in for starting a program and keeps the last argument, which is the address
    // to open.
    win::SetShellSpawnHook([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return win::DWORD(0);
    });
    WithView(400, 200, [&](RecordingTranscriptView& view, strips::StripOwnerFrame&) {
        struct Case { const char* word; const char* opens; };
        // A web address is passed on with its capitals, and a plain mail address gets "mailto:" in
        // front. A mail address with a query and an ftp address are not opened, and a file address
        // is not even a link.
        const Case cases[] = {
            {"HTTP://x.y", "HTTP://x.y"}, {"a@b.c", "mailto:a@b.c"}, {"a@b.c?attach=x", nullptr},
            {"ftp://h", nullptr},         {"file://x", nullptr},
        };
        for (const Case& c : cases)
            view.AddLine("bob", std::string("go ") + c.word, 0);
        // Loaded here as well, so that the cursor shown over a word can be compared by its handle.
        const win::HCURSOR hand = win::LoadCursor(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(258));
        ASSERT_NE(hand, nullptr);
        for (size_t i = 0; i < std::size(cases); ++i) {
            // Cleared for each word, so the count below belongs to this click alone.
            opened.clear();
            PastDoubleClick();
            // "go " is three bytes long, so offset 4 is the second character of the word.
            const win::POINT p = PointInText(view, int(i), 4);
            strips::MoveOver(view, p.x, p.y);
            // The hand follows what looks like a link, not what will open: it shows over the ftp
            // address and the mail address with a query too, although clicking those does nothing.
            const bool overLink = std::string_view(cases[i].word) != "file://x";
            EXPECT_EQ(win::GetCursor() == hand, overLink) << cases[i].word;
            ClickOn(view, p.x, p.y);
            if (cases[i].opens) {
                ASSERT_EQ(opened.size(), 1u) << cases[i].word;
                EXPECT_EQ(opened[0], cases[i].opens);
            } else {
                EXPECT_TRUE(opened.empty()) << cases[i].word;
            }
        }
    });
    // The hook refers to the local list of opened addresses, so it is taken out before that list
    // goes.
    win::SetShellSpawnHook(nullptr);
}

TEST_F(TranscriptViewTest, TimeStampsFollowTheSetting)
{
    WithView(300, 110, [&](RecordingTranscriptView& view, strips::StripOwnerFrame&) {
        view.AddLine("bob", "plain", 0);
        // The setting counts when a line is added: the line already there stays without a stamp.
        app.timeStamp = true;
        view.AddLine("bob", "stamped", 0);
        view.AddLine("***", "notice", 0);
        // These are the lines as stored, before wrapping and without the name in front.
        const auto& lines = view.Model().Lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].text, "plain");
        // The stamp is made anew for the comparison, so it matches only while the time it shows
        // has not moved on.
        EXPECT_EQ(lines[1].text, TranscriptTimeStamp() + " stamped");
        // A line under the name "***" gets no stamp even with the setting on.
        EXPECT_EQ(lines[2].text, "notice");
    });
}

TEST_F(TranscriptViewTest, MenuKeysAndClearAll)
{
    WithView(300, 110, [&](RecordingTranscriptView& view, strips::StripOwnerFrame&) {
        int menuClosed = 0;
        view.onMenuClosed = [&] { ++menuClosed; };
        auto openMenu = [&] {
            // Old states are dropped, so a menu that does not open gives an empty map and not the
            // earlier answers.
            view.menuEnabled.clear();
            const win::POINT p = strips::ScreenPoint(view, 40, 20);
            win::wm::InjectMouseMove(p);
            win::wm::InjectMouseButton(win::wm::MouseButton::Right, true, p);
            win::wm::InjectMouseButton(win::wm::MouseButton::Right, false, p);
            win::test::PumpPending();
        };
        openMenu();
        // Here 57634 is copy, 57633 clear all and 32790 save as. An empty transcript offers none
        // of them.
        EXPECT_EQ(view.menuEnabled, (std::map<win::UINT, bool>{{57634, false}, {57633, false}, {32790, false}}));
        EXPECT_EQ(menuClosed, 1);

        view.AddLine("bob", "copy me please", 0);
        // The first seven bytes of the text are "copy me". The drag ends one pixel inside the
        // space after it, which must not be taken in.
        const win::POINT from = PointInText(view, 0, 0), to = PointInText(view, 0, 7);
        strips::PressLeft(view, from.x, from.y);
        strips::MoveOver(view, to.x, to.y);
        strips::ReleaseLeft(view, to.x, to.y);
        openMenu();
        EXPECT_EQ(view.menuEnabled, (std::map<win::UINT, bool>{{57634, true}, {57633, true}, {32790, true}}));
        // The command's own id means that it can run now; 0, as after clearing below, means that
        // it cannot.
        EXPECT_EQ(view.CanEditCommand(57634), 57634u);
        EXPECT_EQ(view.CanEditCommand(57633), 57633u);

        // Ctrl+C copies and Ctrl+I opens a new instant message; neither types a character.
        view.SetFocus();
        // Control stays down over both keys and is released last. All six events are then handled
        // in one pump.
        win::wm::InjectKey(win::VK_CONTROL, true);
        win::wm::InjectKey('C', true);
        win::wm::InjectKey('C', false);
        win::wm::InjectKey('I', true);
        win::wm::InjectKey('I', false);
        win::wm::InjectKey(win::VK_CONTROL, false);
        PumpTranslated();
        EXPECT_EQ(ClipboardText(), "copy me");
        EXPECT_EQ(app.newImWindows, 1);
        EXPECT_TRUE(view.chars.empty());
        // Other keys still type.
        win::wm::InjectKey('A', true);
        win::wm::InjectKey('A', false);
        PumpTranslated();
        // This also proves that the recorder works, so the empty list above does mean that the two
        // shortcuts sent no character.
        EXPECT_EQ(view.chars, std::vector<win::UINT>{'a'});

        // Sent as the menu would send it. Both the stored lines and the rows made from them must
        // be gone, and clearing is then no longer offered.
        view.SendMessage(win::WM_COMMAND, 57633, 0);
        EXPECT_FALSE(view.HasLines());
        EXPECT_TRUE(view.Model().Shown().empty());
        EXPECT_EQ(view.CanEditCommand(57633), 0u);
    });
}

TEST_F(TranscriptViewTest, SavingAsksBeforeReplacingAndReportsAFailedWrite)
{
    WithView(300, 110, [&](RecordingTranscriptView& view, strips::StripOwnerFrame&) {
        win::test::TempFolder folder("zxtranscriptsave");
        const std::string path = folder.write("chat.txt", "old\r\n");
        std::vector<std::string> boxes;
        int answer = win::IDNO;
        // A box with more than one button is a question and gets the current answer; a plain
        // report gets OK. The answer is read at each box, so changing the variable later changes
        // the reply.
        win::SetMessageBoxScript([&](const win::MessageBoxShown& shown) {
            boxes.push_back(shown.text);
            return shown.buttons.size() > 1 ? answer : win::IDOK;
        });
        // The dialog gets the name once; when it stays up (a question answered No) it is cancelled.
        std::string target;
        bool named = false;
        win::SetFileDialogScript([&](const win::FileDialogShown&) {
            win::FileDialogAnswer a;
            if (named)
                a.button = win::IDCANCEL;
            else
                a.name = target;
            named = true;
            return a;
        });
        // Resets the dialog script and the list of boxes, so each count below is for one save
        // only.
        auto save = [&](const std::string& name) {
            target = name;
            named = false;
            boxes.clear();
            view.Save();
        };
        std::string kept;

        // An empty transcript writes no file.
        save(folder.path() + "/new.txt");
        EXPECT_FALSE(std::filesystem::exists(folder.path() + "/new.txt"));
        EXPECT_TRUE(boxes.empty());

        // An existing file is asked about first; No keeps it.
        view.AddLine("bob", "hello", 0);
        save(path);
        // One box, the question. After the No the dialog asks its script again, gets Cancel, and
        // the save ends without writing.
        EXPECT_EQ(boxes.size(), 1u);
        ASSERT_TRUE(win::files::ReadFile(path, kept));
        EXPECT_EQ(kept, "old\r\n");

        // A write that fails is reported and leaves the old file.
        answer = win::IDYES;
        // Makes the step that puts the new file in place of the old one fail for any path. It is
        // removed right after this save so that the next one can succeed.
        win::files::SetReplaceFailureHook([](const std::string&) { return true; });
        save(path);
        win::files::SetReplaceFailureHook(nullptr);
        // First the question, answered Yes, and then the report of the failed write.
        EXPECT_EQ(boxes.size(), 2u);
        ASSERT_TRUE(win::files::ReadFile(path, kept));
        EXPECT_EQ(kept, "old\r\n");

        save(path);
        ASSERT_TRUE(win::files::ReadFile(path, kept));
        // The answer is still Yes, so the old content is replaced. A saved line is the name, a
        // tab, the text and a CR LF.
        EXPECT_EQ(kept, "bob\thello\r\n");
        // Both scripts refer to locals of this lambda, so they are taken out before it returns.
        win::SetMessageBoxScript(nullptr);
        win::SetFileDialogScript(nullptr);
    });
}

} // namespace
