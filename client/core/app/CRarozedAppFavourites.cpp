// The favourites menu: the community's favourites file, downloaded from its own web server after
// each sign-on on a worker and taken back on the window thread, and the two default entries that
// stand in when it gives no links.

#include "client/core/app/CRarozedApp.h"

#include "client/core/commands/AddressPolicy.h"
#include "client/core/commands/FavouriteCommands.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/place/ChatWindowMessages.h"
#include "client/core/programs/IFavouritesDownload.h"
#include "client/core/settings/IEditionSource.h"
#include "client/core/settings/Utf8Cut.h"
#include "platform/base/StrCase.h"
#include "platform/base/Trace.h"
#include "platform/profile/Profile.h"
#include "platform/shell/HttpAddress.h"
#include "platform/shell/Shell.h"
#include "platform/user/wm/WinUserWm.h"

#include <cstring>
#include <optional>

namespace {

constexpr int32_t kFavouritesProgramVersion = 180;
constexpr win::DWORD kSectionNamesBytes = 4096;
constexpr win::DWORD kValueBytes = 512;
constexpr size_t kEntryTextBytes = 254;
constexpr size_t kEntryUrlBytes = 511;
constexpr char kMissingValue[] = "ERROR";
constexpr char kBulletMark[] = "EXBULLET";
// A community switches its favourites off with an address that begins so.
constexpr std::string_view kFavouritesOff = "http://no";
// Edition strings that give the default entries' addresses ("http://" + the community's host).
constexpr unsigned kHomeSiteEditionString = 2;
constexpr unsigned kMemberDirectoryEditionString = 3;

// The pop-up of the menu bar whose first item opens a favourite, searched from the last to the
// first. Any of "OPEN_0".."OPEN_10" marks it: a file that begins with a bullet leaves entry 0
// without an item, and the menu must still be found at the next sign-on.
win::HMENU FindFavouritesMenu(win::HWND chatWindow)
{
    win::HMENU bar = chatWindow ? win::GetMenu(chatWindow) : nullptr;
    if (!bar)
        return nullptr;
    for (int i = win::GetMenuItemCount(bar); i-- > 0;) {
        win::HMENU popup = win::GetSubMenu(bar, i);
        win::UINT first = popup ? win::GetMenuItemID(popup, 0) : 0;
        if (IsFavouriteCommand(first))
            return popup;
    }
    return nullptr;
}

void DeleteAllItems(win::HMENU menu)
{
    for (int i = win::GetMenuItemCount(menu); i-- > 0;)
        win::DeleteMenu(menu, static_cast<win::UINT>(i), win::MF_BYPOSITION);
}

// The value of key in section, or "ERROR" when it is missing.
std::string ReadFavouritesValue(const char* section, const char* key, const std::string& file)
{
    char value[kValueBytes] = {};
    win::GetPrivateProfileString(section, key, kMissingValue, value, kValueBytes, file.c_str());
    return value;
}

// An address without its own http or https scheme is taken as an http address.
std::string FavouritesDownloadAddress(const std::string& url)
{
    if (win::strnicmp(url.c_str(), "http://", 7) == 0 || win::strnicmp(url.c_str(), "https://", 8) == 0)
        return url;
    return "http://" + url;
}

} // namespace

void CRarozedApp::ClearFavourites()
{
    for (FavouriteEntry& entry : m_favourites) {
        entry.text.clear();
        entry.url.clear();
    }
}

int CRarozedApp::CountBulletEntries() const
{
    int count = 0;
    for (const FavouriteEntry& entry : m_favourites)
        count += entry.url.find(kBulletMark) != std::string::npos;
    return count;
}

std::vector<CRarozedApp::FavouriteEntry> CRarozedApp::GetBulletEntries() const
{
    std::vector<FavouriteEntry> marked;
    for (const FavouriteEntry& entry : m_favourites)
        if (entry.url.find(kBulletMark) != std::string::npos)
            marked.push_back(entry);
    return marked;
}

int CRarozedApp::CountLinkEntries() const
{
    int count = 0;
    for (const FavouriteEntry& entry : m_favourites)
        count += !entry.url.empty() && entry.url.find(kBulletMark) == std::string::npos;
    return count;
}

