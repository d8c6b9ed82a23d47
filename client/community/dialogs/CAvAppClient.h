#pragma once
// The DDE client of the external audio/video program that the member names. The program leaves
// its folder and DDE topic under HKEY_CURRENT_USER\Software\<company>\<program>\Settings ("Path",
// "Topic"); the key's own spelling is the DDE service. Start finds the program, runs it when it
// does not answer, and hands the member over: the nickname (with the normal face's picture) and
// that calls are to be answered automatically.
//
//     CAvAppClient avApp(site);          // one for the life of the application
//     avApp.Start("AvPhone");            // boxes tell the member what went wrong
//
// A program that has to be started gets 15 s to answer. The client waits for it on a timer, so
// the user interface keeps running; a Start during that wait is ignored. Everything runs on the
// user-interface thread.

#include "client/browser/dde/ZxDdeClient.h"
#include "resources/ZxStringIds.h"

#include <cstdint>
#include <string>

class IAvAppSite;
class IMessageBoxes;

class CAvAppClient : public ZxDdeClient
{
public:
    // Box texts: a blank prefix, and what went wrong.
    static constexpr unsigned kBlankText = kStrBlank;
    static constexpr unsigned kNotFoundText = 228;    // "%s not found"
    static constexpr unsigned kCannotStartText = 230; // "Unable to start %s. "
    static constexpr unsigned kNoAnswerText = 231;    // "Sorry, %s is either not running or ..."
    static constexpr uint32_t kRetryMs = 500;
    static constexpr uint64_t kAnswerWithinMs = 15000;

    // The site outlives this object.
    CAvAppClient(IAvAppSite& site, IMessageBoxes& boxes);
    // A program this client started is hung up and told to quit.
    ~CAvAppClient() override;

    void Start(const std::string& programName);
    void HangUp();
    // Hangs up, tells the program to quit, stops the DDE instance and forgets the program.
    void Quit();

    // The program ended the conversation on this topic: the next Start looks the program up again
    // and begins with a fresh DDE instance.
    void onDisconnected(const char* topic) override;

    bool IsWaiting() const { return m_retryTimer != 0; }
    bool HandedOver() const { return m_handedOver != 0; }
    bool StartedProgram() const { return m_started != 0; }
    const std::string& Service() const { return m_service; }

private:
    // Looks the program key up under every company key, ignoring case; true when its Settings
    // hold both values.
    bool FindProgram(const std::string& programName);
    // Runs the program file with "/ready"; false when there is none to run or it cannot start.
    bool LaunchProgram() const;
    bool TryConnect();
    void HandOver();
    void OnRetryTick();
    void StopWaiting();
    // Shows the box, forgets the program and stops the DDE instance.
    void Fail(unsigned textId);
    void Reset();

    static void RetryTimerProc(win::HWND, win::UINT, win::UINT_PTR id, win::DWORD);

    IAvAppSite& m_site;
    IMessageBoxes& m_boxes;
    std::string m_keyName;
    std::string m_service;
    std::string m_topic;
    std::string m_path;
    int32_t m_handedOver = 0;
    int32_t m_started = 0;
    int32_t m_ddeStarted = 0;
    uint64_t m_launchedAt = 0;
    win::UINT_PTR m_retryTimer = 0;
    bool m_connecting = false;
};
