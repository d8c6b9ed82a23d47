/*
 * Receives coded text records from the directory program and answers them through the site object.
 * OnCopyData stores a copy in m_waiting and posts its address to the window; OnRecordMessage finds
 * that copy, takes it off the list and passes it to Handle. Handle cleans the text and picks the
 * action by code. Links are tried as place links first and as action links second, and action
 * commands are started with m_pending at hand for those that must wait for a reply.
 */
#include "client/browser/links/DirectoryChannel.h"

#include "client/browser/links/DefaultPort.h"

#include "client/browser/links/CPlaceAddress.h"
#include "client/browser/links/CUrlCommand.h"
#include "client/browser/links/IDirectorySite.h"
#include "platform/shell/FormEncode.h"
#include "platform/base/StrCase.h"
#include "platform/user/core/WinUser.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool IsWhiteSpace(char c)
{
    // std::isspace is undefined for negative values, which a plain char above 127 can be, hence
    // the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view TrimLeadingWhiteSpace(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), win::ToLowerAscii);
    return out;
}

// The address in the form two names of one page share.
std::string PageKey(std::string_view original)
{
    // This string must outlive address, which is only a view into it.
    const std::string withoutPort = WithoutDefaultPort(original);
    std::string_view address = withoutPort;
    std::string key;
    const size_t schemeEnd = address.find("://");
    if (schemeEnd != std::string_view::npos) {
        key = Lower(address.substr(0, schemeEnd + 3));
        address.remove_prefix(schemeEnd + 3);
        const size_t hostEnd = std::min(address.find_first_of("/?#"), address.size());
        key += Lower(address.substr(0, hostEnd));
        address.remove_prefix(hostEnd);
    }
    if (address.ends_with('/'))
        address.remove_suffix(1);
    key += address;
    return key;
}

} // namespace

bool IsSamePage(std::string_view first, std::string_view second)
{
    return PageKey(first) == PageKey(second);
}

win::LRESULT DirectoryChannel::OnCopyData(win::HWND window, win::WPARAM sender,
                                          const win::COPYDATASTRUCT* record)
{
    // An empty record is accepted with or without a pointer, but a size without data is refused
    // before anything is copied.
    if (!record || (record->cbData && !record->lpData))
        return 0;
    auto copy = std::make_unique<Record>();
    copy->code = static_cast<uint32_t>(record->dwData);
    const char* bytes = static_cast<const char*>(record->lpData);
    // The sender's memory is valid only while WM_COPYDATA is being handled, and the record is read
    // later, so the bytes have to be copied here.
    copy->block.assign(bytes, bytes + record->cbData);
    Record* posted = copy.get();
    // The list owns the copy before its address is posted. If posting fails, the copy is still the
    // last entry, so pop_back frees the right one.
    m_waiting.push_back(std::move(copy));
    if (!win::PostMessage(window, kWmDirectoryRecord, sender, reinterpret_cast<win::LPARAM>(posted))) {
        m_waiting.pop_back();
        return 0;
    }
    return 1;
}

win::LRESULT DirectoryChannel::OnRecordMessage(win::WPARAM /*sender*/, win::LPARAM copy)
{
    // Only a copy this channel made is touched: the number is compared, never followed.
    const auto it =
        std::find_if(m_waiting.begin(), m_waiting.end(), [copy](const std::unique_ptr<Record>& r) {
            return reinterpret_cast<win::LPARAM>(r.get()) == copy;
        });
    if (it == m_waiting.end())
        return 1;
    // The record leaves the list before it is handled, so a second message with the same number
    // finds nothing and cannot run it twice. The local pointer keeps the block alive while Handle
    // reads it through a view.
    std::unique_ptr<Record> record = std::move(*it);
    m_waiting.erase(it);
    Handle(record->code, std::string_view(record->block.data(), record->block.size()));
    return 1;
}

void DirectoryChannel::Handle(uint32_t code, std::string_view block)
{
    // The text ends at its terminating zero, when the block holds one.
    const size_t zero = block.find('\0');
    if (zero != std::string_view::npos)
        block = block.substr(0, zero);
    // Leading white space would hide a link's scheme from the prefix tests and make equal pages
    // differ in ShowHome.
    const std::string text(TrimLeadingWhiteSpace(block));
    switch (code) {
    case kShowHome:
        ShowHome(text);
        break;
    case kLinkFollowed:
        LinkFollowed(text);
        break;
    case kShowAddress:
        m_site.SendToDirectory(kOpenAddress, text);
        break;
    case kFindMember:
        FindMember();
        break;
    case kCommandLine:
        RunCommandLine(text);
        break;
    // Unknown codes are dropped without an answer to the directory program.
    default:
        break;
    }
}

void DirectoryChannel::ShowHome(const std::string& text)
{
    const std::string home = m_site.GetDirectoryHome();
    if (IsSamePage(text, home)) {
        m_site.SendToDirectory(kHomeShown, std::string());
        return;
    }
    // The counter makes successive answers differ: the first ends in "?ref=0", the next in
    // "?ref=1". It does not move when the home page is already showing.
    m_site.SendToDirectory(kOpenAddress, home + "?ref=" + std::to_string(m_referenceCounter));
    ++m_referenceCounter;
}

void DirectoryChannel::LinkFollowed(const std::string& text)
{
    m_site.NoteVisitedAddress(text);
    // The context is kept in a local because its suffix is needed again for the action link, after
    // the place parser has received its own copy.
    const PlaceAddressContext context = m_site.GetPlaceAddressContext();
    CPlaceAddress place(context);
    if (place.ParsePlaceUrl(text)) {
        // The directory program is told that the link was handled before the command runs, so this
        // answer does not depend on how the command turns out.
        m_site.SendToDirectory(kHandled, text);
        m_site.RunUrlCommand(place.ToCommand(), 0);
        m_site.NotifyDirectory();
        return;
    }
    // A null result means the text is no usable action link either, and the directory program is
    // told that the link was not handled.
    if (std::unique_ptr<CUrlCommand> command =
            ParseActionLink(text, m_site.ActionPlace(), context.servers.kwoSuffix)) {
        m_site.SendToDirectory(kHandled, text);
        // The directory program shows the community's own pages: their actions are honoured.
        RunActionCommand(std::move(command), /*trusted=*/true, m_pending);
        return;
    }
    m_site.SendToDirectory(kNotHandled, text);
}

void DirectoryChannel::FindMember()
{
    // Form-encoded, so that no name can end its parameter or add another.
    m_site.SendToDirectory(kOpenAddress, m_site.GetMemberDirectoryAddress() +
                                             "?nickname=" + FormEncode(m_site.GetNickname()) +
                                             "&place=" + FormEncode(m_site.GetPlaceName()));
}

void DirectoryChannel::RunCommandLine(const std::string& text)
{
    CPlaceAddress place(m_site.GetPlaceAddressContext());
    place.ParseCommandLine(text);
    // The command is run whatever the parser found; a command line refused for its length yields
    // the command of a reset address. The second argument is 1 here and 0 for a followed link.
    m_site.RunUrlCommand(place.ToCommand(), 1);
}
