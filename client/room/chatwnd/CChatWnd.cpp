// The chat window's creation: its class, the top bar, the status bar, the splitters and panes,
// and the parts made once the window exists.
#include "client/room/chatwnd/CChatWnd.h"

#include "client/browser/spy/CSpyWnd.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/bars/CBannerWnd.h"
#include "client/room/bars/CLevelMeter.h"
#include "client/room/bars/CScrollStatusBar.h"
#include "client/room/chatwnd/CPplManager.h"
#include "client/room/chatwnd/CWindowLayout.h"
#include "client/room/chatwnd/ChatWndPromoSite.h"
#include "client/room/chatwnd/ChatWndTabSite.h"
#include "client/room/chatwnd/IChatWndSite.h"
#include "client/room/promo/PromoShow.h"
#include "client/room/roomapp/IRoomApp.h"
#include "client/room/tabrows/CDragTabRow.h"
#include "client/room/tabrows/CTabRowBar.h"
#include "client/room/tabrows/CToolButton.h"
#include "client/room/tabs/CChatFrame.h"
#include "client/room/tabs/CChatTabHost.h"
#include "platform/base/Clock.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWinApp.h"
#include "widgets/CNameBubble.h"

#include <algorithm>
#include <memory>

namespace {

// The registered window class's name, once it is registered.
const char* g_registeredClass = nullptr;

// Two panes that share the status bar; the first shows the texts.
constexpr win::UINT kStatusPanes[] = {win::ID_SEPARATOR, win::ID_SEPARATOR};

} // namespace

CChatWnd::CChatWnd(IChatWndSite& site, IRoomApp& app, ChatWndServices services, ChatWndParts parts)
    : m_site(site), m_app(app), m_services(services), m_parts(parts), m_outer(*this),
      m_idle(site.IdleSite(), services.modal), m_directory(site.DirectorySite()),
      m_menuAdapter(site.MenuState(), services.state)
{
}

CChatWnd::~CChatWnd()
{
    m_site.WindowLayout().SetHost(nullptr);
    ReleaseParts();
    m_toolRow.reset();
    m_secondRow.reset();
    m_bannerRow.reset();
    m_topBar.reset();
    m_banner.reset();
    m_statusBar.reset();
    m_levelMeter.reset();
}

void CChatWnd::OnDestroy()
{
    // The promotion, the tab host, the balloons and the bubble go while the windows they stand on
    // are still there; the promotion's start timer goes with it.
    ReleaseParts();
    win::CFrameWnd::OnDestroy();
}

void CChatWnd::ReleaseParts()
{
    m_idle.Stop();
    // The promotion files itself in the tab host: it goes first.
    m_promos.reset();
    if (m_tabHost && m_inner.m_hWnd)
        if (auto* frame = dynamic_cast<CChatFrame*>(m_inner.GetPane(1, 0)))
            frame->SetContent(nullptr);
    m_tabHost.reset();
    m_balloons.reset();
    if (m_nameBubble && m_nameBubble->m_hWnd)
        m_nameBubble->DestroyWindow();
    m_nameBubble.reset();
}

