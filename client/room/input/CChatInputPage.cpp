/*
 * Runs a chat page's controls: wires them up when the dialog is initialised, lays them out
 * whenever the page is moved, and carries text to and from them. Typed text goes from the edit
 * control through OnChangeText and OnSend to the road, while received lines go through the site's
 * word filter to the transcript. The name of a chosen gesture is kept in the gesture button and
 * read back from there on sending. Much of the code tests m_hWnd first, so that a call made while
 * a control has no window leaves that control alone.
 */
#include "client/room/input/CChatInputPage.h"

#include "client/core/commands/CommandIds.h"
#include "client/core/services/IModalState.h"
#include "client/core/settings/IEditionSource.h"
#include "client/room/gestures/CGesturePalette.h"
#include "client/room/input/ChatInputLayout.h"
#include "client/room/roomapp/IRoomApp.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxRes.h"

#include <utility>

// The road receives *this while the page is still being built, so it must not call back into the
// page from its constructor. It is given the parameter site, not m_site, because m_site is
// declared after road and is not bound yet at that point.
CChatInputPage::CChatInputPage(win::UINT dialogId, int type, const std::string& pageTitle,
                               IChatInputSite& site, IMessageBoxes& boxes, IChatLines& lines,
                               IModalState& modal, IRoomApp& roomApp)
    : CChatTabPage(type, dialogId, pageTitle, roomApp), chatLine(roomApp), transcript(roomApp), sendButton(roomApp),
      emoticonButton(roomApp), gestureButton(roomApp), makeTabButton(roomApp),
      road(site, *this, boxes, lines, modal, type, 0), m_site(site), m_modal(modal)
{
}

win::BOOL CChatInputPage::OnInitDialog()
{
    CChatTabPage::OnInitDialog();
    // The constructor is given no tag, so the road learns its target only now; the tag has to be
    // set before the dialog is initialised.
    road.SetTargetId(tag);
    transcript.CreateOver(this, kTranscriptPlaceholderId);
    // The transcript's menu gives the focus back to the page.
    transcript.onMenuClosed = [this] { FocusInput(); };
    ApplyEmoticonSettings();
    chatLine.Attach(*this, *this);
    for (auto [button, id] : {std::pair<win::CWnd*, int>{&sendButton, kSendId},
                              {&emoticonButton, kEmoticonsId},
                              {&gestureButton, kGesturesId},
                              {&makeTabButton, kMakeTabId}}) {
        // A button whose control is not in the dialog is not subclassed and keeps a null m_hWnd,
        // which ColourButtons and EnableInput test for.
        if (win::HWND h = win::GetDlgItem(m_hWnd, id))
            button->SubclassWindow(h);
    }
    const win::COLORREF pageColour = ::GetColor(kPageColour);
    const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
    // Send shows the gesture picture while a gesture is armed.
    sendButton.SetBitmaps(kGesturePicture, kDisabledGesturePicture, pageColour, pageColour);
    gestureButton.SetBackColor(pageColour);
    makeTabButton.SetBitmaps(0, 0, face, face);
    // Enter in the chat input presses Send.
    SendMessage(win::DM_SETDEFID, kSendId);
    if (CGesturePalette* palette = m_site.GesturePalette())
        palette->SetFolder(m_site.GestureFolder(), 0);
    // Starts with no gesture armed. This comes after the subclassing because OnGestureChosen skips
    // buttons that have no window.
    OnGestureChosen(0);
    return TRUE;
}

// Make Tab is left out: it shows only while torn off, and OnInitDialog has already given it the
// system's button face colour.
void CChatInputPage::ColourButtons()
{
    const win::COLORREF colour = exploded ? win::GetSysColor(win::COLOR_BTNFACE) : ::GetColor(kPageColour);
    for (CSkinButton* button : {&sendButton, &emoticonButton}) {
        if (!button->m_hWnd)
            continue;
        button->SetFillColor(colour);
        button->SetEdgeColor(colour);
    }
    gestureButton.SetBackColor(colour);
}

