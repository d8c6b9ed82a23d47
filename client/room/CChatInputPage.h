#pragma once
// The tab page through which the local member speaks: a transcript above a one-line chat input
// and the emoticon, gesture and Send buttons. A typed line takes its road to the server here
// (ChatSendRoad); received lines reach the transcript through AddLine, filtered.

#include "client/room/CChatTabPage.h"
#include "client/room/CChatline.h"
#include "client/room/CDropButton.h"
#include "client/room/CSkinButton.h"
#include "client/room/CTranscriptView.h"
#include "client/room/ChatSendRoad.h"
#include "client/room/IChatInputSite.h"
#include "client/room/PlaceSeparator.h"

#include <string>

class CChatInputPage : public CChatTabPage, public IChatlineOwner, public IChatInputControls
{
public:
    static constexpr win::UINT kDialogId = 104;
    static constexpr int kTranscriptPlaceholderId = 1106;
    static constexpr int kSendId = 1107;
    static constexpr int kGesturesId = 1108;
    static constexpr int kEmoticonsId = 1109;
    static constexpr int kMakeTabId = 1113;

    CChatInputPage(win::UINT dialogId, int type, const std::string& pageTitle, IChatInputSite& site);

    win::BOOL OnInitDialog() override;
    // Escape does not close a page.
    void OnCancel() override {}
    void MoveToRect(const win::RECT& rect) override;
    void FocusInput() override;
    void OnGestureChosen(int flag) override;
    void SaveTranscript() override;
    win::BOOL HasTranscriptLines() override;

    // A received line: the text (not the name) through the word filter, then the transcript.
    void AddLine(const std::string& name, const std::string& text, win::COLORREF colour);
    // The separator of a place change, with the private room the member left.
    void OnPlaceChanged(const std::string& placeTitle);
    int GetInputHeight() const;
    int GetTranscriptTop() const;

    void OnSend();
    void OnChangeText();

    // IChatlineOwner
    bool HasPageText() override;
    void OnChatlineFocusLost() override;
    // IChatInputControls
    void DisarmGesture() override { OnGestureChosen(0); }
    void ClearText() override;

    CChatline chatLine;
    CTranscriptView transcript;
    CSkinButton sendButton;
    CSkinButton emoticonButton;
    CDropButton gestureButton;
    CSkinButton makeTabButton;
    // The chat input's text as last exchanged, trimmed.
    std::string text;
    ChatSendRoad road;
    PlaceSeparator separator;

    const win::MessageMap* GetMessageMap() const override;

private:
    // The text of the chat input, trimmed.
    std::string ExchangeText();
    win::CRect ChildRect(const win::CWnd& child) const;

    IChatInputSite& m_site;
};