bool CRarozedApp::LoadFavourites()
{
    m_programVersion = kFavouritesProgramVersion;
    ClearFavourites();
    // Whatever an earlier download brings from now on is stale.
    ++m_favouritesTicket;
    const std::string& url = m_signOn.favouritesUrl;
    if (url.empty() || url.starts_with(kFavouritesOff))
        return false;
    const std::string address = FavouritesDownloadAddress(url);
    // Favourites are taken only from the community's own web server.
    if (!win::IsSameHttpServer(address, m_signOn.authenticationUrl)) {
        win::trace::Write("Favourites not loaded: \"" + address + "\" is not on the server of \"" +
                          m_signOn.authenticationUrl + "\"");
        return false;
    }
    IFavouritesDownload* download = m_neighbours.favourites;
    if (!download)
        return false;
    // Sign-on goes on meanwhile; the file comes back to the chat window (OnFavouritesDownloaded).
    download->Start(address, ChatView().GetChatWindow(), kWmFavouritesDownloaded, m_favouritesTicket);
    return true;
}

void CRarozedApp::OnFavouritesDownloaded(uint32_t ticket)
{
    IFavouritesDownload* download = m_neighbours.favourites;
    std::optional<win::HttpTransferResult> result = download ? download->Take(ticket) : std::nullopt;
    // A download of an earlier sign-on, or one that ends after the session, is dropped.
    if (!result || ticket != m_favouritesTicket || !m_place) {
        win::trace::Write("Favourites of an earlier sign-on dropped");
        return;
    }
    if (!FillFavourites(*result))
        ResetFavouritesMenu();
}

bool CRarozedApp::FillFavourites(const win::HttpTransferResult& download)
{
    const std::string address = FavouritesDownloadAddress(m_signOn.favouritesUrl);
    if (download.outcome != win::HttpOutcome::Done) {
        win::trace::Write("Favourites not loaded from \"" + address + "\": " + download.error);
        return false;
    }
    win::HWND chatWindow = ChatView().GetChatWindow();
    const std::string& file = download.answer.Path();
    char names[kSectionNamesBytes] = {};
    win::GetPrivateProfileSectionNames(names, kSectionNamesBytes, file.c_str());
    if (!names[0]) {
        win::trace::Write("Favourites file of \"" + address + "\" holds no entries");
        return false;
    }
    win::HMENU menu = FindFavouritesMenu(chatWindow);
    if (!menu) {
        win::trace::Write("Favourites not loaded: the chat window has no favourites menu");
        return false;
    }
    DeleteAllItems(menu);

    size_t n = 0;
    for (const char* section = names; *section && n < m_favourites.size(); section += std::strlen(section) + 1) {
        const std::string bullet = ReadFavouritesValue(section, "bul", file);
        const std::string link = ReadFavouritesValue(section, "url", file);
        // "version" only tells the file's version: such a section adds no entry.
        const std::string text(CutUtf8(section, kEntryTextBytes));
        if (link != kMissingValue) {
            m_favourites[n] = {text, link};
            if (n < kFavouriteMenuItems)
                win::AppendMenu(menu, win::MF_STRING, kCmdOpenFirstFavourite + n, text.c_str());
            ++n;
        } else if (bullet != kMissingValue) {
            // The mark must survive the length limit, or the heading would turn into a link.
            m_favourites[n] = {text, std::string(CutUtf8(bullet, kEntryUrlBytes - std::strlen(kBulletMark))) +
                                         kBulletMark};
            ++n;
        }
    }
    if (CountLinkEntries() == 0) {
        win::AppendMenu(menu, win::MF_STRING, kCmdOpenFirstFavourite, "TEMP_ITEM");
        ResetFavouritesMenu();
    } else {
        ChatView().HideBroadcast();
    }
    return true;
}

void CRarozedApp::ResetFavouritesMenu()
{
    win::HMENU menu = FindFavouritesMenu(ChatView().GetChatWindow());
    if (!menu)
        return;
    DeleteAllItems(menu);
    ClearFavourites();
    IEditionSource* edition = m_settings.GetEditionSource();
    const struct
    {
        const char* text;
        unsigned editionString;
    } defaults[] = {{"VOzeda", kHomeSiteEditionString}, {"Member Directory", kMemberDirectoryEditionString}};
    for (size_t i = 0; i < std::size(defaults); ++i) {
        win::AppendMenu(menu, win::MF_STRING, kCmdOpenFirstFavourite + i, defaults[i].text);
        m_favourites[i] = {defaults[i].text, edition ? edition->GetEditionString(defaults[i].editionString) : ""};
    }
    ChatView().HideBroadcast();
}

void CRarozedApp::OnOpenFavourite(int index)
{
    if (index < 0 || index >= static_cast<int>(kFavouriteMenuItems))
        return;
    OpenUrlExternal(m_favourites[size_t(index)].url);
}
