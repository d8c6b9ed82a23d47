#pragma once
// What becomes of a typed line on a chat page (CChatInputPage::OnChangeText and OnSend): the
// text is limited and trimmed, spaces are collapsed, the armed gesture goes into the line's data
// block, and the line takes one of four roads: shown only locally while the member's chat is
// barred, whispered to the host of an auditorium, whispered and echoed on an instant-message
// page, or said to the page's target and shown when the server reflects it. Every road ends with
// the page cleared and typing withdrawn.

#include "client/room/input/ChatTypingNotice.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CMsgBlock;
class IChatInputControls;
class IChatLines;
class IChatInputSite;
class IMessageBoxes;
class IModalState;
class ZxClnPlc;
class ZxMember;

// The chat input takes at most this many bytes.
constexpr size_t kChatTextLimit = 500;
// A gesture name travels in the line's block behind one count byte.
constexpr size_t kGestureNameLimit = 254;

// String ids of the input page's boxes.
constexpr unsigned kGestureNameTooLongString = 154;
constexpr unsigned kTooManyCharactersString = 203;
constexpr unsigned kNoHostToSpeakToString = 323;

// Blanks trimmed from both ends of the exchanged text.
std::string TrimChatText(std::string_view text);

class ChatSendRoad
{
public:
    ChatSendRoad(IChatInputSite& site, IChatInputControls& controls, IMessageBoxes& boxes, IChatLines& lines,
                 IModalState& modal, int pageType, uint32_t targetId);

    // EN_CHANGE of the chat input with the control's text: the text to write back to the control
    // when it was over the limit (after box 203), else nothing. The typing notice follows.
    std::optional<std::string> OnChangeText(const std::string& controlText);
    // Send or Enter with the control's text and the armed gesture's name.
    void OnSend(const std::string& controlText, const std::string& gestureName);
    // CChatInputPage::OnGestureChosen's check: false (after box 154) for a name too long to send.
    bool AcceptGestureName(const std::string& gestureName);

    ChatTypingNotice& Typing() { return m_typing; }
    int PageType() const { return m_pageType; }
    uint32_t TargetId() const { return m_targetId; }
    void SetTargetId(uint32_t targetId);

private:
    // The line of a member whose chat is barred: own balloon and a local line only.
    void ShowBarredLine(ZxMember& myself, const std::string& text, const std::string& gestureName);
    // True when the line belongs to an auditorium's host (and went there or was refused).
    bool SendToAuditoriumHost(ZxClnPlc& place, ZxMember& myself, const std::string& text);
    void SendInstantMessage(ZxClnPlc& place, ZxMember& myself, const std::string& text,
                            const std::string& gestureName, const CMsgBlock& block);
    // " (name)" for an armed gesture, after loading its file with the mask; loaded tells whether
    // it loaded.
    std::string GestureSuffix(const std::string& gestureName, int loadMask, bool& loaded);
    void ClearPage();

    IChatInputSite& m_site;
    IChatInputControls& m_controls;
    IMessageBoxes& m_boxes;
    IChatLines& m_lines;
    IModalState& m_modal;
    int m_pageType;
    uint32_t m_targetId;
    ChatTypingNotice m_typing;
};
