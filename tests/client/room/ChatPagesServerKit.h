#pragma once
// The chat client's place with the tab host and its real pages, against the loopback test server
// and beside a second client of the communication library in the same place (ann). Lines typed on
// the pages take their roads to the server and to the other client; what comes back reaches the
// transcripts. The page maker is the room's unless a test gives its own.

#include "client/core/place/CPlace.h"
#include "client/room/groups/GroupNeighbours.h"
#include "tests/client/core/services/RecordingChatLines.h"
#include "client/room/input/CChatInputPage.h"
#include "client/room/input/ChatPageMaker.h"
#include "client/room/members/CMyself.h"
#include "client/room/tabs/CChatFrame.h"
#include "client/room/tabs/CChatTabHost.h"
#include "client/room/tabs/CChatTabPage.h"
#include "client/room/tabs/IChatPageMaker.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxConnector.h"
#include "lib/zx/ZxRequestResults.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "picture/CDib.h"
#include "picture/PictureResources.h"
#include "platform/framework/CObject.h"
#include "platform/framework/CWnd.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "server/wire/HexText.h"
#include "server/place/ModelNode.h"
#include "testing/support/MessageThreads.h"
#include "tests/client/core/place/RoomElementsServerKit.h"
#include "tests/client/room/ChatInputTestKit.h"
#include "tests/client/room/RecordingGroupNeighbours.h"
#include "tests/client/room/StripsTestSupport.h"
#include "tests/client/room/TabHostTestKit.h"
#include "tests/lib/zx/place/PlaceServerKit.h"
#include "widgets/CTranscriptRow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace chatpagesserver {

using coretest::HexU32;
using win::present::HeadlessPresenter;

// The edition's colour 5, in which the own lines stand.
constexpr win::COLORREF kOwnLineColour = win::RGB(0, 0, 200);

// The chat window's transcript as the groups and the input pages reach it: a chat line goes to the
// tab host with the speaker's name and own-member mark, noted with the road it came by.
class ChatWindowLines
{
public:
    void Show(const char* road, uint32_t elementId, ZxMember& sender, const std::string& text)
    {
        roads.push_back(std::string(road) + " " + sender.name() + " '" + text + "'");
        if (host)
            host->AddImLine(elementId, sender.name(), isMarkedMemberType(sender.type()), false, text);
    }

    CChatTabHost* host = nullptr;
    // "<road> <speaker> '<text>'", the road "received" (from the place's groups) or "echoed"
    // (from an input page).
    std::vector<std::string> roads;
};

// One road's chat lines: its lines reach the transcript, its balloons and status texts the
// recording double it is given.
class ChatLinesRoad : public RecordingChatLines
{
public:
    ChatLinesRoad(const char* road, ChatWindowLines& lines, IChatLines& rest)
        : m_road(road), m_lines(lines), m_rest(rest)
    {
    }

protected:
    void Took(const Line& line) override
    {
        if (line.what == Line::What::ChatLine)
            m_lines.Show(m_road, line.elementId, *line.sender, line.text);
        else if (line.what == Line::What::Balloon)
            m_rest.AddBalloon(*line.sender, line.anchor, line.lifetime, line.text, line.gesture);
        else
            m_rest.SetStatusText(line.text, line.sticky);
    }

private:
    const char* m_road;
    ChatWindowLines& m_lines;
    IChatLines& m_rest;
};

class ChatPagesServerTest : public roomservertest::RoomElementsServerTest
{
protected:
    // The groups' chat lines reach the chat window's tab host.
    GroupNeighbours GroupNeighboursInUse() override
    {
        return {groups, groups, groups, groups, groups, received};
    }

    void TearDown() override
    {
        CloseChatWindow();
        if (ann) {
            delete ann->place;
            ann->connector.reset();
        }
        RoomElementsServerTest::TearDown();
    }

    // The pages' maker: the room's, unless a test makes pages of its own.
    virtual IChatPageMaker& PageMaker() { return maker; }

    // Rolf enters room.htm and gets his chat window with the room page active; then ann, a plain
    // client of the library, enters the same room, and Rolf sees her arrive.
    void EnterWithAnn()
    {
        Enter();
        OpenChatWindow();
        ann = std::make_unique<placetest::Client>();
        ASSERT_EQ(ann->connector->connect("127.0.0.1", ZxConnParams(server->port())), 0u);
        ASSERT_TRUE(Until([&] { return ann->connector->connectedCount > 0; }));
        ann->place = new placetest::TPlace(&ann->log);
        ASSERT_EQ(
            ann->place->signOn(ann->connector.get(), ZxMemberKey("ann", 1, false), "hello", 0x100, 1, 2), 0u);
        ASSERT_TRUE(Until([&] { return ann->place->signedOn(); }));
        ZxLocator position = ZxLocator::ofPair(10, 20);
        ZxLocator replica;
        replica.setReplicaNumber(1);
        ASSERT_EQ(ann->place->navigate("room.htm", "", &position, replica), 0u);
        ASSERT_TRUE(Until([&] { return ann->place->entered(); }));
        annId = Model()->memberId("ann");
        ASSERT_TRUE(Until([&] { return Place().findById(annId) != nullptr; }));
        Effects();
        ann->log.take();
    }

