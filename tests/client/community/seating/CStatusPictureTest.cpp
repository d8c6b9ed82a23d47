// The status picture over the resource library's strip and menu: the states as SetState keeps,
// shows and hands them on (with the posted 0x507), ShowState for one paint, its creation and
// placing, which left clicks count, and the menu under the picture whose commands reach the chat
// window.

#include "client/community/seating/CStatusPicture.h"

#include "client/community/seating/IStatusPictureSite.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/ChatWindowMessages.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/client/core/services/RecordingModalState.h"
#include "tests/client/room/StripsTestSupport.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using strips::ClientOf;
using strips::RectIn;
using strips::ScreenPixel;
using strips::ScreenRectOf;
using strips::StripOwnerFrame;
using win::CPoint;
using win::CRect;

class FakeStatusPictureSite : public IStatusPictureSite, public RecordingModalState
{
public:
    uint32_t placeId = 7;
    bool inRoom = true;
    bool animating = false;
    win::CWnd* chat = nullptr;
    CPoint viewOrigin{100, 200};
    std::vector<std::pair<win::UINT, win::BOOL>> statusTexts;
    std::vector<uint32_t> handedOn;
    int enterCommands = 0;

    uint32_t GetPlaceId() override { return placeId; }
    bool IsMyselfInRoom() override { return inRoom; }
    bool IsAnimating() override { return animating; }
    win::CWnd* GetChatWindow() override { return chat; }
    void SetStatusTextById(win::UINT id, win::BOOL sticky) override { statusTexts.emplace_back(id, sticky); }
    void ShowConnectionState(uint32_t state) override { handedOn.push_back(state); }
    void OnEnterChatRoom() override { ++enterCommands; }
    CPoint GetViewOrigin() override { return viewOrigin; }
};

// Stands for the chat window: counts the posted 0x507, records commands, and runs a test's step
// once a menu it owns is up.
class RecordingChatWnd : public win::CWnd
{
public:
    int drains = 0;
    std::vector<win::UINT> commands;
    std::function<void(win::HWND menuWindow)> whileMenuOpen;
    int menusOpened = 0;

    win::LRESULT WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
    {
        if (message == kWmDrainAutomationQueue)
            ++drains;
        if (message == win::WM_ENTERIDLE && wParam == win::MSGF_MENU && menusOpened++ == 0) {
            if (whileMenuOpen)
                whileMenuOpen(reinterpret_cast<win::HWND>(lParam));
            else
                win::EndMenu();
        }
        return win::CWnd::WindowProc(message, wParam, lParam);
    }
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM) override
    {
        commands.push_back(win::LOWORD(wParam));
        return TRUE;
    }
};

// A strip of four 76 x 25 frames, each all of one colour.
constexpr win::UINT kColourStrip = 633;
constexpr win::COLORREF kFrameColours[] = {win::RGB(250, 180, 0), win::RGB(0, 160, 60), win::RGB(30, 90, 210),
                                           win::RGB(200, 20, 20)};

class CStatusPictureTest : public strips::StripsTest
{
protected:
    // Runs body with a picture made over the colour strip with menu 255 and a chat window of the
    // frame's; the picture is in state 0.
    void WithPicture(const std::function<void(CStatusPicture&, RecordingChatWnd&, StripOwnerFrame&)>& body,
                     win::UINT strip = kColourStrip)
    {
        InFrame(
            [&](StripOwnerFrame& frame) {
                RecordingChatWnd chat;
                ASSERT_TRUE(chat.CreateEx(0, win::AfxRegisterWndClass(0), "chat",
                                          win::WS_CHILD | win::WS_VISIBLE, 600, 250, 20, 20, frame.m_hWnd,
                                          nullptr));
                site.chat = &chat;
                CStatusPicture picture(site, app, site, CStatusPicture::kMenuId);
                ASSERT_EQ(picture.Create(&frame, strip, CStatusPicture::kFrames, 0), 1);
                win::test::PumpPending();
                body(picture, chat, frame);
                site.chat = nullptr;
            },
            Script());
    }

