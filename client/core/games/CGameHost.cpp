/*
 * Hosts one game control as an automation object and carries calls both ways. Create loads the
 * control, connects the event sink and looks up its method ids; until then, and after Release,
 * m_dispatch is null and outgoing calls do nothing. Calls to the control pack their arguments in
 * DispatchArgs and leave through Invoke, while the On... methods take the control's own calls to
 * the owner, the place or the application. For a new table, ChooseAndStart creates the control,
 * then StartGameFromDetails reads its details, shows them for editing and writes them into the
 * group info.
 */
#include "client/core/games/CGameHost.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/games/CGameDetailsDlg.h"
#include "client/core/games/CGameListDlg.h"
#include "client/core/games/CGameSinks.h"
#include "client/core/games/GameRegistry.h"
#include "client/core/games/IGameHostOwner.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/place/CPlace.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxConnector.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxMember.h"
#include "picture/CGifCodec.h"
#include "platform/framework/CWinApp.h"
#include "resources/ZxStringIds.h"

#include <cstring>
#include <vector>

using namespace win;

namespace {

// An identifier that is no game of this machine (a table attribute names it) is never loaded.
constexpr char kGameNotInstalledText[] = "The game of this table is not installed on this computer.";

// QueryService answers.
constexpr SHORT kServiceFound = 0;
constexpr SHORT kServiceNotFound = 703;
constexpr SHORT kServiceNothingAsked = 1;

// The method names in the order of the host's id cache.
constexpr const char* kHostMethodNames[] = {"StartGame",  "EndGame",     "JoinGroup",       "Send",
                                            "LeaveGroup", "EnumMembers", "SendFromService", "GetGameDetails"};

// Arguments of one dispatch call, given in declaration order; the BSTRs made for them are freed
// with the list, after the call.
class DispatchArgs
{
public:
    DispatchArgs() = default;
    // A copy would free the same BSTRs a second time.
    DispatchArgs(const DispatchArgs&) = delete;
    DispatchArgs& operator=(const DispatchArgs&) = delete;
    ~DispatchArgs()
    {
        for (BSTR made : m_made)
            SysFreeString(made);
        FreeRefs();
    }

    DispatchArgs& Long(LONG value)
    {
        VARIANT& v = Add(VT_I4);
        v.lVal = value;
        return *this;
    }
    DispatchArgs& Short(SHORT value)
    {
        VARIANT& v = Add(VT_I2);
        v.iVal = value;
        return *this;
    }
    // A text as the dispatch layer carries it: its bytes widened one to one.
    DispatchArgs& Text(const std::string& text)
    {
        VARIANT& v = Add(VT_BSTR);
        v.bstrVal = Make(BstrFromBytes(text));
        return *this;
    }
    // An in/out BSTR the caller made; whatever is in it after the call is freed with the list.
    DispatchArgs& BstrRef(BSTR* bstr)
    {
        VARIANT& v = Add(VT_BSTR | VT_BYREF);
        v.pbstrVal = bstr;
        // The address is kept, not the text, so the caller's variable must outlive the list;
        // callers declare it before the list for this reason.
        m_refs.push_back(bstr);
        return *this;
    }
    DispatchArgs& ShortRef(SHORT* value)
    {
        VARIANT& v = Add(VT_I2 | VT_BYREF);
        v.piVal = value;
        return *this;
    }

    // DISPPARAMS order: the last argument first.
    std::vector<VARIANTARG> Reversed() const { return {m_args.rbegin(), m_args.rend()}; }
    // Frees the in/out BSTRs now (their values have been read).
    void FreeRefs()
    {
        // Frees what the variables hold now, which may be another BSTR than the one passed in if
        // the control replaced it. Emptying m_refs afterwards makes a later run, such as the
        // destructor's, do nothing.
        for (BSTR* ref : m_refs) {
            SysFreeString(*ref);
            *ref = nullptr;
        }
        m_refs.clear();
    }

private:
    VARIANT& Add(VARTYPE vt)
    {
        VARIANT v{};
        v.vt = vt;
        m_args.push_back(v);
        // The reference holds only until the next Add, which may move the vector's storage, so
        // each caller fills in the value at once.
        return m_args.back();
    }
    BSTR Make(BSTR made)
    {
        m_made.push_back(made);
        return made;
    }

