#pragma once
// The chat input page's surroundings in the program: the application's place, flags and
// settings, the own member's standing, the chat window's idle count, the automation clients.
// The gesture and emoticon palettes are the chat window's people manager's, and the gesture calls
// are answered from that one gesture palette.

#include "client/room/input/IChatInputSite.h"

class CRarozedApp;
class ProgramChatWindow;
class ProgramWordFilter;

class ProgramChatInputSite : public IChatInputSite
{
public:
    // Each outlives this object.
    ProgramChatInputSite(CRarozedApp& app, ProgramChatWindow& chat, ProgramWordFilter& filter)
        : m_app(app), m_chat(chat), m_filter(filter)
    {
    }

    ZxClnPlc* Place() override;
    bool ShowStartTalk() override;
    int BalloonTime() override;
    void ResetIdleCount() override;

    bool MaySpeak() override;
    uint32_t SpeakerHostId() override;
    bool IsOwnWindowVisible() override;
    bool IsInAuditoriumRow() override;
    void SetOwnTypingMark(bool typing) override;
    bool IsOneOnOne(ZxGroup& group) override;
    std::string FilterWords(const std::string& text) override;

    std::string GestureFolder() override;
    std::string SelectedGestureName() override;
    std::optional<std::string> FindGesture(const std::string& gestureName) override;
    bool LoadGesture(const std::string& fileName, const std::string& gestureName, int mask) override;
    void ClearGestureSelection() override;

    void NotifySay(uint32_t speakerId, const std::string& speakerName, const std::string& text,
                   const TmblBuffer& data, int kind) override;

    CGesturePalette* GesturePalette() override;
    CEmoticonPalette* EmoticonPalette() override;
    std::string EmoticonPath() override;
    bool DisplayEmoticons() override;
    int MaxEmoticonsPerLine() override;
    void OnGuideTour() override;
    void LeavePair() override;
    void StartGame() override;
    void ShowGameWindow(ZxGroup& table, int flag) override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    ProgramWordFilter& m_filter;
};
