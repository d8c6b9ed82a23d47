// The Community Servers dialog's list and its buttons; the rows' order and drawing are in
// CServersDlgRows.cpp.

#include "client/community/servers/CServersDlg.h"

#include "client/community/servers/IServersDlgSite.h"
#include "client/community/servers/ServerListFileCheck.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/services/IMessageBoxes.h"
#include "client/core/settings/AppFilePath.h"
#include "client/core/settings/CAppSettings.h"
#include "client/core/settings/EditionDefaults.h"
#include "client/core/signon/ServerList.h"
#include "platform/base/StrCase.h"
#include "platform/controls/ListControls.h"
#include "platform/framework/DataExchange.h"
#include "resources/ZxStringIds.h"

#include <algorithm>
#include <cctype>

namespace {

// The boxes' caption, "Community Servers".
constexpr unsigned kServersCaption = 176;
constexpr unsigned kNotFound = 171, kAlreadyExists = 173, kEnterName = 177, kEnterAddress = 178,
                   kCannotCreate = 196, kUntitled = 426;
constexpr const char* kSection = "Community";

// One entry stays one line of the file.
std::string OneLine(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

std::string Capitals(std::string text)
{
    // The cast matters: toupper is undefined for the negative values a plain char can hold.
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool SameNoCase(const std::string& a, const std::string& b)
{
    return win::CompareNoCase(a, b) == 0;
}

} // namespace

CServersDlg::CServersDlg(CAppSettings& settings, IServersDlgSite& site, IMessageBoxes& boxes,
                         std::string currentServer)
    : win::CDialog(kTemplate), m_settings(settings), m_site(site), m_boxes(boxes),
      m_currentServer(std::move(currentServer))
{
    // The file is checked during construction, so the error box can appear before DoModal is
    // called.
    OpenListFile();
}

CServersDlg::~CServersDlg()
{
    // Destroyed here, while the object is still a CServersDlg; in the base destructor, virtual
    // calls would no longer reach this class's overrides.
    if (m_hWnd)
        DestroyWindow();
}

// Settles which list file is used. The configured path is tried first, or the default one when
// none is set. If that path is bad, the default replaces it in the settings too and is tried once
// more. Whatever the last attempt gives decides m_fileReady, which DoModal and SaveList check.
void CServersDlg::OpenListFile()
{
    m_path = m_settings.ListFile.empty() ? GetServerListPath() : m_settings.ListFile;
    std::replace(m_path.begin(), m_path.end(), '\\', '/');
    ServerListFileState state = EnsureServerListFile(m_path);
    if (state == ServerListFileState::BadPath) {
        m_path = GetServerListPath();
        m_settings.ListFile = m_path;
        m_settings.WriteString(kSection, "ListFile", m_path);
        state = EnsureServerListFile(m_path);
    }
    m_fileReady = state == ServerListFileState::Ready;
    if (!m_fileReady)
        m_boxes.ShowMessageBox(kServersCaption, kCannotCreate, m_path);
}

win::INT_PTR CServersDlg::DoModal()
{
    if (!m_fileReady)
        return -1;
    LoadList();
    // Checked again because LoadList clears the flag when the file cannot be read.
    if (!m_fileReady)
        return -1;
    return win::CDialog::DoModal();
}

void CServersDlg::LoadList()
{
    m_entries.clear();
    // A file the reader refuses (unreadable, or too big to be a list the suite wrote) is no list.
    std::optional<std::vector<ServerListEntry>> read = ReadServerListFile(m_path);
    if (!read) {
        // Clearing the flag also makes SaveList do nothing, so a refused file is not overwritten
        // with an empty list.
        m_fileReady = false;
        return;
    }
    for (ServerListEntry& entry : *read)
        m_entries.push_back({std::move(entry.name), std::move(entry.address)});
}

void CServersDlg::SaveList()
{
    // Writes at most once, and not at all without a readable file.
    if (!m_fileReady || m_saved)
        return;
    std::vector<ServerListEntry> kept;
    // Removed entries are dropped here. The rest are written in the order of m_entries, which need
    // not be the order of the rows.
    for (const CServerEntry& entry : m_entries)
        if (!entry.removed)
            kept.push_back({entry.name, entry.address});
    WriteServerListFile(m_path, kept);
    m_saved = true;
}

const win::MessageMap* CServersDlg::GetMessageMap() const
{
    // Built on the first call and chained to the base map. kOk leads to OnSave, which closes
    // without choosing a server; a double click on a row leads to OnConnect, as does the OnOK
    // override.
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {
                                         win::MapCommand(kAdd, &CServersDlg::OnAdd),
                                         win::MapCommand(kModify, &CServersDlg::OnModify),
                                         win::MapCommand(kRemove, &CServersDlg::OnRemove),
                                         win::MapCommand(kSetDefault, &CServersDlg::OnSetDefault),
                                         win::MapCommand(kFtpTunnel, &CServersDlg::OnFtpTunnel),
                                         win::MapCommand(kOk, &CServersDlg::OnSave),
                                         win::MapControl(win::LBN_SELCHANGE, kList, &CServersDlg::OnSelChange),
                                         win::MapControl(win::LBN_DBLCLK, kList, &CServersDlg::OnConnect),
                                     });
    return &map;
}

void CServersDlg::DoDataExchange(win::CDataExchange* pDX)
{
    // UpdateData(TRUE) copies the edit boxes into these fields and UpdateData(FALSE) copies them
    // back.
    win::DDX_Text(pDX, kAddressEdit, m_address);
    win::DDX_Text(pDX, kNameEdit, m_name);
}

win::BOOL CServersDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    // Emptied first, so a run that ends without connecting leaves no choice behind.
    m_chosenAddress.clear();
    m_chosenName.clear();
    CheckDlgButton(kFtpTunnel, m_settings.UseFTPTunnel ? 1 : 0);
    for (size_t i = 0; i < m_entries.size(); ++i)
        AddRow(i);
    // Comes after the rows are in, as it may add one more, and before OnSelChange, which reads the
    // current mark.
    MarkCurrent();
    OnSelChange();
    return TRUE;
}

