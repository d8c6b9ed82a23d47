// The people page over the resource library: its picture buttons in place of the template's, their
// states by the selected row, the application commands of MESSAGE and LOCATE, the member menu's
// context, which a cancelled menu keeps and the next menu, a command or the page's end frees
// exactly once, its place in the application's window list, and its drawing round the list.

#include "client/community/people/CPeoplePage.h"
#include "client/community/people/PeopleButtons.h"
#include "client/core/commands/CommandIds.h"
#include "tests/client/community/people/FakePeoplePageSite.h"
#include "tests/client/community/people/PeopleListKit.h"
#include "tests/client/room/RoomTestSupport.h"
#include "tests/client/room/avatars/AvatarMenuKit.h"
#include "tests/client/room/FakeAvatarSite.h"
#include "tests/client/room/FakeOccupantSite.h"
#include "tests/client/room/FakeRoomApp.h"
#include "tests/client/room/avatars/FakeAvatarActionSite.h"
#include "tests/client/room/avatars/FakeAvatarCommandSite.h"
#include "widgets/CSkinButtonWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// A page that reads the member menu while it is open and closes it.
class ReadingPage : public CPeoplePage
{
public:
    using CPeoplePage::CPeoplePage;
    // One description for each menu shown, in order, so the size also tells how many menus opened.
    std::vector<std::string> menus;

protected:
    // A popup menu runs its own message loop until it is closed. EndMenu ends it without a choice,
    // so the test does not wait for a user and the page sees a cancelled menu. The text has to be
    // read first, while the menu is open.
    void OnMenuShown(win::HMENU popup) override
    {
        menus.push_back(roomtest::DescribeMenu(popup));
        win::EndMenu();
    }
};

// Puts a page on the list fixture's frame and place. One site object serves the page as three
// interfaces, and the fakes record what the page asks of them, so the tests compare call lists.
class CPeoplePageTest : public peopletest::PeopleListTest
{
protected:
    void SetUp() override
    {
        PeopleListTest::SetUp();
        actions.sendingFiles = false;
        page = std::make_unique<ReadingPage>(
            site, site, site, pageSite,
            AvatarWindowSites{occupants, avatars, actions, avatar, boxes, app, avatar});
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the page
        // without checking it.
        ASSERT_TRUE(page->Create(frame));
        page->MoveTo(0, 0, 200, 400);
    }
    void TearDown() override
    {
        // The page is a child of the frame, so it goes before the base takes its own things down.
        page.reset();
        PeopleListTest::TearDown();
    }
    // Sends the command as a menu would, with no control handle. Pumping afterwards lets messages
    // posted by the handler arrive before the test looks at the result.
    void Command(win::UINT id)
    {
        page->SendMessage(win::WM_COMMAND, id, 0);
        win::test::Pump();
    }
    int State(win::UINT button) { return page->Button(button)->GetState(); }
    // Returns the person by unique_ptr, since ShowOwnedMemberMenu takes over the node. Inside this
    // class the plain name means this method, so the kit's type needs its namespace.
    std::unique_ptr<CPeopleNode> Described(uint32_t id, const std::string& name)
    {
        return std::make_unique<CPeopleNode>(peopletest::Described(id, 0x100, name), name, nullptr);
    }

    roomtest::ZxResSource resources;
    roomtest::FakeOccupantSite occupants;
    roomtest::FakeAvatarSite avatars;
    // Takes avatars in its constructor, so avatars has to be declared before it.
    roomtest::FakeAvatarActionSite actions{avatars};
    roomtest::ShownMessageBoxes boxes;
    roomtest::FakeAvatarCommandSite avatar;
    roomtest::FakeRoomApp app{roomtest::kLibraryEdition};
    peopletest::FakePeoplePageSite pageSite;
    // Declared last, so it is destroyed first: the page was built over the fakes above and must
    // not outlive them.
    std::unique_ptr<ReadingPage> page;
};

