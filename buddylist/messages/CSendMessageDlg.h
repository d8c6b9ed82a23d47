#pragma once
// The small "Send Message" window (dialog 115) in which the member writes the first message to a
// buddy: "To:" with the recipient over the message box, and the picture buttons Send and Cancel.
// Sending hands the text to the instant-message manager, which keeps it as the conversation's
// pending first message, and the window closes. Without a known member the window looks the
// recipient up by name first; "Available?" makes lookups only report. The manager makes and
// registers the window; Escape, Cancel and closing hand it back to the manager, which deletes it.

#include "buddylist/im/IMessageWindow.h"
#include "buddylist/messages/CDefaultButtonEdit.h"
#include "buddylist/panel/CHoverButton.h"
#include "picture/CDib.h"
#include "platform/framework/CDialog.h"
#include "platform/user/wm/WinUserWm.h"

#include <cstdint>
#include <string>

class CIMManager;

class CSendMessageDlg : public win::CDialog, public ISendWindow
{
public:
    static constexpr win::UINT kTemplateId = 115;
    static constexpr int kRecipient = 1029;
    static constexpr int kMessage = 1108;
    static constexpr int kSend = 1107;
    static constexpr int kAvailable = 1001;
    static constexpr size_t kRecipientLimit = 128;
    static constexpr size_t kMessageLimit = 500;
    static constexpr uint16_t kIcon = 128;
    static constexpr uint16_t kBackground = 169;
    // The lookup's answer, taken after the notification that brought it has returned.
    static constexpr win::UINT kLookupAnswered = win::WM_APP + 0x115;

    CSendMessageDlg(CIMManager& manager, uint32_t member, const std::string& displayName,
                    const std::string& memberName);
    ~CSendMessageDlg() override;

    using win::CDialog::Create;
    // ISendWindow; the window has no parent.
    bool Create() override;
    void Activate() override;
    void Close() override;
    void SetTopMost(bool topMost) override;
    // The window keeps the place it gives itself.
    void MoveTo(int, int) override {}
    void OnLookupResult(uint32_t member, const std::string& memberName) override;

    void StartLookup();
    uint32_t Member() const { return m_member; }
    bool IsWaiting() const { return m_waiting; }
    CHoverButton& SendButton() { return m_sendButton; }
    const std::string& TitleText() const { return m_title; }
    // "To: %s", or "To: %s <%s>" when the shown name is not the member name.
    static std::string Title(const std::string& displayName, const std::string& memberName);

    const win::MessageMap* GetMessageMap() const override;

protected:
    win::BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    void OnCancel() override;
    void OnOK() override {}
    win::BOOL OnEraseBkgnd(win::CDC* pDC) override;
    win::BOOL OnSetCursor(win::CWnd* pWnd, win::UINT nHitTest, win::UINT message) override;

private:
    void Send();
    void OnAvailable();
    void UpdateState();
    void SetWaiting(bool waiting);
    void OnLookupAnswered(win::WPARAM, win::LPARAM);

    CIMManager& m_manager;
    uint32_t m_member;
    bool m_availability = false;
    bool m_waiting = false;
    // The answer waiting for its posted message.
    bool m_answered = false;
    uint32_t m_foundMember = 0;
    win::CWnd m_plainSend;
    win::CWnd m_plainAvailable;
    std::string m_memberName;
    std::string m_title;
    CHoverButton m_sendButton;
    CHoverButton m_cancelButton;
    CDefaultButtonEdit m_messageEdit;
    std::string m_recipient;
    std::string m_message;
    CDib m_background;
};
