#pragma once
// Community Servers (101): the servers of the list file, one row each, the current server's row in
// bold with its bitmap. Add, Modify and Remove change the rows; Connect and OK write the list
// whole, Cancel leaves the file as it was. Set Default and the FTP tunnelling box write the
// settings at once.
//
// The file is checked (created empty when missing) at construction and read when the dialog
// runs; a path that cannot take a file falls back to the program folder's list, which becomes the
// "ListFile" setting. DoModal answers -1, showing nothing, when no list file could be had.

#include "platform/framework/CDialog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CAppSettings;
class IMessageBoxes;
class IServersDlgSite;

class CServersDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 101;
    static constexpr int kNameEdit = 1098, kAddressEdit = 1088, kList = 1087, kAdd = 1089, kModify = 1093,
                         kRemove = 1097, kSetDefault = 1022, kConnect = 1, kOk = 1115, kFtpTunnel = 1225;
    static constexpr unsigned kCurrentBitmap = 267;

    // One server of the list; a removed entry keeps its place (rows carry indexes) but is neither
    // shown nor written.
    struct CServerEntry
    {
        std::string name;
        std::string address;
        bool removed = false;
        bool current = false;
    };

    // currentServer: the address of the server in use (empty when none). The boxes are captioned
    // by string 176 "Community Servers".
    CServersDlg(CAppSettings& settings, IServersDlgSite& site, IMessageBoxes& boxes,
                std::string currentServer);
    ~CServersDlg() override;

    win::INT_PTR DoModal() override;

    // After IDOK: the address and the name of the server chosen.
    const std::string& ChosenAddress() const { return m_chosenAddress; }
    const std::string& ChosenName() const { return m_chosenName; }
    // The list file's path as the dialog uses it.
    const std::string& ListPath() const { return m_path; }
    const std::vector<CServerEntry>& Entries() const { return m_entries; }

protected:
    win::BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    void OnOK() override;
    win::LRESULT WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;
    void OnDrawItem(int nIDCtl, win::DRAWITEMSTRUCT* draw) override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OpenListFile();
    void LoadList();
    void SaveList();
    size_t AddServer(std::string name, std::string address);
    void AddRow(size_t index);
    void MarkCurrent();
    void OnSelChange();
    bool TakeFields();
    std::optional<int> FindRow(const std::string& name) const;
    std::optional<size_t> SelectedEntry() const;
    void RefuseDuplicate();
    void FocusControl(int id);

    void OnAdd();
    void OnModify();
    void OnRemove();
    void OnSetDefault();
    void OnFtpTunnel();
    void OnConnect();
    void OnSave();
    int CompareRows(uintptr_t placed, uintptr_t existing) const;
    void DrawRow(const win::DRAWITEMSTRUCT& draw) const;

    CAppSettings& m_settings;
    IServersDlgSite& m_site;
    IMessageBoxes& m_boxes;
    std::string m_path;
    std::string m_currentServer;
    std::string m_chosenAddress;
    std::string m_chosenName;
    bool m_fileReady = false;
    bool m_saved = false;
    std::vector<CServerEntry> m_entries;
    std::string m_address;
    std::string m_name;
};