    std::string Script()
    {
        const std::string strip = folder.write(
            "colours.bmp", strips::StripBmp(304, 25, [](int x, int) { return kFrameColours[x / 76]; }));
        return "include \"" ZX_SOURCE_DIR "/resources/Menus.zxr\"\n"
               "include \"" ZX_SOURCE_DIR "/resources/StatusPicture.zxr\"\n"
               "bitmap 633 \"" +
               strip + "\"\n";
    }

    // The frame the picture shows, told by its colour; -1 for none of them.
    static int ShownFrame(const CStatusPicture& picture)
    {
        const win::COLORREF shown = ScreenPixel(picture, 30, 12);
        for (int i = 0; i < 4; ++i)
            if (shown == kFrameColours[i])
                return i;
        return -1;
    }

    FakeStatusPictureSite site;
    win::test::TempFolder folder{"zxstatus"};
};

// Each case starts in a state, sets another with the member in the room or not, and gives the
// frame then shown, what the people manager was handed and how often 0x507 was posted. State 1
// outside the room shows the observing frame and still posts 0x507; a state past the strip shows
// its last frame but is handed on as asked; 4 asks only for standing status text 4.
TEST_F(CStatusPictureTest, SetStateShowsHandsOnAndPostsOnEveryChangeIntoOne)
{
    struct Case
    {
        uint32_t from, set;
        bool inRoom;
        int frame;
        std::vector<uint32_t> handedOn;
        int drains;
        bool active;
    };
    const Case cases[] = {
        {0, 1, false, 2, {2}, 1, true}, {0, 1, true, 1, {1}, 1, true},  {1, 1, true, 1, {1}, 0, true},
        {1, 1, false, 2, {2}, 0, true}, {2, 1, false, 2, {2}, 1, true}, {3, 1, true, 1, {1}, 1, true},
        {0, 7, true, 3, {7}, 0, false}, {1, 4, true, 1, {}, 0, true},   {3, 4, true, 3, {}, 0, false},
        {2, 0, true, 0, {0}, 0, false}, {1, 3, true, 3, {3}, 0, false}, {0, 2, true, 2, {2}, 0, true},
    };
    WithPicture([&](CStatusPicture& picture, RecordingChatWnd& chat, StripOwnerFrame&) {
        EXPECT_EQ(picture.GetState(), 0u);
        EXPECT_EQ(ShownFrame(picture), 0);
        for (const Case& c : cases) {
            const std::string name = std::to_string(c.from) + " -> " + std::to_string(c.set) +
                                     (c.inRoom ? " in the room" : " outside");
            site.inRoom = true;
            picture.SetState(c.from);
            ASSERT_EQ(picture.GetState(), c.from) << name;
            win::test::PumpPending();
            chat.drains = 0;
            site.handedOn.clear();
            site.statusTexts.clear();

            site.inRoom = c.inRoom;
            picture.SetState(c.set);
            EXPECT_EQ(ShownFrame(picture), c.frame) << name << ": drawn at once";
            win::test::PumpPending();
            EXPECT_EQ(picture.GetState(), uint32_t(c.frame)) << name;
            EXPECT_EQ(picture.GetFrame(), c.frame) << name;
            EXPECT_EQ(picture.IsActive(), c.active) << name;
            EXPECT_EQ(site.handedOn, c.handedOn) << name;
            EXPECT_EQ(chat.drains, c.drains) << name;
            const auto standing = c.set == CStatusPicture::kStandingText
                                      ? std::vector<std::pair<win::UINT, win::BOOL>>{{4, TRUE}}
                                      : std::vector<std::pair<win::UINT, win::BOOL>>{};
            EXPECT_EQ(site.statusTexts, standing) << name;
        }
    });
}

// ShowState paints a frame once and keeps the state: the next ordinary repaint shows the state's
// frame again. A frame past the strip shows its last one.
TEST_F(CStatusPictureTest, ShowStateLastsUntilTheNextRepaint)
{
    WithPicture([&](CStatusPicture& picture, RecordingChatWnd&, StripOwnerFrame&) {
        for (const auto& [shown, drawn] : {std::pair{1, 1}, {9, 3}}) {
            picture.ShowState(shown);
            EXPECT_EQ(ShownFrame(picture), drawn) << shown;
            EXPECT_EQ(picture.GetState(), 0u) << shown;
            EXPECT_FALSE(picture.IsActive());
            picture.Invalidate();
            picture.UpdateWindow();
            EXPECT_EQ(ShownFrame(picture), 0) << shown;
        }
        EXPECT_TRUE(site.handedOn.empty());
    });
}