    // The variants are plain values that free nothing themselves. Ownership lies in m_made and
    // m_refs, so the shallow copies from Reversed are valid only while this list lives.
    std::vector<VARIANTARG> m_args;
    std::vector<BSTR> m_made;
    std::vector<BSTR*> m_refs;
};

// A text with its terminating zero, as the host converts its own texts for the control.
BSTR TextWithZero(const std::string& text)
{
    // The extra one takes in the zero that c_str() ends with: "ab" is passed on as 3 bytes.
    return BstrFromBytes(text.c_str(), UINT(text.size() + 1));
}

// A text the control wrote: its bytes up to the first zero.
std::string TextOf(BSTR bstr)
{
    std::string bytes = BstrToBytes(bstr);
    // Undoes TextWithZero: the 3 bytes of "ab" and its zero become "ab" again. A text without a
    // zero keeps its full length.
    bytes.resize(std::strlen(bytes.c_str()));
    return bytes;
}

ZxAttribute TextAttribute(uint16_t key, const std::string& text)
{
    ZxAttribute attribute;
    attribute.kind = ZxAttribute::Text;
    attribute.key = key;
    attribute.text = text;
    return attribute;
}

} // namespace

CGameHost::CGameHost(IGameHostOwner& owner) : m_owner(owner)
{
    ResetDispIds();
}

CGameHost::~CGameHost()
{
    Release();
}

bool CGameHost::Create(const CLSID& clsid)
{
    // A host holds one control at a time, so an earlier one is disconnected and let go before the
    // new one is looked at.
    Release();
    // Checked before CoCreateInstance, because creating an in-process object loads its code into
    // the client.
    if (!IsGameRegistered(GuidToString(clsid)))
        return false;
    // Host code that the control's calls reach takes its resources from the module current now.
    m_resources = GetCurrentResourceModule();
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&m_dispatch)))) {
        m_dispatch = nullptr;
        return false;
    }
    IConnectionPointContainer* container = nullptr;
    bool advised = false;
    if (SUCCEEDED(m_dispatch->QueryInterface(IID_IConnectionPointContainer,
                                             reinterpret_cast<void**>(&container)))) {
        if (FAILED(container->FindConnectionPoint(IID_IGameEventSink, &m_connectionPoint)))
            m_connectionPoint = nullptr;
        container->Release();
    }
    if (m_connectionPoint) {
        // The control keeps the event sink it got from the source; the source itself goes.
        auto* source = new CGameSinkSource(*this);
        // This reference keeps the source alive during Advise. It is dropped afterwards whether or
        // not Advise succeeded.
        source->AddRef();
        advised = SUCCEEDED(m_connectionPoint->Advise(source, &m_cookie));
        source->Release();
        if (!advised)
            m_cookie = 0;
    }
    // A missing container, a missing connection point and a refused Advise all end here. A control
    // that cannot report its events is not kept, and Release drops whatever was obtained so far.
    if (!advised) {
        Release();
        return false;
    }
    BindDispIds();
    return true;
}

bool CGameHost::CreateFromClsidText(const std::string& text)
{
    CLSID clsid;
    if (FAILED(CLSIDFromString(text.c_str(), &clsid)))
        return false;
    if (!IsGameRegistered(text)) {
        if (CRarozedApp* app = CRarozedApp::Current())
            app->PostMessageText(1, kGameNotInstalledText);
        return false;
    }
    // Kept because StartGameFromDetails stores it in the group info as attribute 1, which names
    // the table's game.
    m_details.ClsidText = text;
    return Create(clsid);
}