// GetWindowRect answers in screen coordinates, while the layout and SetWindowPos work in the
// page's client coordinates, hence the conversion.
win::CRect CChatInputPage::ChildRect(const win::CWnd& child) const
{
    win::CRect r;
    child.GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
}

int CChatInputPage::GetInputHeight() const
{
    return chatLine.m_hWnd ? ChildRect(chatLine).Height() : 0;
}

int CChatInputPage::GetTranscriptTop() const
{
    return transcript.m_hWnd ? ChildRect(transcript).top : 0;
}

void CChatInputPage::MoveToRect(const win::RECT& rect)
{
    CChatTabPage::MoveToRect(rect);
    if (!transcript.m_hWnd || !chatLine.m_hWnd)
        return;
    ColourButtons();
    // The margin, input height and button sizes are stored nowhere else: each layout measures the
    // windows as the last one left them. A step that changed one of these sizes would therefore
    // carry over into every later layout.
    ChatInputMetrics metrics;
    const win::CRect transcriptRect = ChildRect(transcript);
    metrics.margin = transcriptRect.left;
    metrics.transcriptTop = transcriptRect.top;
    metrics.inputHeight = GetInputHeight();
    metrics.emoticon = ChildRect(emoticonButton).Size();
    metrics.gesture = ChildRect(gestureButton).Size();
    metrics.send = ChildRect(sendButton).Size();
    metrics.makeTab = ChildRect(makeTabButton).Size();
    const ChatInputPlaces places =
        LayOutChatInput(rect.right - rect.left, rect.bottom - rect.top, metrics, exploded);

    const auto place = [](win::CWnd& wnd, const win::RECT& r, bool shown) {
        wnd.SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        wnd.ShowWindow(shown ? win::SW_SHOW : win::SW_HIDE);
    };
    if (places.transcriptShown) {
        // SWP_NOMOVE makes the two zeros meaningless. The transcript must keep its left and top,
        // since the next layout reads them back as margin and transcriptTop. It is not resized
        // when it is to be hidden, because the computed height can then be too small or even
        // negative.
        transcript.SetWindowPos(nullptr, 0, 0, places.transcript.right - places.transcript.left,
                                places.transcript.bottom - places.transcript.top,
                                win::SWP_NOZORDER | win::SWP_NOACTIVATE | win::SWP_NOMOVE);
    }
    transcript.ShowWindow(places.transcriptShown ? win::SW_SHOW : win::SW_HIDE);
    place(chatLine, places.input, places.inputShown);
    place(emoticonButton, places.emoticon, places.inputShown);
    place(gestureButton, places.gesture, places.inputShown);
    place(sendButton, places.send, places.inputShown);
    // Make Tab keeps its size while hidden: the next layout reads it.
    if (places.makeTabShown)
        place(makeTabButton, places.makeTab, true);
    else
        makeTabButton.ShowWindow(win::SW_HIDE);
    makeTabButton.EnableWindow(exploded);
}

void CChatInputPage::FocusInput()
{
    if (!chatLine.m_hWnd)
        return;
    // A disabled window cannot take the keyboard focus, so the transcript gets it while the chat
    // input is switched off.
    if (chatLine.IsWindowEnabled())
        chatLine.SetFocus();
    else if (transcript.m_hWnd)
        transcript.SetFocus();
}

void CChatInputPage::OnGestureChosen(int flag)
{
    std::string name;
    std::string file;
    if (flag) {
        name = m_site.SelectedGestureName();
        // A name for which the site finds no file still goes on to the road and the button, with
        // an empty file.
        if (!name.empty())
            file = m_site.FindGesture(name).value_or("");
    }
    // The road is asked before the buttons change. If it refuses the name, both buttons keep
    // showing the earlier state and so stay in step with the road.
    if (!road.AcceptGestureName(name))
        return;
    if (gestureButton.m_hWnd)
        gestureButton.SetPicture(name, file, m_site.GestureFolder());
    if (sendButton.m_hWnd)
        sendButton.ShowPicture(name.empty() ? FALSE : TRUE);
}

void CChatInputPage::SaveTranscript()
{
    if (transcript.m_hWnd)
        transcript.Save();
}