// Made as a visible child of one frame at the parent's corner with the text "INDICATION"; the
// answer tells a missing menu number (0) from a menu that does not load or a strip that does not
// (-1, without a window). Reposition puts the lower-left corner on the view origin and shows it.
TEST_F(CStatusPictureTest, CreateAnswersAndRepositionPlacesTheLowerLeftCorner)
{
    WithPicture([&](CStatusPicture& picture, RecordingChatWnd&, StripOwnerFrame& frame) {
        EXPECT_EQ(RectIn(picture, frame), CRect(0, 0, 76, 25));
        EXPECT_EQ(picture.frameWidth, 76);
        EXPECT_EQ(picture.frameHeight, 25);
        EXPECT_TRUE(picture.IsWindowVisible());
        EXPECT_EQ(picture.GetWindowText(), "INDICATION");
        EXPECT_EQ(picture.GetDlgCtrlID(), 0);
        EXPECT_EQ(win::GetParent(picture.m_hWnd), frame.m_hWnd);

        picture.ShowWindow(win::SW_HIDE);
        picture.Reposition();
        EXPECT_EQ(RectIn(picture, frame), CRect(100, 175, 176, 200));
        EXPECT_TRUE(picture.IsWindowVisible());

        CStatusPicture noMenu(site, app, site, 0);
        EXPECT_EQ(noMenu.Create(&frame, kColourStrip, 4, 0), 0);
        CStatusPicture missingMenu(site, app, site, 9999);
        EXPECT_EQ(missingMenu.Create(&frame, kColourStrip, 4, 0), -1);
        EXPECT_NE(missingMenu.m_hWnd, nullptr) << "the picture works without its menu";
        CStatusPicture missingStrip(site, app, site, CStatusPicture::kMenuId);
        EXPECT_EQ(missingStrip.Create(&frame, 9999, 4, 0), -1);
        EXPECT_EQ(missingStrip.m_hWnd, nullptr);
        missingStrip.Reposition(); // nothing to move
    });
}

// A left click enters or leaves the room only while the member is placed (1 or 2), the place has
// its id, the application is not modal and the rectangle animator does not run. A double click
// has no handler: the second press of one counts nothing.
TEST_F(CStatusPictureTest, LeftClickCountsOnlyWhenPlacedAndIdle)
{
    struct Case
    {
        const char* name;
        uint32_t state;
        bool modal;
        uint32_t placeId;
        bool animating;
        bool enters;
    };
    const Case cases[] = {
        {"participating", 1, false, 7, false, true}, {"observing", 2, false, 7, false, true},
        {"modal", 1, true, 7, false, false},         {"place id 0", 1, false, 0, false, false},
        {"animating", 2, false, 7, true, false},     {"waiting", 0, false, 7, false, false},
        {"disconnected", 3, false, 7, false, false},
    };
    WithPicture([&](CStatusPicture& picture, RecordingChatWnd& chat, StripOwnerFrame&) {
        for (const Case& c : cases) {
            picture.SetState(c.state);
            site.modal = c.modal;
            site.placeId = c.placeId;
            site.animating = c.animating;
            site.enterCommands = 0;
            strips::ClickOn(picture, 20, 10);
            EXPECT_EQ(site.enterCommands, c.enters ? 1 : 0) << c.name;
            strips::PastDoubleClick();
        }
        site.modal = false;
        site.placeId = 7;
        site.animating = false;
        picture.SetState(1);
        site.enterCommands = 0;
        strips::ClickOn(picture, 20, 10);
        strips::ClickOn(picture, 20, 10);
        EXPECT_EQ(site.enterCommands, 1) << "a double click";
        EXPECT_TRUE(chat.commands.empty());
    });
}