void CGameHost::Release()
{
    // Without a control there is nothing to undo, so the destructor, Create and the details dialog
    // can each call this without checking first.
    if (!m_dispatch)
        return;
    if (m_connectionPoint) {
        // A cookie of 0 means that no connection was made. Unadvise comes before the connection
        // point is released, as it is called through that pointer.
        if (m_cookie) {
            m_connectionPoint->Unadvise(m_cookie);
            m_cookie = 0;
        }
        m_connectionPoint->Release();
        m_connectionPoint = nullptr;
    }
    // Cleared first: the control's last release may call back into the host.
    IDispatch* dispatch = m_dispatch;
    m_dispatch = nullptr;
    dispatch->Release();
    ResetDispIds();
}

void CGameHost::ResetDispIds()
{
    // DISPID_UNKNOWN is the mark by which Invoke leaves a method out, so ids of a former control
    // cannot be used on the next one.
    m_dispIds.fill(DISPID_UNKNOWN);
}

void CGameHost::BindDispIds()
{
    for (int method = 0; method < kMethodCount; ++method) {
        // The pair of pointers widens each character to 16 bits, which is enough as the names are
        // plain ASCII.
        std::u16string name(kHostMethodNames[method],
                            kHostMethodNames[method] + std::strlen(kHostMethodNames[method]));
        LPOLESTR names[] = {name.data()};
        DISPID id = DISPID_UNKNOWN;
        // A control need not have all the methods: one it does not know keeps the unknown mark,
        // and calls to it are skipped while the others still work.
        if (FAILED(m_dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id)))
            id = DISPID_UNKNOWN;
        m_dispIds[method] = id;
    }
}

// Expects the arguments already in reversed order. The call's HRESULT, result and exception
// details are dropped, so callers learn something only through by-reference arguments, and a
// failed call looks the same as a skipped one.
void CGameHost::Invoke(Method method, std::vector<VARIANTARG> args)
{
    if (!m_dispatch || m_dispIds[method] == DISPID_UNKNOWN)
        return;
    // The control may release itself (through the sink) before the call returns.
    IDispatch* dispatch = m_dispatch;
    // The extra reference keeps the object alive until Invoke returns, even if Release has set
    // m_dispatch to null meanwhile. That is why the local pointer is used from here on.
    dispatch->AddRef();
    DISPPARAMS params{args.data(), nullptr, UINT(args.size()), 0};
    dispatch->Invoke(m_dispIds[method], IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                     nullptr, nullptr);
    dispatch->Release();
}

void CGameHost::StartGame(uint32_t id, const std::string& name, uint32_t groupId,
                          const std::string& groupName, uint32_t leaderId, int16_t capacity, uint32_t seat)
{
    if (!m_dispatch)
        return;
    DispatchArgs args;
    // Ids travel as signed 32-bit numbers with the same bits, so 4294967295 arrives as -1 and the
    // control has to treat them as unsigned.
    args.Long(LONG(id))
        .Text(name)
        .Long(LONG(groupId))
        .Text(groupName)
        .Long(LONG(leaderId))
        .Short(capacity)
        .Long(LONG(seat));
    Invoke(kStartGame, args.Reversed());
}

void CGameHost::EndGame()
{
    // Needs no check of its own, since no arguments are built and Invoke returns when there is no
    // control.
    Invoke(kEndGame, {});
}

void CGameHost::JoinGroup(uint32_t id, const std::string& name, int32_t x, int32_t y, uint32_t groupId,
                          const std::string& groupName)
{
    if (!m_dispatch)
        return;
    DispatchArgs args;
    args.Long(LONG(id)).Text(name).Long(x).Long(y).Long(LONG(groupId)).Text(groupName);
    Invoke(kJoinGroup, args.Reversed());
}

void CGameHost::LeaveGroup(uint32_t id, const std::string& name, uint32_t groupId,
                           const std::string& groupName)
{
    if (!m_dispatch)
        return;
    DispatchArgs args;
    args.Long(LONG(id)).Text(name).Long(LONG(groupId)).Text(groupName);
    Invoke(kLeaveGroup, args.Reversed());
}