    // The chat window's pane with the tab host and the pages of the real classes; the room page
    // active with the input's focus. The chat window answers for the place the client is in.
    void OpenChatWindow()
    {
        ASSERT_TRUE(background.LoadDibResource(PictureResources().CurrentModule(),
                                               win::ResourceId(CChatTabHost::kBackgroundBitmap)));
        roomApp.background = &background;
        chatFrameWindow = new strips::StripOwnerFrame;
        ASSERT_TRUE(chatFrameWindow->Create(nullptr, "Chat", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                                            win::CRect(0, 0, 640, 300)));
        chatFrameWindow->SetActiveWindow();
        auto* frame = new CChatFrame(roomApp);
        ASSERT_TRUE(frame->Create(nullptr, "", win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPCHILDREN,
                                  win::CRect(0, 0, 520, 220), chatFrameWindow));
        tabSite.chatWindow = chatFrameWindow;
        tabSite.placeId = Place().id();
        tabSite.list0Id = Place().list0()->id();
        tabSite.localId = Place().myself()->id();
        tabSite.localName = Place().myself()->name();
        inputSite.place = &Place();
        host = std::make_unique<CChatTabHost>(tabSite, PageMaker(), roomApp, appState);
        ASSERT_TRUE(host->Create(frame));
        frame->SetContent(host.get());
        chatFrame = frame;
        chatWindow.host = host.get();
        host->ActivatePage(host->GetRoomPage(), true);
        win::test::PumpPending();
    }

    void CloseChatWindow()
    {
        chatWindow.host = nullptr;
        if (chatFrame)
            chatFrame->SetContent(nullptr);
        host.reset();
        if (chatFrameWindow && win::IsWindow(chatFrameWindow->m_hWnd))
            chatFrameWindow->DestroyWindow(); // the frame deletes itself
        chatFrameWindow = nullptr;
        roomApp.background = nullptr;
    }

    // What ann heard once its last line is the one given (taken): the server relays in order, so
    // whatever Rolf sent before that has reached her by then.
    std::string AnnHeardUpTo(const std::string& last)
    {
        EXPECT_TRUE(Until([&] { return !ann->log.lines.empty() && ann->log.lines.back() == last; }))
            << "ann heard: " << ann->log.take();
        return ann->log.take();
    }

    CChatInputPage& Page(CChatTabPage* page) { return *static_cast<CChatInputPage*>(page); }
    CChatInputPage& RoomPage() { return Page(host->GetRoomPage()); }

    // The line typed into the page's chat input and Enter pressed, the program's loop taking the
    // key presses (the dialog's keyboard first); it stops as soon as the send has emptied the
    // input, so that nothing the server answers to the line has been taken yet.
    void TypeAndSend(CChatInputPage& page, const std::string& line)
    {
        host->ActivatePage(&page, true);
        page.FocusInput();
        HeadlessPresenter::Type(line);
        HeadlessPresenter::KeyPress(win::VK_RETURN);
        bool typed = false;
        win::MSG m;
        while (win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE)) {
            if (!win::CWnd::WalkPreTranslateTree(nullptr, &m)) {
                win::TranslateMessage(&m);
                win::DispatchMessage(&m);
            }
            if (!page.text.empty())
                typed = true;
            else if (typed)
                return;
        }
        ADD_FAILURE() << "the line '" << line << "' was not sent";
    }

    // The transcript's lines of the page as "<text> <colour>".
    static std::vector<std::string> Lines(CChatInputPage& page)
    {
        std::vector<std::string> out;
        for (const CTranscriptLine& line : page.transcript.Model().Lines())
            out.push_back(line.text + " " + std::to_string(line.colour));
        return out;
    }
    static std::string Shown(const std::string& text, win::COLORREF colour)
    {
        return text + " " + std::to_string(colour);
    }

    // A say (operation 17) as the server read it, from Rolf's id on: the target, kind 5, the text
    // field given as literal bytes, an empty data block.
    std::string SayBytes(uint32_t target, const char* textField)
    {
        return HexU32(Place().myself()->id()) + " 00 11 " + HexU32(target) + " 00 05 " +
               zxserver::hexText(zxserver::hexBytes(textField)) + " 00 00 00 00";
    }

    ChatWindowLines chatWindow;
    chatinput::RecordingSite inputSite;
    ChatLinesRoad received{"received", chatWindow, groups};
    ChatLinesRoad echoed{"echoed", chatWindow, inputSite};
    tabhost::RecordingTabSite tabSite;
    FakeAppState appState = RunningAppState();
    tabhost::RecordingBroadcastSite broadcastSite;
    roomtest::FakeRoomApp roomApp;
    ChatPageMaker maker{inputSite, broadcastSite, inputSite, echoed, inputSite, roomApp};
    CDib background;
    strips::StripOwnerFrame* chatFrameWindow = nullptr;
    CChatFrame* chatFrame = nullptr;
    std::unique_ptr<CChatTabHost> host;
    std::unique_ptr<placetest::Client> ann;
    uint32_t annId = 0;
};

} // namespace chatpagesserver
