#pragma once
// The location bar at the top of the place's page frame, right of the status picture (dialog
// 407): it shows the page's address, and opens what the member types or picks through the place,
// which decides between moving the member and loading the page. The list holds the addresses the
// member chose, newest first, each once.

#include "platform/framework/CDialog.h"

#include <string>

class ILocationBarSite;

class CLocationBar : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 407;
    static constexpr int kAddressBox = 758, kGoTo = 759, kLabel = 767;

    explicit CLocationBar(ILocationBarSite& site);

    using win::CDialog::Create;
    // A modeless child of the page frame.
    bool Create(win::CWnd* parent) { return CDialog::Create(kTemplate, parent) != FALSE; }

    void ShowLocation(const std::string& address);
    // A history step or an address the application opens; chosen: the member chose it.
    void SetLocation(const std::string& address, bool chosen);
    void GoToLocation(bool readControls);
    // statusWidth and statusHeight: the status picture's size; frameWidth: the page frame's
    // client width.
    void Layout(int statusWidth, int statusHeight, int frameWidth);
    void SetBusy(bool on);
    bool IsInList();
    void AddToList();

    const std::string& location() const { return m_location; }
    int labelWidth() const { return m_labelWidth; }

    win::BOOL OnInitDialog() override;
    // A child bar: Enter is Go To, Escape does nothing.
    void OnOK() override {}
    void OnCancel() override {}

protected:
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnGoTo();
    void OnSelectionChange();
    void OnPaint() override;

    ILocationBarSite& m_site;
    bool m_chosen = false;
    std::string m_location;
    int m_labelWidth = 0;
    int m_statusHeight = 0;
};