void CGameHost::Send(uint32_t id, const std::string& name, int16_t type, uint32_t toId, int16_t sendType,
                     const std::string& message, const std::string& data)
{
    if (!m_dispatch)
        return;
    // Freed by the argument list when it goes out of scope. What the control writes into it is not
    // read back.
    BSTR bytes = BstrFromBytes(data);
    DispatchArgs args;
    args.Long(LONG(id)).Text(name).Short(type).Long(LONG(toId)).Short(sendType).Text(message).BstrRef(&bytes);
    Invoke(kSend, args.Reversed());
}

void CGameHost::EnumMembers(int32_t current, int16_t level, uint32_t id, const std::string& name,
                            int16_t type, int32_t x, int32_t y)
{
    if (!m_dispatch)
        return;
    DispatchArgs args;
    args.Long(current).Short(level).Long(LONG(id)).Text(name).Short(type).Long(x).Long(y);
    Invoke(kEnumMembers, args.Reversed());
}

void CGameHost::SendFromService(uint32_t value, uint32_t serviceId, uint16_t kind, const std::string& text,
                                const TmblBuffer& data, const ZxServiceRecord& service)
{
    if (!m_dispatch)
        return;
    // Taken by its length, so zero bytes inside the block do not end it.
    BSTR bytes = BstrFromBytes(reinterpret_cast<const char*>(data.data()), data.length());
    DispatchArgs args;
    // The control's order differs from this method's: the service's number comes second and the
    // value goes last.
    args.Long(LONG(serviceId))
        .Short(SHORT(service.number))
        .Long(LONG(kind))
        .Text(text)
        .BstrRef(&bytes)
        .Long(LONG(value));
    Invoke(kSendFromService, args.Reversed());
}

// Sends the present details as in/out arguments and takes back what the control left in them. If
// it has no GetGameDetails, the call is skipped and the name, info, seat list, seat flags and
// limits come back as they were.
void CGameHost::ReadGameDetails()
{
    if (!m_dispatch)
        return;
    BSTR name = TextWithZero(m_details.Name);
    BSTR info = TextWithZero(m_details.Info);
    BSTR seatList = TextWithZero(m_details.SeatList);
    BSTR canChangeSeat = TextWithZero(m_details.CanChangeSeat);
    BSTR canSelectSeat = TextWithZero(m_details.CanSelectSeat);
    SHORT minParticipants = m_details.MinParticipants;
    SHORT maxParticipants = m_details.MaxParticipants;
    BSTR avatar = TextWithZero("");
    DispatchArgs args;
    args.BstrRef(&name)
        .BstrRef(&info)
        .BstrRef(&seatList)
        .BstrRef(&canChangeSeat)
        .BstrRef(&canSelectSeat)
        .ShortRef(&minParticipants)
        .ShortRef(&maxParticipants)
        .BstrRef(&avatar);
    Invoke(kGetGameDetails, args.Reversed());
    // The results are read while the list still exists, because its destructor frees these BSTRs.
    m_details.Name = TextOf(name);
    m_details.Info = TextOf(info);
    m_details.SeatList = TextOf(seatList);
    m_details.CanChangeSeat = TextOf(canChangeSeat);
    m_details.CanSelectSeat = TextOf(canSelectSeat);
    m_details.MinParticipants = minParticipants;
    m_details.MaxParticipants = maxParticipants;
    // Picture bytes may contain zeros, so they are not cut at the first one as the texts above
    // are.
    m_details.Avatar = BstrToBytes(avatar);
}

// True means that the control was created, not that a game runs: StartGame is not called here.
bool CGameHost::ChooseAndStart()
{
    CGameListDlg list;
    if (list.DoModal() != IDOK)
        return false;
    // OK with no identifier leads to the games page instead of a game, and the caller gets false
    // as after a cancel.
    if (list.m_clsidText.empty()) {
        if (CRarozedApp* app = CRarozedApp::Current())
            app->OpenUrlExternal(app->m_signOn.gamesPageUrl);
        return false;
    }
    return CreateFromClsidText(list.m_clsidText);
}

