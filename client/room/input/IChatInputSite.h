#pragma once
// What the chat input page's logic (sending a line, the typing notice) reaches around the page:
// the application's flags and settings, the own member's speaking right, the gestures and the
// automation clients. The page serves it from the application and the chat window; tests record
// it.

#include <cstdint>
#include <optional>
#include <string>

class CEmoticonPalette;
class CGesturePalette;
class TmblBuffer;
class ZxClnPlc;
class ZxGroup;

// What the logic does to the page's own controls after a send.
class IChatInputControls
{
public:
    virtual ~IChatInputControls() = default;
    // CChatInputPage::OnGestureChosen (0): the gesture button disarmed.
    virtual void DisarmGesture() = 0;
    // The chat input emptied.
    virtual void ClearText() = 0;
};

class IChatInputSite
{
public:
    virtual ~IChatInputSite() = default;

    // ---- the application ----
    // The client place whose requests the page makes; null before it exists.
    virtual ZxClnPlc* Place() = 0;
    // The setting ShowStartTalk ("Show chat balloon when I begin typing").
    virtual bool ShowStartTalk() = 0;
    // The setting BalloonTime.
    virtual int BalloonTime() = 0;
    // The chat window's idle counter starts again.
    virtual void ResetIdleCount() = 0;

    // ---- the own member ----
    // CMyself's right to speak to an auditorium and the host id stored with it.
    virtual bool MaySpeak() = 0;
    virtual uint32_t SpeakerHostId() = 0;
    virtual bool IsOwnWindowVisible() = 0;
    virtual bool IsInAuditoriumRow() = 0;
    // The typing mark of the own avatar window.
    virtual void SetOwnTypingMark(bool typing) = 0;
    // The group's one-on-one test (CRoomGroup::IsOneOnOne).
    virtual bool IsOneOnOne(ZxGroup& group) = 0;

    // The text with the server's words masked while the place's word filter is on.
    virtual std::string FilterWords(const std::string& text) = 0;

    // ---- gestures ----
    // The gesture folder (setting Directory of section "Gesture").
    virtual std::string GestureFolder() = 0;
    // The gesture palette's selected name; empty without a selection or a palette.
    virtual std::string SelectedGestureName() = 0;
    // The gesture palette's file for the name; nothing when no file has it.
    virtual std::optional<std::string> FindGesture(const std::string& gestureName) = 0;
    // CGesture::Load of the file with the load mask; false when it does not load.
    virtual bool LoadGesture(const std::string& fileName, const std::string& gestureName, int mask) = 0;

    // The gesture palette's selection is cleared (after a send).
    virtual void ClearGestureSelection() = 0;

    // ---- what the automation clients hear ----
    // CAutomation::NotifySay.
    virtual void NotifySay(uint32_t speakerId, const std::string& speakerName, const std::string& text,
                           const TmblBuffer& data, int kind) = 0;

    // ---- the palettes, the emoticon settings and the page's commands ----
    // The people manager frame's gesture palette (its companion the emoticon palette); null
    // while that frame does not exist.
    virtual CGesturePalette* GesturePalette() = 0;
    virtual CEmoticonPalette* EmoticonPalette() = 0;
    // The settings EmoticonPath (absolute), DisplayEmoticons and MaxEmoticonsPerLine.
    virtual std::string EmoticonPath() = 0;
    virtual bool DisplayEmoticons() = 0;
    virtual int MaxEmoticonsPerLine() = 0;
    // The application's Guide a Tour command, which leaves the tour the member is in, and its
    // Start a Game command, which leaves the current game.
    virtual void OnGuideTour() = 0;
    virtual void StartGame() = 0;
    // Ends the one-on-one the member is in, starting nothing after it (Guide a Tour would start a
    // tour).
    virtual void LeavePair() = 0;
    // The game table's game window shown or hidden with its page (CRoomGroup::ShowGameWindow).
    virtual void ShowGameWindow(ZxGroup& table, int flag) = 0;
};