win::BOOL CChatWnd::PreCreateWindow(win::CREATESTRUCT& cs)
{
    if (!win::CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~win::WS_EX_TOPMOST;
    if (!g_registeredClass) {
        // The framework's frame class under the program's name, with the application icon
        // (none when the resources have no icon 128).
        win::HICON icon = win::LoadIcon(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(kFrameResource));
        if (!win::AfxRegisterClassCopy(win::AfxFrameWndClass(), kClassName, icon))
            return FALSE;
        g_registeredClass = kClassName;
    }
    cs.lpszClass = g_registeredClass;
    return TRUE;
}

bool CChatWnd::FinishCreate()
{
    if (!LoadFrame(kFrameResource, kFrameStyle))
        return false;
    // The splash stays up for its time while start-up goes on (SplashWindow::CloseWhenShown).
    m_site.ShowSplash();
    m_balloons = std::make_unique<CBalloonManager>(this, m_app, m_parts.gestureSound);
    CreateTabHost();
    m_promoSite = std::make_unique<ChatWndPromoSite>(*this, m_site);
    if (m_parts.occupants && m_parts.avatars)
        m_promos = std::make_unique<PromoShow>(*m_promoSite, *m_parts.occupants, *m_parts.avatars, m_app,
                                               m_parts.promoCompanions);
    m_nameBubble = std::make_unique<CNameBubble>(m_app);
    m_nameBubble->Create(this);
    ModifyStyle(0, win::WS_CLIPCHILDREN);
    m_site.WindowLayout().SetHost(this);
    return true;
}

void CChatWnd::CreateTabHost()
{
    auto* frame = dynamic_cast<CChatFrame*>(m_inner.GetPane(1, 0));
    if (!frame)
        return;
    m_tabSite = std::make_unique<ChatWndTabSite>(*this, m_site.TabHostSite());
    m_tabHost = std::make_unique<CChatTabHost>(*m_tabSite, m_site.PageMaker(), m_app, m_services.state);
    if (!m_tabHost->Create(frame)) {
        m_tabHost.reset();
        return;
    }
    // The host lays its row and pages out whenever the chat frame is sized.
    frame->SetContent(m_tabHost.get());
    m_tabHost->Layout();
}

win::BOOL CChatWnd::OnCreateClient(win::LPCREATESTRUCT /*lpcs*/, win::CCreateContext* pContext)
{
    if (!CreateTopBar() || !CreateStatusBar())
        return FALSE;
    // The bars take their heights in the frame's layout.
    win::CFrameWnd::RecalcLayout();
    win::CRect client;
    GetClientRect(&client);
    client.top += GetTopBarHeight();
    client.bottom -= GetStatusBarHeight();
    if (!CreatePanes(client))
        return FALSE;
    if (CSpyWnd* spy = GetSpyWnd()) {
        spy->SetLoadDisplay(this);
        // A promotion keeps its share of the view when the view changes size.
        spy->SetViewResized([this] { RepositionPromo(); });
    }
    return win::CFrameWnd::OnCreateClient(nullptr, pContext);
}

bool CChatWnd::CreatePanes(const win::CRect& client)
{
    const int width = client.Width();
    const int height = std::max(0, int(client.Height()));
    const int left = (2 * width) / 3;
    const int right = width - left;
    const int upper = (2 * height) / 3;
    const int lower = height - upper;

    if (!m_outer.CreateStatic(this, 1, 2, win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPSIBLINGS,
                              win::AFX_IDW_PANE_FIRST))
        return false;
    m_outer.SetColumnInfo(0, left, 0);
    m_outer.SetColumnInfo(1, right, 0);
    if (!m_inner.CreateStatic(&m_outer, 2, 1, win::WS_CHILD | win::WS_VISIBLE | win::WS_BORDER,
                              win::UINT(m_outer.IdFromRowCol(0, 0))))
        return false;
    m_inner.SetRowInfo(0, upper, 0);
    m_inner.SetRowInfo(1, lower, 0);
    if (!m_inner.CreateView(0, 0, new CSpyWnd(m_app, m_services.state), win::SIZE{left, upper}, nullptr) ||
        !m_inner.CreateView(1, 0, new CChatFrame(m_app), win::SIZE{left, lower}, nullptr) ||
        !m_outer.CreateView(0, 1, new CPplManager(m_app), win::SIZE{right, height}, nullptr))
        return false;
    // The people manager holds the application's palettes from its start.
    if (CPplManager* people = GetPeopleManager())
        people->CreatePalettes(m_site.EmoticonPath(), m_site.GestureFolder());
    return true;
}

bool CChatWnd::CreateTopBar()
{
    m_topBar = std::make_unique<CTabRowBar>(m_app);
    m_toolRow = std::make_unique<CDragTabRow>(m_app);
    if (!m_topBar->Create(this) || !m_toolRow->Create(this))
        return false;
    ReadToolBar();
    // The bar places the row; the frame's layout never sizes it.
    m_toolRow->rowStyle |= CTabRowBase::kNeverSizeToFrame;
    m_topBar->AddRow(m_toolRow.get());

    m_bannerRow = std::make_unique<CDragTabRow>(m_app);
    if (!m_bannerRow->Create(this))
        return false;
    m_bannerRow->InsertSpacer(kBannerSpacer);
    m_banner = std::make_unique<CBannerWnd>(m_app);
    if (m_banner->Create(m_bannerRow.get(), kBannerBitmap, m_site.GetAnimationFrames(), 0) == 1) {
        m_bannerRow->SetItemSize(CTabRowBase::kByCommand, int(kBannerSpacer),
                                 m_banner->frameWidth + m_site.GetAnimationRightSpace(),
                                 m_banner->frameHeight);
        m_banner->ShowWindow(win::SW_SHOW);
    }
    m_topBar->AddRow(m_bannerRow.get());
    m_topBar->SetRightAligned(m_bannerRow.get());
    return true;
}

void CChatWnd::ReadToolBar()
{
    ToolBarItem item;
    for (int index = 0; m_site.GetToolBarItem(0, index, item) && item.command != 0; ++index, item = {}) {
        const auto& p = item.pictures;
        m_toolRow->InsertTab(item.command, win::UINT(p[0]), win::UINT(p[1]), win::UINT(p[2]),
                             win::UINT(p[3]));
        switch (item.command) {
        case kCmdFavoritePlaces:
            m_toolRow->SetTabData(CTabRowBase::kByCommand, int(item.command), CToolButton::kCommandAtPress);
            m_favouritesButton = false;
            break;
        case kCmdEnterChatRoom:
        case kCmdLayoutMenu:
        case kCmdPlayGame:
            // These drop their menus under the button, so they fire at the press.
            m_toolRow->SetTabData(CTabRowBase::kByCommand, int(item.command), CToolButton::kCommandAtPress);
            m_specialButton = true;
            m_specialRow = 0;
            if (item.command == kCmdEnterChatRoom)
                m_roomButtonPictures = item.pictures;
            break;
        case kCmdGamesPage:
            m_specialButton = true;
            m_specialRow = 0;
            break;
        default:
            break;
        }
    }
}

bool CChatWnd::CreateStatusBar()
{
    m_statusBar = std::make_unique<CScrollStatusBar>(m_app);
    if (!m_statusBar->Create(this) || !m_statusBar->SetIndicators(kStatusPanes, 2))
        return false;
    m_levelMeter = std::make_unique<CLevelMeter>(m_statusBar.get(), m_app);
    return m_levelMeter->Create();
}
