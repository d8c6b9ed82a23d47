#pragma once
// The chat-room window and the base of the conversation windows (dialog 104): the transcript
// above, the input line and Send below. Typed lines go to the member (for the chat-room window,
// the room) and are not shown here: the server's copy comes back as any other line. Escape does
// not close it. Every chat-room window is in kesto's palette window list from construction to
// destruction, and realizes the application palette on the palette messages.

#include "buddylist/messages/CMessageDlgBase.h"
#include "buddylist/messages/CMessageEdit.h"
#include "buddylist/messages/CTranscriptCtrl.h"

#include <string>

class IMessageWindowHost;
class CIMDlg : public CMessageDlgBase, private IChatlineOwner
{
public:
    static constexpr win::UINT kTemplateId = 104;
    static constexpr int kInput = 1105;
    static constexpr int kTranscript = 1106;
    static constexpr int kSend = 1107;
    static constexpr int kGestures = 1108;
    static constexpr int kMakeTab = 1113;

    // The host outlives the window.
    explicit CIMDlg(IMessageWindowHost& host);
    ~CIMDlg() override;

    using CMessageDlgBase::Create;
    bool Create(win::DWORD member, const std::string& name, IMessageSender& owner, win::CWnd* parent) override;
    void Activate() override;
    void Close() override;
    void Show(bool shown) override;
    void LayOut(const win::RECT& client) override;
    void ShowLine(const std::string& name, const std::string& text, win::COLORREF colour) override;
    void AddMessage(const std::string& name, const std::string& text, bool outgoing) override;
    void ShowNotice(const std::string& text) override;
    void SaveTranscript() { m_transcript.SaveAs(); }
    bool HasMessages() const { return m_transcript.HasMessages(); }
    CTranscriptCtrl& Transcript() { return m_transcript; }
    CMessageEdit& Input() { return m_input; }

    // Focuses the input line when it is enabled, else the transcript.
    void FocusInput();
    // Sends the input text, cleaned, and empties the input line.
    virtual void SendInput();

    win::DWORD Member() const { return m_member; }
    const std::string& Name() const { return m_name; }

    const win::MessageMap* GetMessageMap() const override;

protected:
    win::BOOL OnInitDialog() override;
    // A window of the same kind on its own template (the conversation and conference windows).
    CIMDlg(win::UINT templateId, IMessageWindowHost& host);
    IMessageWindowHost& Host() const { return m_host; }
    void OnCancel() override {}
    void DoDataExchange(win::CDataExchange* pDX) override;
    void OnSize(win::UINT type, int cx, int cy) override;
    win::BOOL OnQueryNewPalette() override;
    void OnPaletteChanged(win::CWnd* pFocusWnd) override;

    std::string m_inputText;

private:
    void OnSendClicked();
    void OnInputChanged();
    bool HasPageText() override;
    void OnChatlineFocusLost() override {}

    IMessageWindowHost& m_host;
    CTranscriptCtrl m_transcript;
    CMessageEdit m_input;
    win::CWnd m_send;
    win::DWORD m_member = 0;
    std::string m_name;
};