TEST_F(CPeoplePageTest, PictureButtonsTakeTheTemplatesPlaceAndFollowTheSelection)
{
    for (const PeopleButton& b : kPeopleButtons) {
        CSkinButtonWnd* button = page->Button(b.command);
        ASSERT_TRUE(button && button->m_hWnd) << b.text;
        win::CRect r;
        button->GetWindowRect(&r);
        EXPECT_EQ(r.Width(), b.width) << b.text;
        EXPECT_EQ(r.Height(), b.height) << b.text;
        // Nothing is selected yet, so the buttons start out disabled.
        EXPECT_EQ(State(b.command), CSkinButtonWnd::kDisabled) << b.text;
        EXPECT_TRUE(button->GetStyle() & win::WS_VISIBLE) << b.text;
    }
    // The template's buttons are told apart by having no permanent CWnd, which the page's own
    // picture buttons do have. They still exist but are hidden, so each position shows one button
    // only.
    int hiddenTemplateButtons = 0;
    for (win::HWND child = win::GetWindow(page->m_hWnd, win::GW_CHILD); child;
         child = win::GetWindow(child, win::GW_HWNDNEXT))
        if (win::CWnd::FromHandlePermanent(child) == nullptr &&
            !(win::GetWindowLong(child, win::GWL_STYLE) & win::WS_VISIBLE))
            ++hiddenTemplateButtons;
    EXPECT_EQ(hiddenTemplateButtons, 4);

    site.signedOn = true;
    ZxMember* mira = Member("Mira", 7, place->list0());
    // Rows are named by the address of their element, the same key that FindItem takes.
    page->UpdateButtons(reinterpret_cast<uintptr_t>(mira));
    for (const PeopleButton& b : kPeopleButtons)
        EXPECT_EQ(State(b.command), CSkinButtonWnd::kNormal) << b.text;
    // Nobody can ignore himself, but his own identity can still be opened.
    page->UpdateButtons(reinterpret_cast<uintptr_t>(Me()));
    EXPECT_EQ(State(kPeopleIgnoreButton), CSkinButtonWnd::kDisabled);
    EXPECT_EQ(State(kPeopleIdentifyButton), CSkinButtonWnd::kNormal);
}

TEST_F(CPeoplePageTest, ButtonsRunTheApplicationsCommandsOrActOnTheSelectedMember)
{
    site.signedOn = true;
    // Key 0 stands for no selected row. MESSAGE and LOCATE then go to the application as general
    // commands instead of to a person.
    page->UpdateButtons(0);
    Command(kPeopleMessageButton);
    Command(kPeopleLocateButton);
    Command(kPeopleBuddyListButton);
    EXPECT_EQ(pageSite.calls, (Calls{"command 32797", "command 32810", "buddyList"}));

    ZxMember* mira = Member("Mira", 7, place->list0());
    page->UpdateButtons(reinterpret_cast<uintptr_t>(mira));
    Command(kPeopleMessageButton);
    Command(kPeopleIdentifyButton);
    page->UpdateButtons(reinterpret_cast<uintptr_t>(Me()));
    // Drops the three calls made without a selection, so the last check sees only what the own row
    // causes.
    pageSite.calls.clear();
    Command(kPeopleIdentifyButton);
    // Take covers the whole test: IDENTIFY on the own row adds no third call here, because it goes
    // to the application as a command.
    EXPECT_EQ(avatar.Take(), (Calls{"ShowIm 7 Mira", "OpenIdentity Mira 0"}));
    EXPECT_EQ(pageSite.calls, Calls{"command 32775"});
}

TEST_F(CPeoplePageTest, MenuContextIsKeptByACancelledMenuAndFreedOnce)
{
    site.signedOn = true;
    page->ShowOwnedMemberMenu(Described(7, "Mira"), 50, 50);
    ASSERT_EQ(page->menus.size(), 1u);
    // An rfind from position 0 that returns 0 means that the text starts with "Identity...".
    EXPECT_EQ(page->menus[0].rfind("Identity...", 0), 0u) << page->menus[0];
    // "Send File..." is greyed or gone.
    EXPECT_EQ(page->menus[0].find("Send File..."), page->menus[0].find("Send File... ~")) << page->menus[0];
    ASSERT_NE(page->context.Node(), nullptr) << "a cancelled menu keeps its person";
    EXPECT_TRUE(page->context.Owned());

    // The next menu frees the owned person; a row's node is the list's.
    CPeopleNode rowNode(peopletest::Described(8, 0x100, "Teo"), "Teo", nullptr);
    // This node is only borrowed, and rowNode lives on the stack, so the page must never free it.
    // Owned has to turn false together with the change of node.
    page->ShowMemberMenu(rowNode, 50, 50);
    EXPECT_EQ(page->context.Node(), &rowNode);
    EXPECT_FALSE(page->context.Owned());
    Command(kCmdMemberSendIm);
    EXPECT_EQ(avatar.Take(), Calls{"ShowIm 8 Teo"});
    EXPECT_EQ(page->context.Node(), nullptr) << "a command ends with the context released";

    // An owned person still held when the page goes is freed with it.
    page->ShowOwnedMemberMenu(Described(9, "Ann"), 50, 50);
    // The page ends while it still holds Ann. The reset in TearDown then finds an empty pointer
    // and does nothing.
    page.reset();
}

