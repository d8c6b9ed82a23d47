/*
 * Carries URLs and window ids between the browser and one record per view, over DDE. Outgoing
 * calls open a conversation, make one request and store the answer in a record. Incoming requests
 * and pokes find their record by window id, progress id or protocol word, change it and post a
 * message to the view's window. Those messages carry no data, so the view reads the record when it
 * handles them. AttachView has to run before a slot can be used, and a record pointer held across
 * a request is tested with Holds before it is written through.
 */
#include "client/browser/external/CNetscapeDdeClient.h"

#include "client/browser/external/ExternalBrowserMessages.h"
#include "client/browser/external/INetscapeView.h"
#include "platform/base/StrCase.h"
#include "platform/user/core/WinUser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// What the browser is asked to do with an opened URL (its interface's flags).
constexpr uint32_t kOpenUrlFlags = 3;
// The answer to the browser's WWW_OpenURL: the window id as text, zero-filled.
constexpr uint32_t kOpenUrlAnswerSize = 255;
constexpr const char* kProtocolWords[] = {"ZX", "ZXS", "ZXM", "KWO"};

std::string Hex(uint32_t value)
{
    // The longest result, 0x and eight digits with the closing zero, takes 11 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", unsigned(value));
    return text;
}

// A field as the browser's interface quotes it.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        // ScanField undoes exactly this escaping, so a"b travels as "a\"b" and comes back
        // unchanged.
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

uint32_t LittleEndian32(const uint8_t* data)
{
    // Each byte is widened before its shift, since shifting a promoted int by 24 could reach the
    // sign bit. The bytes 78 56 34 12 give 0x12345678.
    return uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
}

struct Field
{
    std::string text;
    size_t next; // after the comma that ends it; npos when no comma follows
};

// Reads the field that starts at the given offset. The offset may equal the list's size, as after
// a trailing comma, and then gives an empty last field.
Field ScanField(std::string_view list, size_t at)
{
    Field field;
    const bool quoted = at < list.size() && list[at] == '"';
    if (quoted) {
        size_t i = at + 1;
        for (; i < list.size() && list[i] != '"'; ++i) {
            // A backslash makes the next character literal, so an escaped quote does not end the
            // field. A backslash at the very end has nothing to escape and is kept.
            if (list[i] == '\\' && i + 1 < list.size())
                ++i;
            field.text += list[i];
        }
        // Steps past the closing quote. Without one, i is already the list's size and the clamp
        // keeps the offset in range.
        at = std::min(i + 1, list.size());
    }
    // The search starts behind a quoted field, so its own commas are not taken for separators;
    // text between the closing quote and the comma is dropped.
    const size_t comma = list.find(',', at);
    if (!quoted)
        field.text = std::string(list.substr(at, comma == std::string_view::npos ? comma : comma - at));
    field.next = comma == std::string_view::npos ? comma : comma + 1;
    return field;
}

} // namespace

CNetscapeDdeClient::CNetscapeDdeClient() : ZxDdeClient(1) {}

CNetscapeDdeClient::~CNetscapeDdeClient() = default;

std::string CNetscapeDdeClient::ListField(std::string_view list, int n)
{
    size_t at = 0;
    // Fields have to be scanned in order, because only a scan tells a separator from a comma
    // inside quotes. In "a,b",,7 field 0 is a,b, field 1 is empty and field 2 is 7.
    for (int k = 0; k < n; ++k) {
        at = ScanField(list, at).next;
        if (at == std::string_view::npos)
            return {};
    }
    return ScanField(list, at).text;
}

int32_t CNetscapeDdeClient::ListNumber(std::string_view list, int n)
{
    const std::string field = ListField(list, n);
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
        negative = field[i++] == '-';
    // Unsigned arithmetic makes overflow wrap instead of being undefined. An id sent as 4294967295
    // becomes -1 here, and the callers' cast to uint32_t restores it. Reading stops at the first
    // non-digit, so 0x1F gives 0.
    uint32_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        value = value * 10 + uint32_t(field[i] - '0');
    return int32_t(negative ? 0u - value : value);
}

bool CNetscapeDdeClient::Request(const char* topic, const std::string& item, uint8_t** data, uint32_t* length)
{
    *data = nullptr;
    *length = 0;
    int32_t id = 0;
    if (!connect(kNetscapeService, topic, &id))
        return false;
    // The conversation is closed whether or not the request succeeded. Callers free the answer in
    // both cases, which works because data starts as null.
    bool ok = request(item.c_str(), data, length, id) != 0;
    disconnect(id);
    return ok;
}

