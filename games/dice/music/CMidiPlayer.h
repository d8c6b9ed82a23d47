#pragma once
// The five-dice table's background music: a MIDI sequence of the module's "MIDIMUSIC" resources,
// written once per name to "btl.rmi" in a folder of the process's own inside the platform's
// private temporary folder, and played in a loop on the media module's sequencer, which tells
// the notify window (MM_MCINOTIFY) each time the sequence has played to its end. Nothing here
// ever shows a message: music that cannot play is simply not heard.
//
//     player.Attach(board);       // the window that gets the notifications
//     player.Play("MID_PEX");     // writes the file when the name is new, opens and plays
//     player.OnNotify(w, l);      // from the window's MM_MCINOTIFY: plays again from the start
//     player.Shutdown();          // closes, removes the file and its folder

#include "platform/media/Mci.h"
#include "platform/user/core/WinUser.h"

#include <string>

class CMidiPlayer
{
public:
    static constexpr char kResourceType[] = "MIDIMUSIC";
    static constexpr char kFileName[] = "btl.rmi";

    CMidiPlayer() = default;
    ~CMidiPlayer() { Shutdown(); }
    CMidiPlayer(const CMidiPlayer&) = delete;
    CMidiPlayer& operator=(const CMidiPlayer&) = delete;

    void Attach(win::HWND window);
    void Play(const std::string& name);
    // Close, then open the file on the sequencer and play it.
    void Open();
    void Close();
    void Pause();
    void Resume();
    void OnNotify(win::WPARAM flags, win::LPARAM device);
    void Shutdown();

    bool IsOpen() const { return m_open; }
    bool IsPlaying() const { return m_playing; }
    // The file's path once a sequence was written; "" before.
    const std::string& FilePath() const { return m_path; }

private:
    bool WriteFile(const std::string& name);
    void PlaySequence();
    void MidiStop();

    bool m_open = false;
    win::MCIDEVICEID m_device = 0;
    bool m_playing = false;
    bool m_paused = false;
    win::HWND m_window = nullptr;
    std::string m_currentName;
    std::string m_folder;
    std::string m_path;
};