TEST_F(CPeoplePageTest, JoinsTheWindowListWhileItsWindowExists)
{
    // Kept for comparison as the base pointer that the site records. Only the window is destroyed
    // below; the page object lives on, so the removal must come with the window and not with the
    // destructor.
    win::CWnd* const wnd = page.get();
    using Entry = std::pair<std::string, win::CWnd*>;
    EXPECT_EQ(pageSite.windows, std::vector<Entry>{Entry("add", wnd)});
    page->DestroyWindow();
    EXPECT_EQ(pageSite.windows, (std::vector<Entry>{Entry("add", wnd), Entry("remove", wnd)}));
}

} // namespace

namespace {

// The erased background frames the list with the frame picture's four 13 x 13 corners.
TEST_F(CPeoplePageTest, BackgroundFramesTheListWithTheFramePicturesCorners)
{
    win::CRect client, list;
    page->GetClientRect(&client);
    page->List().list.GetWindowRect(&list);
    // GetWindowRect gives screen coordinates, while the drawing is compared in those of the page.
    page->ScreenToClient(&list);
    ASSERT_EQ(list.TopLeft(), win::CPoint(14, 15));

    const win::HDC screen = win::GetDC(nullptr);
    const win::HDC canvas = win::CreateCompatibleDC(screen);
    // Made to match the screen, since a new memory context holds a monochrome bitmap and would
    // yield one without colours.
    const win::HBITMAP surface = win::CreateCompatibleBitmap(screen, client.Width(), client.Height());
    const win::HGDIOBJ oldSurface = win::SelectObject(canvas, surface);
    // The message carries the context to draw into, so the background lands on the bitmap and the
    // page need not be visible.
    page->SendMessage(win::WM_ERASEBKGND, reinterpret_cast<win::WPARAM>(canvas), 0);

    const win::HBITMAP frame = win::LoadBitmap(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(218));
    ASSERT_NE(frame, nullptr);
    const win::HDC picture = win::CreateCompatibleDC(screen);
    const win::HGDIOBJ oldPicture = win::SelectObject(picture, frame);
    const struct
    {
        const char* name;
        // Target position in the page, then source in the picture. Each corner lies 9 pixels
        // outside the list and 4 inside: with the list at (14, 15), the top left one starts at (5,
        // 6).
        int x, y, sx, sy;
    } corners[] = {{"top left", list.left - 9, list.top - 9, 0, 0},
                   {"top right", list.right - 4, list.top - 9, 13, 0},
                   {"bottom left", list.left - 9, list.bottom - 4, 0, 13},
                   {"bottom right", list.right - 4, list.bottom - 4, 13, 13}};
    for (const auto& c : corners) {
        // Counts differing pixels among the 169 of a corner, so a failure reports one number
        // instead of a line for each pixel.
        int wrong = 0;
        for (int dy = 0; dy < 13; ++dy)
            for (int dx = 0; dx < 13; ++dx)
                wrong +=
                    win::GetPixel(canvas, c.x + dx, c.y + dy) != win::GetPixel(picture, c.sx + dx, c.sy + dy);
        EXPECT_EQ(wrong, 0) << c.name;
    }
    // Each bitmap is taken out of its context before it is deleted, as GDI requires.
    win::SelectObject(picture, oldPicture);
    win::DeleteDC(picture);
    win::DeleteObject(frame);
    win::SelectObject(canvas, oldSurface);
    win::DeleteObject(surface);
    win::DeleteDC(canvas);
    win::ReleaseDC(nullptr, screen);
}

// Painted over the frame, a grey line runs just below the list and just right of it, up to the
// pixel below its top right corner.
TEST_F(CPeoplePageTest, PaintLinesTheListsBottomAndRightEdgesInGrey)
{
    // A child window shows only when its parent does, and the pixels are read from the window
    // itself this time.
    frame->ShowWindow(win::SW_SHOW);
    page->ShowWindow(win::SW_SHOW);
    // TRUE asks for the background to be erased too, so the frame is drawn before the line.
    // UpdateWindow then paints at once, without waiting for the message loop.
    page->Invalidate(TRUE);
    page->UpdateWindow();
    win::CRect list;
    page->List().list.GetWindowRect(&list);
    page->ScreenToClient(&list);

    const win::HDC dc = win::GetDC(page->m_hWnd);
    int off = 0;
    // A rectangle's right and bottom lie just outside it, so y = list.bottom is the first row
    // below the list. The loop includes x = list.right, the pixel where the two lines meet.
    for (int x = list.left; x <= list.right; ++x)
        off += (win::GetPixel(dc, x, list.bottom) & 0xFFFFFF) != CPeoplePage::kListEdgeColour;
    for (int y = list.top + 1; y <= list.bottom; ++y)
        off += (win::GetPixel(dc, list.right, y) & 0xFFFFFF) != CPeoplePage::kListEdgeColour;
    win::ReleaseDC(page->m_hWnd, dc);
    EXPECT_EQ(off, 0);
}

} // namespace