// The right button opens the first submenu of menu 255 with its left edge on the picture's left
// and its top on the picture's bottom, owned by the chat window, which gets the chosen command;
// "Community Servers..." is 32787. Nothing opens while the application is modal.
TEST_F(CStatusPictureTest, MenuOpensUnderThePictureAndItsCommandsReachTheChatWindow)
{
    WithPicture([&](CStatusPicture& picture, RecordingChatWnd& chat, StripOwnerFrame&) {
        picture.MoveWindow(50, 100, 76, 25);
        const CRect under = ScreenRectOf(picture);
        CRect placed;
        std::string items;
        chat.whileMenuOpen = [&](win::HWND menuWindow) {
            win::GetWindowRect(menuWindow, &placed);
            for (int i = 0; i < 2; ++i) {
                char text[64] = {};
                win::GetMenuString(picture.popup.GetSubMenu(0)->m_hMenu, i, text, sizeof text,
                                   win::MF_BYPOSITION);
                items += std::string(i ? " | " : "") + text;
            }
            // The second item: below the menu's border and the first item's 18 pixels.
            const win::POINT second{placed.left + 20, placed.top + 3 + 18 + 9};
            win::wm::InjectMouseMove(second);
            win::wm::InjectMouseButton(win::wm::MouseButton::Right, false, second);
        };
        const win::POINT at = strips::ScreenPoint(picture, 10, 10);
        win::wm::InjectMouseMove(at);
        win::wm::InjectMouseButton(win::wm::MouseButton::Right, true, at);
        win::test::PumpPending();
        EXPECT_EQ(chat.menusOpened, 1);
        EXPECT_EQ(items, "Enter Chat Room | Community Servers...");
        EXPECT_EQ(placed.TopLeft(), CPoint(under.left, under.bottom));
        EXPECT_EQ(chat.commands, std::vector<win::UINT>{kCmdCommunityServers});

        site.modal = true;
        chat.menusOpened = 0;
        chat.whileMenuOpen = nullptr;
        win::wm::InjectMouseButton(win::wm::MouseButton::Right, true, at);
        win::wm::InjectMouseButton(win::wm::MouseButton::Right, false, at);
        win::test::PumpPending();
        EXPECT_EQ(chat.menusOpened, 0);
        EXPECT_EQ(chat.commands.size(), 1u);
    });
}

// The resource library's strip, one picture per state side by side, saved as a PNG to look at;
// the four frames differ where their lamps are.
TEST_F(CStatusPictureTest, DrawsTheFourFramesOfTheLibrarysStrip)
{
    WithPicture(
        [&](CStatusPicture& picture, RecordingChatWnd&, StripOwnerFrame& frame) {
            std::vector<std::unique_ptr<CStatusPicture>> more;
            std::vector<CStatusPicture*> pictures{&picture};
            for (int i = 1; i < 4; ++i) {
                more.push_back(std::make_unique<CStatusPicture>(site, app, site, CStatusPicture::kMenuId));
                ASSERT_EQ(more.back()->Create(&frame, CStatusPicture::kStripId, CStatusPicture::kFrames, 0),
                          1);
                pictures.push_back(more.back().get());
            }
            EXPECT_EQ(picture.GetPictureSize(), win::CSize(304, 25));
            std::vector<win::COLORREF> lamps;
            for (int i = 0; i < 4; ++i) {
                pictures[i]->MoveWindow(10 + 76 * i, 10, 76, 25);
                pictures[i]->SetState(uint32_t(i));
                win::test::PumpPending();
                lamps.push_back(ScreenPixel(*pictures[i], 13, 12));
                for (int j = 0; j < i; ++j)
                    EXPECT_NE(lamps[i], lamps[j]) << i << " " << j;
            }
            const CRect first = ScreenRectOf(*pictures[0]);
            const win::RECT area{first.left, first.top, first.left + 304, first.bottom};
            const std::string png = std::string(ZX_TEST_OUTPUT) + "/status-picture-frames.png";
            EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(png, &area)) << png;
        },
        CStatusPicture::kStripId);
}

} // namespace