// The index returned is how the list rows refer to the entry. Removing a server therefore just
// marks its entry: erasing it would shift the later indices. A reference into m_entries must not
// be held across this call, because push_back can move the entries.
size_t CServersDlg::AddServer(std::string name, std::string address)
{
    m_entries.push_back({std::move(name), std::move(address)});
    return m_entries.size() - 1;
}

void CServersDlg::AddRow(size_t index)
{
    // The entry's index is passed in place of a string, and LB_GETITEMDATA hands it back later.
    // The row number is a different thing from this index.
    SendDlgItemMessage(kList, win::LB_ADDSTRING, 0, win::LPARAM(index));
}

// Marks the first entry whose address is that of the server in use. If none matches, the server is
// added to the list, so it will also be saved with it.
void CServersDlg::MarkCurrent()
{
    if (m_currentServer.empty())
        return;
    for (CServerEntry& entry : m_entries)
        if (!entry.removed && SameNoCase(entry.address, m_currentServer)) {
            entry.current = true;
            return;
        }
    IEditionSource* edition = m_settings.GetEditionSource();
    const std::string title =
        m_settings.GetString(kSection, "DefServerTitle", edition ? GetDefaultServerTitle(*edition) : std::string());
    const std::string home =
        m_settings.GetString(kSection, "DefHomeServer", edition ? GetDefaultServer(*edition) : std::string());
    // The home server gets its configured title; another server is named by its address.
    // m_currentServer is not empty at this point, so an empty home address does not match it.
    const size_t index = SameNoCase(m_currentServer, home) ? AddServer(title, home)
                                                           : AddServer(m_currentServer, m_currentServer);
    m_entries[index].current = true;
    AddRow(index);
}

std::optional<size_t> CServersDlg::SelectedEntry() const
{
    const win::LRESULT row = SendDlgItemMessage(kList, win::LB_GETCURSEL);
    if (row == win::LB_ERR)
        return std::nullopt;
    return size_t(SendDlgItemMessage(kList, win::LB_GETITEMDATA, win::WPARAM(row)));
}

// Returns a row number, not an entry index. Removed servers have no row, so their names are free
// to be used again.
std::optional<int> CServersDlg::FindRow(const std::string& name) const
{
    const int rows = int(SendDlgItemMessage(kList, win::LB_GETCOUNT));
    for (int row = 0; row < rows; ++row) {
        const size_t index = size_t(SendDlgItemMessage(kList, win::LB_GETITEMDATA, win::WPARAM(row)));
        // LB_ERR cast to size_t is huge, so this bound rejects it as well.
        if (index < m_entries.size() && SameNoCase(m_entries[index].name, name))
            return row;
    }
    return std::nullopt;
}

void CServersDlg::FocusControl(int id)
{
    GotoDlgCtrl(GetDlgItem(id));
}

void CServersDlg::OnSelChange()
{
    const std::string untitled = CRarozedApp::LoadString(kUntitled);
    // With no row selected, both fields show the placeholder text and all four buttons are
    // disabled.
    m_name = untitled;
    m_address = untitled;
    const std::optional<size_t> selected = SelectedEntry();
    if (selected) {
        m_name = m_entries[*selected].name;
        m_address = m_entries[*selected].address;
    }
    // The server in use can be connected to or made the default, but not changed or removed.
    const bool changeable = selected && !m_entries[*selected].current;
    GetDlgItem(kRemove)->EnableWindow(changeable);
    GetDlgItem(kModify)->EnableWindow(changeable);
    GetDlgItem(kSetDefault)->EnableWindow(selected.has_value());
    GetDlgItem(kConnect)->EnableWindow(selected.has_value());
    UpdateData(FALSE);
}

// Takes the edit boxes into the fields and checks that neither is empty.
bool CServersDlg::TakeFields()
{
    UpdateData(TRUE);
    m_name = OneLine(m_name);
    m_address = OneLine(m_address);
    // The name is checked first, so when both are empty the user is asked for the name.
    if (m_name.empty()) {
        m_boxes.ShowInfoBox(kServersCaption, kEnterName, kStrBlank);
        FocusControl(kNameEdit);
        return false;
    }
    if (m_address.empty()) {
        m_boxes.ShowInfoBox(kServersCaption, kEnterAddress, kStrBlank);
        FocusControl(kAddressEdit);
        return false;
    }
    return true;
}