void CNetscapeDdeClient::RegisterUrlEcho()
{
    start(nullptr, kNetscapeClientService);
    // Set even when the start failed: every operation then answers 0 until the last detach.
    m_registered = true;
    int32_t id = 0;
    if (!connect(kNetscapeService, "WWW_RegisterURLEcho", &id))
        return;
    // The poked size includes the terminating zero, seven bytes in all.
    static const char kNull[] = "<null>";
    poke(kNetscapeClientService, kNull, sizeof kNull, id);
    disconnect(id);
}

void CNetscapeDdeClient::RegisterProtocol(const std::string& text)
{
    uint8_t* data = nullptr;
    uint32_t length = 0;
    // The answer itself is not used, but it still has to be freed.
    Request("WWW_RegisterProtocol", text, &data, &length);
    delete[] data;
}

int CNetscapeDdeClient::AttachView(INetscapeView* view)
{
    if (!m_registered)
        RegisterUrlEcho();
    // Registration comes before a slot is taken and is done once for all views; DetachView clears
    // both flags when the last record goes, so the next attach registers again. The items read
    // Razerer Chat,ZX and so on.
    if (!m_protocols) {
        for (const char* word : kProtocolWords)
            RegisterProtocol(std::string(kNetscapeClientService) + "," + word);
        m_protocols = true;
    }
    // The lowest free slot is reused, so an index is valid only until its DetachView and may later
    // belong to another view.
    for (int i = 0; i < kNetscapeSlots; ++i) {
        if (!m_records[size_t(i)]) {
            m_records[size_t(i)] = std::make_unique<CNetscapeWindowRecord>();
            m_records[size_t(i)]->view = view;
            return i;
        }
    }
    return -1;
}

void CNetscapeDdeClient::DetachView(int index)
{
    if (index < 0 || index >= kNetscapeSlots)
        return;
    m_records[size_t(index)].reset();
    for (const auto& record : m_records)
        if (record)
            return;
    stop();
    m_registered = false;
    m_protocols = false;
}

CNetscapeWindowRecord* CNetscapeDdeClient::Record(int index)
{
    return index >= 0 && index < kNetscapeSlots ? m_records[size_t(index)].get() : nullptr;
}

void CNetscapeDdeClient::OpenUrl(const std::string& url, int index)
{
    CNetscapeWindowRecord* record = Record(index);
    if (!record)
        return;
    // Stored before the request, so the record shows the requested address even when the browser
    // gives no answer.
    record->url = url;
    // The window id of the previous answer goes along as the third field. For the URL u and id
    // 0x12 the item is "u",,0x12,0x3,,,Razerer Chat.
    std::string item = Quoted(url) + ",," + Hex(record->windowId) + "," + Hex(kOpenUrlFlags) + ",,," +
                       kNetscapeClientService;
    uint8_t* data = nullptr;
    uint32_t length = 0;
    // The record may have gone while the request waited (its view closed in a nested loop).
    if (Request("WWW_OpenURL", item, &data, &length) && length >= 4 && Holds(record))
        record->windowId = LittleEndian32(data);
    delete[] data;
}

int CNetscapeDdeClient::GetWindowInfo(CNetscapeWindowRecord* record)
{
    if (!record)
        return 0;
    uint8_t* data = nullptr;
    uint32_t length = 0;
    // Holds is asked last, after the wait, and a record that has gone is not touched; the answer
    // is freed on this path too.
    if (!Request("WWW_GetWindowInfo", Hex(record->windowId), &data, &length) || !data || !Holds(record)) {
        delete[] data;
        return 0;
    }
    std::string text(reinterpret_cast<const char*>(data), length);
    delete[] data;
    text.resize(std::strlen(text.c_str())); // up to its terminating zero
    record->url = ListField(text, 0);
    std::string title = ListField(text, 1);
    // Keeps only the bracketed part of a title: Browser - [Home] becomes Home. The clamp covers a
    // title such as a]b[c, where cutting up to the bracket leaves c with no closing bracket to
    // find.
    if (title.find(']') != std::string::npos) {
        size_t open = title.find('[');
        if (open != std::string::npos)
            title.erase(0, open + 1);
        title.erase(std::min(title.find(']'), title.size()));
    }
    record->title = title;
    return 1;
}

bool CNetscapeDdeClient::Holds(const CNetscapeWindowRecord* record) const
{
    for (const auto& held : m_records)
        if (held.get() == record)
            return true;
    return false;
}

CNetscapeWindowRecord* CNetscapeDdeClient::FindRecord(uint32_t windowId, uint32_t progressId)
{
    // Zero means that no window id is known yet; without this test it would match the records that
    // still have none.
    if (windowId == 0)
        return nullptr;
    for (const auto& record : m_records)
        if (record && (record->windowId == windowId || (progressId != 0 && record->progressId == progressId)))
            return record.get();
    return nullptr;
}