win::BOOL CChatInputPage::HasTranscriptLines()
{
    return transcript.m_hWnd && transcript.HasLines() ? TRUE : FALSE;
}

void CChatInputPage::AddLine(const std::string& name, const std::string& line, win::COLORREF colour)
{
    if (transcript.m_hWnd)
        transcript.AddLine(name, m_site.FilterWords(line), colour);
}

void CChatInputPage::OnPlaceChanged(const std::string& placeTitle)
{
    ZxClnPlc* place = m_site.Place();
    // The separator is told of the change before the transcript is tested, so its state follows
    // the place even when there is no window to write to. A missing place counts as type 0 with an
    // empty title.
    const PlaceSeparator::Step step = separator.OnPlaceChanged(
        placeTitle, place ? place->type() : 0, place ? place->title() : std::string(),
        app.Edition().LoadString(kLeftPrivateRoomString));
    if (!transcript.m_hWnd)
        return;
    if (step.kind == PlaceSeparator::Kind::AddPlain)
        transcript.AddSeparator("", 1);
    else
        transcript.ReplaceSeparator(step.text);
}

std::string CChatInputPage::ExchangeText()
{
    text = TrimChatText(GetDlgItemText(CChatline::kControlId));
    return text;
}

void CChatInputPage::OnChangeText()
{
    const std::string typed = GetDlgItemText(CChatline::kControlId);
    // The road returns a text only when the typed one must be replaced. Setting it makes the
    // one-line edit control send EN_CHANGE again, so this method is entered a second time with the
    // cut text; the road has to accept its own result unchanged, or the calls would not end.
    if (std::optional<std::string> cut = road.OnChangeText(typed))
        SetDlgItemText(CChatline::kControlId, cut->c_str());
    // Reads the control again and not the typed string, which may be the text before the cut.
    ExchangeText();
}

void CChatInputPage::OnSend()
{
    if (m_modal.IsModal())
        return;
    // The control is read afresh, so the road gets its present text whatever the last change
    // notification stored.
    ExchangeText();
    // A click on Send leaves the focus on the button; giving it back lets the member type the next
    // line at once.
    if (chatLine.m_hWnd)
        chatLine.SetFocus();
    std::string gestureName;
    if (gestureButton.m_hWnd)
        gestureButton.GetText(gestureName);
    road.OnSend(text, gestureName);
}

void CChatInputPage::ClearText()
{
    // Both copies must go: HasPageText looks at the stored text, while the next exchange reads the
    // control.
    text.clear();
    SetDlgItemText(CChatline::kControlId, "");
}

bool CChatInputPage::HasPageText()
{
    // Answers from the last exchange and does not read the control itself.
    return !text.empty();
}

void CChatInputPage::OnChatlineFocusLost()
{
    road.Typing().FocusLost();
}

const win::MessageMap* CChatInputPage::GetMessageMap() const
{
    // Built once and shared by all input pages, with the base page's map behind it. Enter arrives
    // as the dialog's default id, which OnInitDialog sets to Send, or as IDOK when there is no
    // default id, so both lead to OnSend.
    static const win::MessageMap map(
        CChatTabPage::GetMessageMap(),
        {
            win::MapCommand(kSendId, &CChatInputPage::OnSend),
            win::MapCommand(win::IDOK, &CChatInputPage::OnSend),
            win::MapControl(win::EN_CHANGE, CChatline::kControlId, &CChatInputPage::OnChangeText),
            win::MapCommand(kGesturesId, &CChatInputPage::OnGestures),
            win::MapCommand(kEmoticonsId, &CChatInputPage::OnEmoticons),
            win::MapCommand(kCmdTabLeaveTour, &CChatInputPage::OnLeaveTour),
            win::MapCommand(kCmdTabLeaveGame, &CChatInputPage::OnLeaveGame),
            win::MapCommand(kCmdTabCloseIm, &CChatInputPage::OnCloseIm),
            win::MapCommand(kCmdTabSaveAs, &CChatInputPage::OnSaveAs),
        });
    return &map;
}
