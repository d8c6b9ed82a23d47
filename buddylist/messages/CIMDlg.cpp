/*
 * Connects the template's transcript, input line and Send button to objects, and carries text both
 * ways between them and the rest of the program. Typed text goes from the edit control through
 * UpdateData into m_inputText, and SendInput hands the cleaned line to the sender given to Create.
 * Incoming text takes a separate path, through ShowLine, AddMessage and ShowNotice into
 * m_transcript. The object exists without a window before Create and after DestroyWindow, so
 * methods such as Activate, Close and Show test m_hWnd first.
 */
#include "buddylist/messages/CIMDlg.h"

#include "buddylist/frame/PaletteWindowList.h"
#include "buddylist/messages/IMessageWindowHost.h"
#include "buddylist/messages/MessageInputText.h"
#include "buddylist/messages/MessageLineStyle.h"
#include "buddylist/messages/MessageWindowLayout.h"
#include "platform/controls/Controls.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/MessageMap.h"
#include "platform/user/core/WinUser.h"

CIMDlg::CIMDlg(IMessageWindowHost& host) : CIMDlg(kTemplateId, host) {}

CIMDlg::CIMDlg(win::UINT templateId, IMessageWindowHost& host) : CMessageDlgBase(templateId), m_host(host)
{
    // The list takes the object before it has a window, so an entry in it can still have a null
    // m_hWnd.
    AddPaletteWindow(this);
}

CIMDlg::~CIMDlg()
{
    RemovePaletteWindow(this);
}

bool CIMDlg::Create(win::DWORD member, const std::string& name, IMessageSender& owner, win::CWnd* parent)
{
    EnsureApplicationPalette();
    // These are stored before the dialog is made because OnInitDialog runs inside that call and a
    // derived window may need them there. Only the address of owner is kept, so the sender must
    // live as long as lines can be sent.
    m_member = member;
    m_name = name;
    m_owner = &owner;
    return win::CDialog::Create(m_lpszTemplateName, parent) != 0;
}

win::BOOL CIMDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    const CIniSettings& settings = m_host.Settings();
    // The emoticon settings are read once, and only when the transcript could be put over its
    // placeholder.
    if (m_transcript.CreateFromDlgItem(this, kTranscript))
        m_transcript.SetEmoticonSet(settings.GetEmoFile(), settings.GetPlayEmo() != 0, settings.GetMaxEmo());
    m_input.Attach(*this, *this);
    if (win::CWnd* send = GetDlgItem(kSend))
        m_send.SubclassWindow(send->m_hWnd);
    return TRUE;
}

void CIMDlg::Activate()
{
    if (!m_hWnd)
        return;
    ShowWindow(win::SW_RESTORE);
    BringWindowToTop();
    SetFocus();
}

void CIMDlg::Close()
{
    if (m_hWnd)
        DestroyWindow();
}

void CIMDlg::Show(bool shown)
{
    if (m_hWnd)
        ShowWindow(shown ? win::SW_SHOW : win::SW_HIDE);
}

void CIMDlg::ShowLine(const std::string& name, const std::string& text, win::COLORREF colour)
{
    m_transcript.AddMessage(name, text, colour);
}

void CIMDlg::AddMessage(const std::string& name, const std::string& text, bool outgoing)
{
    IMessageWindowHost& host = m_host;
    const MessageLineStyle style = StyleMessageLine(host.Settings(), name, outgoing);
    m_transcript.AddMessage(style.shownName, text, style.colour);
    // Sound and blinking are decided separately: an alert with an empty sound name plays nothing
    // but may still blink.
    const MessageAlert alert = AlertForLine(host.Settings(), outgoing, IsConference());
    if (!alert.sound.empty())
        host.PlayAlertSound(alert.sound);
    if (alert.blink)
        host.StartBlink(kMessageAlertBlinks);
}

void CIMDlg::ShowNotice(const std::string& text)
{
    // Empty text adds a separator that is kept, which ConfigureModel colours as a rule; other text
    // goes through the replacing call instead.
    if (text.empty())
        m_transcript.AddNotice(text, true);
    else
        m_transcript.SetNotice(text);
}

void CIMDlg::FocusInput()
{
    if (!m_input.m_hWnd)
        return;
    if (m_input.IsWindowEnabled())
        m_input.SetFocus();
    else if (win::CWnd* transcript = GetDlgItem(kTranscript))
        transcript->SetFocus();
}

void CIMDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::CDialog::DoDataExchange(pDX);
    win::DDX_Text(pDX, kInput, m_inputText);
    // Trimming comes after the exchange, so it changes the member and leaves the control's text as
    // typed.
    m_inputText = TrimmedInput(m_inputText);
}