void CServersDlg::RefuseDuplicate()
{
    // The capitals go into the message and stay in the fields, while the edit boxes keep what was
    // typed until the next UpdateData(FALSE).
    m_name = Capitals(m_name);
    m_address = Capitals(m_address);
    m_boxes.ShowMessageBox(kServersCaption, kAlreadyExists, m_name);
    FocusControl(kNameEdit);
}

void CServersDlg::OnAdd()
{
    if (!TakeFields())
        return;
    // Only names are compared here: two servers may share an address under different names.
    if (FindRow(m_name)) {
        RefuseDuplicate();
        return;
    }
    AddRow(AddServer(m_name, m_address));
}

void CServersDlg::OnModify()
{
    const std::optional<size_t> selected = SelectedEntry();
    if (!selected || !TakeFields())
        return;
    CServerEntry& entry = m_entries[*selected];
    // A change of letter case alone counts as no change, and the entry keeps its old spelling.
    if (SameNoCase(entry.name, m_name) && SameNoCase(entry.address, m_address))
        return;
    // Refused only if name and address both match the row found. When just the address was edited,
    // the row found can be the selected one itself; its old address differs, so the change goes
    // through.
    if (const std::optional<int> row = FindRow(m_name)) {
        const size_t other = size_t(SendDlgItemMessage(kList, win::LB_GETITEMDATA, win::WPARAM(*row)));
        if (SameNoCase(m_entries[other].address, m_address)) {
            RefuseDuplicate();
            return;
        }
    }
    entry.name = m_name;
    entry.address = m_address;
    // The row is deleted and added again so that the list places it by its new name.
    SendDlgItemMessage(kList, win::LB_DELETESTRING, SendDlgItemMessage(kList, win::LB_GETCURSEL));
    AddRow(*selected);
    const int rows = int(SendDlgItemMessage(kList, win::LB_GETCOUNT));
    // The new position is not known, so the row is looked up by its entry index. LB_SETCURSEL
    // sends no LBN_SELCHANGE, so OnSelChange does not run; the fields already hold the new values.
    for (int row = 0; row < rows; ++row)
        if (size_t(SendDlgItemMessage(kList, win::LB_GETITEMDATA, win::WPARAM(row))) == *selected)
            SendDlgItemMessage(kList, win::LB_SETCURSEL, win::WPARAM(row));
}

// The server is found by the text in the edit boxes, not by the selection, and both name and
// address must match.
void CServersDlg::OnRemove()
{
    UpdateData(TRUE);
    const int rows = int(SendDlgItemMessage(kList, win::LB_GETCOUNT));
    for (int row = 0; row < rows; ++row) {
        const size_t index = size_t(SendDlgItemMessage(kList, win::LB_GETITEMDATA, win::WPARAM(row)));
        CServerEntry& entry = m_entries[index];
        if (!SameNoCase(entry.name, m_name) || !SameNoCase(entry.address, m_address))
            continue;
        // The fields can name the server in use while another row is selected; it stays.
        if (entry.current) {
            FocusControl(kNameEdit);
            return;
        }
        // The mark keeps the entry out of SaveList, while its place in m_entries stays taken.
        entry.removed = true;
        SendDlgItemMessage(kList, win::LB_DELETESTRING, win::WPARAM(row));
        // Deleting the selected row leaves no selection, so the fields and buttons are brought up
        // to date.
        OnSelChange();
        return;
    }
    m_boxes.ShowMessageBox(kServersCaption, kNotFound, m_name);
    FocusControl(kNameEdit);
}

void CServersDlg::OnSetDefault()
{
    // Takes the fields as the last selection or UpdateData left them, and saves at once; the
    // server list itself is not touched.
    m_settings.HomeServer = m_address;
    m_settings.ServerTitle = m_name;
    m_settings.SaveAllSettings(1, 1);
}

void CServersDlg::OnFtpTunnel()
{
    // Stored on the click, so closing the dialog by any route does not undo it.
    m_settings.UseFTPTunnel = IsDlgButtonChecked(kFtpTunnel) ? 1 : 0;
    m_settings.SaveAllSettings(1, 1);
}

void CServersDlg::OnOK()
{
    // The base version is not called, as OnConnect ends the dialog itself.
    OnConnect();
}

void CServersDlg::OnConnect()
{
    // The list is saved on this way out as well. The chosen pair is then set from the fields
    // without reading the edit boxes again, for the caller to use when DoModal returns IDOK.
    SaveList();
    m_chosenAddress = m_address;
    m_chosenName = m_name;
    EndDialog(win::IDOK);
}

void CServersDlg::OnSave()
{
    SaveList();
    // IDCANCEL here means that no server was chosen, not that the edits were dropped: the list has
    // just been saved.
    EndDialog(win::IDCANCEL);
}
