#pragma once
// Open Location (435), modal: an address the member types. The caller opens it as typed, so it
// stops at kMaxLocationBytes, the most that goes on the wire.

#include "platform/framework/CDialog.h"

#include <cstddef>
#include <string>

class COpenLocationDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 435;
    static constexpr int kLocationEdit = 1182;
    static constexpr size_t kMaxLocationBytes = 512;

    explicit COpenLocationDlg(win::CWnd* parent);

    const std::string& Location() const { return m_location; }

protected:
    win::BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnLocationChange();

    std::string m_location;
};