bool CGameHost::StartGameFromDetails(ZxGroupInfo& info)
{
    CRarozedApp* app = CRarozedApp::Current();
    if (!app)
        return false;
    // Must come before the name is built and the dialog opens, as both use the control's own name
    // and limits.
    ReadGameDetails();
    const std::string owner = app->ShowsNames() ? app->GetLocalMemberName() : app->GetLocalElementName();
    // The owner's name and the possessive text go in front, so the default "ZxGame" ends up as the
    // last part of the group name.
    m_details.Name = owner + CRarozedApp::LoadString(kStrPossessive) + m_details.Name;

    CGameDetailsDlg dialog(*this, m_details);
    app->SetModalState(1);
    const INT_PTR result = dialog.DoModal();
    app->SetModalState(0);
    // By now the dialog's cancel path has ended the game and released the control, and info has
    // not been touched.
    if (result != IDOK)
        return false;

    info.setName(m_details.Name);
    // The number chosen in the dialog, which OnOK kept within the game's limits, not the game's
    // maximum.
    info.setSeatCount(uint16_t(dialog.m_participants));
    info.setGroupFlags(kZxDissolveWhenEmpty | kZxDissolveWhenOwnerLeaves);
    // Stays 0 by 0 without a picture, and attributes 5 and 6 are then both "2".
    SIZE size{0, 0};
    if (!m_details.Avatar.empty()) {
        CGifCodec codec;
        size = codec.GetImageSize(
            std::span(reinterpret_cast<const BYTE*>(m_details.Avatar.data()), m_details.Avatar.size()));
        TmblBuffer* picture = app->Elements().CreatePictureAttr();
        picture->assign(uint32_t(m_details.Avatar.size()), m_details.Avatar.data());
        info.setPicture(picture);
    }
    info.storeAttribute(TextAttribute(1, m_details.ClsidText));
    info.storeAttribute(TextAttribute(2, m_details.Comment));
    if (!m_details.SeatList.empty())
        info.storeAttribute(TextAttribute(3, m_details.SeatList));
    info.storeAttribute(TextAttribute(4, m_details.Info));
    // Two more than the picture's size each way: a picture of 40 by 60 is stored as "42" and "62".
    info.storeAttribute(TextAttribute(5, std::to_string(size.cx + 2)));
    info.storeAttribute(TextAttribute(6, std::to_string(size.cy + 2)));
    info.storeAttribute(TextAttribute(7, m_details.CanChangeSeat));
    info.storeAttribute(TextAttribute(8, m_details.CanSelectSeat));
    info.storeAttribute(TextAttribute(10, "N"));
    m_details.Avatar.clear();
    return true;
}

// ---- the event sink's operations ----

SHORT CGameHost::OnLeaveGroup()
{
    m_owner.CarryOutLeaveGroup();
    return 0;
}

SHORT CGameHost::OnSend(LONG id, SHORT sendType, GameBytes message, GameBytes* data)
{
    // Going through uint16_t keeps the send type within 16 bits: -1 becomes 65535, where a direct
    // cast would give 4294967295. A null data pointer is passed on as empty data.
    m_owner.CarryOutSend(BstrToBytes(message), data ? BstrToBytes(*data) : std::string(), uint32_t(id),
                         uint32_t(uint16_t(sendType)));
    return 0;
}

SHORT CGameHost::OnSendToService(LONG serviceId, LONG srvSendType, GameBytes message, GameBytes* data,
                                 LONG reqId)
{
    CRarozedApp* app = CRarozedApp::Current();
    CPlace* place = app ? app->GetPlace() : nullptr;
    // Without a place nothing is sent and the control gets 2; otherwise it gets the place's own
    // answer, cut to 16 bits.
    if (!place)
        return 2;
    const std::string bytes = data ? BstrToBytes(*data) : std::string();
    const TmblBuffer block(uint32_t(bytes.size()), bytes.data(), /*copy=*/true);
    return SHORT(place->sendToService(uint32_t(reqId), uint32_t(serviceId), uint16_t(srvSendType),
                                      BstrToBytes(message), block));
}