void CIMDlg::OnSendClicked()
{
    UpdateData(TRUE);
    // A click on Send takes the focus, so it goes back to the input line even when there is
    // nothing to send.
    FocusInput();
    if (!m_inputText.empty())
        SendInput();
}

// Works on m_inputText as it stands, so a caller must run UpdateData(TRUE) first, as OnSendClicked
// does.
void CIMDlg::SendInput()
{
    // A line of nothing but control characters and spaces would arrive empty: it is not sent.
    const std::string line = CleanInputLine(m_inputText);
    if (!line.empty() && m_owner)
        m_owner->Send(m_member, IMessageSender::kTypedLine, line);
    // The input is emptied even when the line was not sent.
    m_inputText.clear();
    SetDlgItemText(kInput, "");
}

void CIMDlg::OnInputChanged()
{
    const std::string text = GetDlgItemText(kInput);
    const size_t kept = InputPrefixBytes(text);
    // Text that needs no cut is left alone, because setting it again would move the caret while
    // the user types.
    if (kept == text.size())
        return;
    SetDlgItemText(kInput, text.substr(0, kept).c_str());
    // Equal start and end place a caret without a selection, at the end of the kept text.
    SendDlgItemMessage(kInput, win::EM_SETSEL, kept, kept);
}

bool CIMDlg::HasPageText()
{
    // Reads the control, as m_inputText is only as fresh as the last exchange. Nothing is trimmed
    // here, so spaces alone count as text.
    return !GetDlgItemText(kInput).empty();
}

void CIMDlg::OnSize(win::UINT type, int cx, int cy)
{
    win::CDialog::OnSize(type, cx, cy);
    // A minimized window reports an empty client area, which is no size to lay the controls out
    // in.
    if (type != win::SIZE_MINIMIZED)
        LayOut(win::RECT{0, 0, cx, cy});
}

win::BOOL CIMDlg::OnQueryNewPalette()
{
    return win::BOOL(RealizePaletteAndRepaint(*this, false));
}

void CIMDlg::OnPaletteChanged(win::CWnd* pFocusWnd)
{
    if (pFocusWnd)
        RealizePaletteAndRepaint(*this, true);
}

void CIMDlg::LayOut(const win::RECT& client)
{
    win::CWnd* transcript = GetDlgItem(kTranscript);
    win::CWnd* input = GetDlgItem(kInput);
    win::CWnd* send = GetDlgItem(kSend);
    // The calculation needs all three controls; a size that arrives while one is missing moves
    // nothing.
    if (!transcript || !input || !send)
        return;
    // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its parent's
    // client coordinates.
    const auto clientRect = [this](win::CWnd* w) {
        win::RECT r;
        w->GetWindowRect(&r);
        ScreenToClient(&r);
        return r;
    };
    const win::RECT inputNow = clientRect(input);
    const win::RECT sendNow = clientRect(send);
    MessageWindowLayoutInput in;
    in.width = client.right - client.left;
    in.height = client.bottom - client.top;
    in.transcript = clientRect(transcript);
    in.inputHeight = inputNow.bottom - inputNow.top;
    in.sendButton = win::SIZE{sendNow.right - sendNow.left, sendNow.bottom - sendNow.top};
    const MessageWindowLayout out = LayOutMessageWindow(in);

    if (out.transcriptShown) {
        transcript->ShowWindow(win::SW_SHOW);
        transcript->MoveWindow(&out.transcript);
    } else {
        transcript->ShowWindow(win::SW_HIDE);
    }
    // A hidden input line is not moved, so it keeps its last height, which the next layout reads
    // back as inputHeight.
    if (out.inputShown)
        input->MoveWindow(&out.input);
    input->ShowWindow(out.inputShown ? win::SW_SHOW : win::SW_HIDE);
    send->ShowWindow(out.inputShown ? win::SW_SHOW : win::SW_HIDE);
    send->MoveWindow(out.sendButton.x, out.sendButton.y, in.sendButton.cx, in.sendButton.cy);
    if (win::CWnd* makeTab = GetDlgItem(kMakeTab)) {
        makeTab->ShowWindow(win::SW_HIDE);
        // Disabled as well as hidden, so that the keyboard cannot reach it either.
        makeTab->EnableWindow(FALSE);
    }
}

const win::MessageMap* CIMDlg::GetMessageMap() const
{
    // Built on the first call and shared by all instances; messages without an entry here go on to
    // the base class's map.
    static const win::MessageMap map(CMessageDlgBase::GetMessageMap(),
                                     {
                                         win::MapControl(win::BN_CLICKED, kSend, &CIMDlg::OnSendClicked),
                                         win::MapControl(win::EN_CHANGE, kInput, &CIMDlg::OnInputChanged),
                                     });
    return &map;
}
