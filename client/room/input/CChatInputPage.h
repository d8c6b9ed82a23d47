#pragma once
// The tab page through which the local member speaks: a transcript above a one-line chat input
// and the emoticon, gesture and Send buttons. A typed line takes its road to the server here
// (ChatSendRoad); received lines reach the transcript through AddLine, filtered.

#include "client/room/buttons/CDropButton.h"
#include "client/room/input/ChatSendRoad.h"
#include "client/room/input/IChatInputSite.h"
#include "client/room/input/PlaceSeparator.h"
#include "client/room/tabs/CChatTabPage.h"
#include "widgets/CChatline.h"
#include "widgets/CSkinButton.h"
#include "widgets/CTranscriptView.h"

#include <cstdint>
#include <string>

class IChatLines;
class IMessageBoxes;
class IModalState;
class IRoomApp;

class CChatInputPage : public CChatTabPage, public IChatlineOwner, public IChatInputControls
{
public:
    static constexpr win::UINT kDialogId = 104;
    static constexpr int kTranscriptPlaceholderId = 1106;
    static constexpr int kSendId = 1107;
    static constexpr int kGesturesId = 1108;
    static constexpr int kEmoticonsId = 1109;
    static constexpr int kMakeTabId = 1113;
    // The gesture pictures Send shows while a gesture is armed, and the edition's page colour.
    static constexpr int kGesturePicture = 282;
    static constexpr int kDisabledGesturePicture = 286;
    static constexpr uint32_t kPageColour = 9;

    CChatInputPage(win::UINT dialogId, int type, const std::string& pageTitle, IChatInputSite& site,
                   IMessageBoxes& boxes, IChatLines& lines, IModalState& modal, IRoomApp& app);

    win::BOOL OnInitDialog() override;
    // Escape does not close a page.
    void OnCancel() override {}
    void MoveToRect(const win::RECT& rect) override;
    void FocusInput() override;
    void OnGestureChosen(int flag) override;
    void SaveTranscript() override;
    win::BOOL HasTranscriptLines() override;
    // A game page shows its table's game window while it is the active page.
    using CChatTabPage::OnActivate;
    void OnActivate(int flag) override;

    // A received line: the text (not the name) through the word filter, then the transcript.
    void AddLine(const std::string& name, const std::string& text, win::COLORREF colour);
    // The separator of a place change, with the private room the member left.
    void OnPlaceChanged(const std::string& placeTitle);
    int GetInputHeight() const;
    int GetTranscriptTop() const;

    void OnSend();
    void OnChangeText();

    // ---- Commands: the palette buttons, the tab's menu, the Edit menu, the input's state ----
    // Gestures (1108) opens the gesture palette, ":-)" (1109) the emoticon palette through it,
    // both against the gesture button; a chosen gesture comes back through OnGestureChosen, an
    // emoticon's code is typed into the chat input.
    void OnGestures();
    void OnEmoticons();
    void OnLeaveTour();
    void OnLeaveGame();
    // An instant-message page closes through the tab host (the page is gone afterwards).
    void OnCloseIm();
    // This page's transcript to a file the member names.
    void OnSaveAs();
    // Send, the chat input and the emoticon button take the flag; the gesture button too, except
    // in an auditorium while the member may not speak.
    void EnableInput(bool flag);
    // Edit commands go to the chat input or the transcript, whichever has the focus.
    void OnEditCommand(win::UINT command);
    win::UINT CanEditCommand(win::UINT command);
    // The emoticon settings to the transcript.
    void ApplyEmoticonSettings();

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
    // The palette buttons: the gesture palette readied and opened, or its companion through it.
    void OpenPalettes(int openCompanion);
    // Fill and edge of the skinned buttons: the system's face colour torn off, the edition's docked.
    void ColourButtons();

    IChatInputSite& m_site;
    IModalState& m_modal;
};