SHORT CGameHost::OnEnumMembers(LONG id, SHORT maxLevel)
{
    m_owner.EnumGroupMembers(uint32_t(id), uint16_t(maxLevel));
    return 0;
}

SHORT CGameHost::OnQueryService(LONG* id, SHORT* type)
{
    // A null pointer counts as 0, which means "not asked for".
    const LONG wantedId = id ? *id : 0;
    const SHORT wantedType = type ? *type : 0;
    if (wantedId == 0 && wantedType == 0)
        return kServiceNothingAsked;
    CRarozedApp* app = CRarozedApp::Current();
    CPlace* place = app ? app->GetPlace() : nullptr;
    ZxServiceRecord* record = nullptr;
    // An id and a type together are looked up in the place. An id alone goes to the server's list
    // and needs a signed-on place, and a type alone asks the place for a service of that type. So
    // id 7 with type 0 takes the second way.
    if (place && wantedId != 0 && wantedType != 0)
        record = place->findServiceById(uint32_t(wantedId), uint32_t(uint16_t(wantedType)));
    else if (place && wantedId != 0)
        record = place->signedOn() && place->server() ? place->server()->findServiceById(uint32_t(wantedId))
                                                      : nullptr;
    else if (place)
        record = place->findService(uint32_t(uint16_t(wantedType)));
    if (!record)
        return kServiceNotFound;
    // Both values are filled in, so a control that asked by type alone learns the id too. When
    // nothing is found, its variables keep what they held.
    if (id)
        *id = LONG(record->id);
    if (type)
        *type = SHORT(record->number);
    return kServiceFound;
}

SHORT CGameHost::OnGetPresenceInfo(LONG id, BSTR* nickname, BSTR* fullName, BSTR* location, BSTR* email)
{
    std::string texts[4];
    if (!m_owner.GetMemberPresence(uint32_t(id), texts[0], texts[1], texts[2], texts[3])) {
        // The owner may have filled in some texts before it failed; clearing all four keeps
        // partial answers from the control.
        for (std::string& text : texts)
            text.clear();
    }
    BSTR* targets[] = {nickname, fullName, location, email};
    for (int i = 0; i < 4; ++i) {
        // The length takes in the terminating zero, so an empty text is written as a single zero.
        // Targets the control passed as null are left out.
        if (targets[i])
            BstrReAllocFromBytes(targets[i], texts[i].c_str(), UINT(texts[i].size() + 1));
    }
    return 0;
}

LPCSTR CGameHost::OnGetNickname()
{
    CRarozedApp* app = CRarozedApp::Current();
    CPlace* place = app ? app->GetPlace() : nullptr;
    // Held in a member because the caller gets a bare pointer, which stays valid only until the
    // next call here or the end of the host.
    m_nickname = place ? place->name() : std::string();
    return m_nickname.c_str();
}

HWND CGameHost::OnGetParentWnd(HWND* hWnd)
{
    CRarozedApp* app = CRarozedApp::Current();
    // The chat window is the parent while there is an application; the owner's board serves
    // otherwise. The control gets the handle both as the result and through its pointer.
    HWND parent = app ? app->ChatView().GetChatWindow() : m_owner.BoardParent();
    if (hWnd)
        *hWnd = parent;
    return parent;
}

void CGameHost::OnSetGameWnd(HWND hWnd)
{
    // The owner takes the window in any case, while the application's list gets it only if there
    // is an application.
    m_owner.AttachGameWindow(hWnd);
    if (CRarozedApp* app = CRarozedApp::Current())
        app->AddGameWindow(hWnd);
}

LONG CGameHost::OnDupAvatar(HWND parentWnd, LONG seat)
{
    return m_owner.DupAvatar(parentWnd, seat);
}

LONG CGameHost::OnSetAvatarPos(LONG seat, SHORT left, SHORT top, SHORT width, SHORT height)
{
    return m_owner.SetAvatarPos(seat, left, top, width, height);
}