CNetscapeWindowRecord* CNetscapeDdeClient::FindRecord(const std::string& protocolWord)
{
    // The comparison is exact, including case, and the lowest matching slot wins.
    for (const auto& record : m_records)
        if (record && record->view && record->view->NetscapeProtocolWord() == protocolWord)
            return record.get();
    return nullptr;
}

CNetscapeWindowRecord* CNetscapeDdeClient::FindRecordByProgress(uint32_t progressId)
{
    if (progressId == 0)
        return nullptr;
    for (const auto& record : m_records)
        if (record && record->progressId == progressId)
            return record.get();
    return nullptr;
}

void CNetscapeDdeClient::Post(const CNetscapeWindowRecord& record, win::UINT message)
{
    if (record.view)
        win::PostMessage(record.view->NetscapeViewWindow(), message, 0, 0);
}

void CNetscapeDdeClient::onRequest(const char* topic, const char* item, uint8_t** data, uint32_t* length)
{
    const std::string_view text = item ? item : "";
    if (std::strcmp(topic, "WWW_OpenURL") == 0) {
        // The number is read as decimal, while the answer gives the same id back in hexadecimal.
        const uint32_t windowId = uint32_t(ListNumber(text, 2));
        const std::string url = ListField(text, 0);
        const size_t scheme = url.find("://");
        const std::string protocol = scheme == std::string::npos ? std::string() : url.substr(0, scheme);
        *data = new uint8_t[kOpenUrlAnswerSize]();
        const std::string answer = Hex(windowId);
        std::memcpy(*data, answer.c_str(), answer.size() + 1);
        *length = kOpenUrlAnswerSize;
        if (CNetscapeWindowRecord* record = FindRecord(protocol)) {
            // The old address has to be saved before it is overwritten: the view later judges the
            // link by the page it came from.
            record->linkOrigin = record->url;
            record->url = url;
            Post(*record, kNetscapeProtocolUrl);
        }
    } else if (std::strcmp(topic, "WWW_BeginProgress") == 0) {
        // Zero stands for no progress in the record searches, so the counter skips it when it
        // wraps from 0xFFFFFFFF and goes on with 1.
        if (++m_lastProgressId == 0)
            ++m_lastProgressId;
        *data = new uint8_t[4];
        // Lowest byte first, the order LittleEndian32 reads: id 0x01020304 is sent as 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            (*data)[i] = uint8_t(m_lastProgressId >> (8 * i));
        *length = 4;
        if (CNetscapeWindowRecord* record = FindRecord(uint32_t(ListNumber(text, 0)), 0)) {
            record->progressId = m_lastProgressId;
            // With the address emptied, an echo of the same URL counts as a change in OnUrlEcho,
            // so reloading a page still refreshes the view.
            record->url.clear();
            Post(*record, kNetscapeProgressBegin);
        }
    } else if (std::strcmp(topic, "WWW_MakingProgress") == 0) {
        *data = new uint8_t[2]();
        *length = 2;
    }
}

void CNetscapeDdeClient::onPoke(const char* topic, const char* item, const uint8_t*, uint32_t)
{
    const std::string text = item ? item : "";
    if (std::strcmp(topic, "WWW_URLEcho") == 0) {
        OnUrlEcho(text);
    } else if (std::strcmp(topic, "WWW_EndProgress") == 0) {
        // The embedded document's content changed: the page named by this progress is loaded.
        if (CNetscapeWindowRecord* record = FindRecordByProgress(uint32_t(ListNumber(text, 0))))
            Post(*record, kNetscapeContentChanged);
    }
}

void CNetscapeDdeClient::OnUrlEcho(const std::string& item)
{
    if (item.empty() || win::EqualsNoCase(item, "<null>"))
        return;
    CNetscapeWindowRecord* record = FindRecord(uint32_t(ListNumber(item, 2)), 0);
    const std::string url = ListField(item, 0);
    if (!record || url.empty())
        return;
    const std::string type = ListField(item, 1);
    // An echo of another type, such as an image, is only shown as status text and leaves the
    // record's page alone.
    if (!win::EqualsNoCase(type, "internal/parser") && !win::EqualsNoCase(type, "text/html")) {
        if (record->view)
            record->view->NetscapeStatusText(url);
        return;
    }
    // A repeated echo of the current page ends here, before it costs another request to the
    // browser.
    if (url == record->url)
        return;
    Post(*record, kNetscapeProgressBegin);
    GetWindowInfo(record);
    // GetWindowInfo waits for the browser, and the view may have detached meanwhile, so the record
    // is checked before it is used again.
    if (Holds(record))
        Post(*record, kNetscapeRecordRefreshed);
}
