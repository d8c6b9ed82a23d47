#pragma once
// The automation owner under test: recording stand-ins for the windows, commands and game host it
// reaches, logging into the client core's one log, and the rig that puts the owner in the
// application's place of its automation owner with a rendezvous folder of the test's own.

#include "client/browser/automation/CAutomation.h"
#include "client/browser/automation/IAutomationGameHost.h"
#include "client/browser/automation/IAutomationSite.h"
#include "tests/client/browser/DdeLayerTestSupport.h"
#include "tests/client/core/CoreTestKit.h"

#include <memory>
#include <string>
#include <vector>

namespace automationtest {

using coretest::RecordingNeighbours;

inline std::string Quote(const std::string& text)
{
    return RecordingNeighbours::Quote(text);
}

// Null is written without quotes, so it differs from an element whose name is the text null.
inline std::string Named(const ZxElement* element)
{
    return element ? Quote(element->name()) : "null";
}

// The windows and commands the owner reaches, logging into the core's log.
class RecordingSite : public IAutomationSite
{
public:
    explicit RecordingSite(std::vector<std::string>& log) : m_log(log) {}

    // Tests set this to choose whether a message runs or waits: at 0 a move is queued, at 1 or 2
    // it is carried out.
    int statusState = 0;
    std::string connectedHost = "zx.example.com";

    // Not logged, so expected logs hold no line for the owner's status checks.
    int GetStatusState() override { return statusState; }
    void ActivateMainWindow() override { m_log.push_back("ActivateMainWindow()"); }
    std::string ConnectToServer(const std::string& host) override
    {
        m_log.push_back("ConnectToServer(" + Quote(host) + ")");
        return connectedHost;
    }
    void MoveGroup(ZxGroup* group, const ZxLocator& point) override
    {
        m_log.push_back("MoveGroup(" + Named(group) + ", " + std::to_string(point.firstCoordinate()) + ", " +
                        std::to_string(point.secondCoordinate()) + ")");
    }
    void AttachGameWindow(ZxGroup* group, win::HWND) override { m_log.push_back("AttachGameWindow(" + Named(group) + ")"); }
    void RequestJoinGame(ZxMember* myself, ZxGroup* table, uint16_t seat) override
    {
        m_log.push_back("RequestJoinGame(" + Named(myself) + ", " + Named(table) + ", " + std::to_string(seat) + ")");
    }
    void RequestJoinGroup(ZxMember* myself, ZxGroup* group) override
    {
        m_log.push_back("RequestJoinGroup(" + Named(myself) + ", " + Named(group) + ")");
    }
    void StartTour(uint32_t seatCount, const std::string& name, const std::string& picture) override
    {
        // The picture appears only as its size: the six characters GIF89a give "6 bytes".
        m_log.push_back("StartTour(" + std::to_string(seatCount) + ", " + Quote(name) + ", " +
                        std::to_string(picture.size()) + " bytes)");
    }
    bool EncodePicture(ZxElement* element, std::string& bytes) override
    {
        // Only an element named Bo has a picture; for others, null included, the answer is false
        // and the output stays untouched. The three bytes GIF are what the presence answer for
        // member 2 ends with, after their length.
        if (!element || element->name() != "Bo")
            return false;
        bytes = "GIF";
        return true;
    }
    void DestroyMemberWindow(ZxMember* member) override { m_log.push_back("DestroyMemberWindow(" + Named(member) + ")"); }
    void InvalidateMemberWindow(ZxMember* member) override
    {
        m_log.push_back("InvalidateMemberWindow(" + Named(member) + ")");
    }
    bool CreateAvatarWindow(ZxMember* member, win::HWND) override
    {
        m_log.push_back("CreateAvatarWindow(" + Named(member) + ")");
        return true;
    }
    bool MoveAvatarWindow(ZxMember* member, int left, int top, int width, int height) override
    {
        m_log.push_back("MoveAvatarWindow(" + Named(member) + ", " + std::to_string(left) + ", " +
                        std::to_string(top) + ", " + std::to_string(width) + ", " + std::to_string(height) + ")");
        return true;
    }
    void SendPrivate(uint32_t targetId, const std::string& targetName, const std::string& text,
                     const TmblBuffer& data) override
    {
        m_log.push_back("SendPrivate(" + std::to_string(targetId) + ", " + Quote(targetName) + ", " + Quote(text) +
                        ", " + std::to_string(data.length()) + " bytes)");
    }

private:
    // Held by reference: the vector must outlive this object.
    std::vector<std::string>& m_log;
};

// The "Game." prefix keeps these lines apart from the site's in the shared log, where both may
// record one event, such as a member leaving a tour.
class RecordingGameHost : public IAutomationGameHost
{
public:
    explicit RecordingGameHost(std::vector<std::string>& log) : m_log(log) {}

    void Send(uint32_t senderId, const std::string& senderName, uint16_t type, uint32_t toId, uint16_t sendType,
              const std::string& text, const TmblBuffer& data) override
    {
        m_log.push_back("Game.Send(" + std::to_string(senderId) + ", " + Quote(senderName) + ", " +
                        std::to_string(type) + ", " + std::to_string(toId) + ", " + std::to_string(sendType) + ", " +
                        Quote(text) + ", " + std::to_string(data.length()) + " bytes)");
    }
    void StartGame() override { m_log.push_back("Game.StartGame()"); }
    void EndGame() override { m_log.push_back("Game.EndGame()"); }
    // Frees nothing: the object is handed to the owner in a unique_ptr, and this call only leaves
    // its line.
    void Release() override { m_log.push_back("Game.Release()"); }
    void JoinGroup(ZxMember* member, ZxGroup* group) override
    {
        m_log.push_back("Game.JoinGroup(" + Named(member) + ", " + Named(group) + ")");
    }
    void LeaveGroup(ZxMember* member, ZxGroup* group) override
    {
        m_log.push_back("Game.LeaveGroup(" + Named(member) + ", " + Named(group) + ")");
    }
    void EnumMembers(uint32_t current, uint16_t level, uint32_t id, const std::string& name, uint16_t type,
                     uint32_t x, uint32_t y) override
    {
        m_log.push_back("Game.EnumMembers(" + std::to_string(current) + ", " + std::to_string(level) + ", " +
                        std::to_string(id) + ", " + Quote(name) + ", " + std::to_string(type) + ", " +
                        std::to_string(x) + ", " + std::to_string(y) + ")");
    }
    // The unnamed parameters, the sender's name and the data, are left out of the line.
    void ServiceRequested(uint32_t serviceId, uint32_t senderId, const std::string&, uint16_t kind,
                          const std::string& text, const TmblBuffer&) override
    {
        m_log.push_back("Game.ServiceRequested(" + std::to_string(serviceId) + ", " + std::to_string(senderId) +
                        ", " + std::to_string(kind) + ", " + Quote(text) + ")");
    }
    void SendFromService(uint32_t serviceId, uint32_t recordId, uint16_t kind, const std::string& text,
                         const TmblBuffer&, const ZxServiceRecord&) override
    {
        m_log.push_back("Game.SendFromService(" + std::to_string(serviceId) + ", " + std::to_string(recordId) +
                        ", " + std::to_string(kind) + ", " + Quote(text) + ")");
    }

private:
    std::vector<std::string>& m_log;
};

// Starts the owner's service in a rendezvous folder of its own and makes it the application's
// automation owner (the place's events and the chat window's 0x507 reach it); Remove gives the
// stand-in its place back.
class AutomationRig
{
public:
    AutomationRig(CRarozedApp& app, RecordingNeighbours& fakes) : site(fakes.log), m_app(app), m_fakes(fakes)
    {
        ::setenv("XDG_RUNTIME_DIR", m_runtime.path().c_str(), 1);
        // Built in the body, not the initializer list, because the service starts here and needs
        // the folder and the environment variable set first.
        owner = std::make_unique<CAutomation>(site, std::make_unique<RecordingGameHost>(fakes.log),
                                              win::test::kTestModule);
        CoreNeighbours neighbours = app.Neighbours();
        neighbours.automation = owner.get();
        app.SetNeighbours(neighbours);
    }
    ~AutomationRig()
    {
        CoreNeighbours neighbours = m_app.Neighbours();
        neighbours.automation = &m_fakes;
        m_app.SetNeighbours(neighbours);
    }
    AutomationRig(const AutomationRig&) = delete;
    AutomationRig& operator=(const AutomationRig&) = delete;

    const std::string& runtime() const { return m_runtime.path(); }

    // Declared before the owner, which refers to it, so that it is destroyed after it.
    RecordingSite site;
    std::unique_ptr<CAutomation> owner;

private:
    CRarozedApp& m_app;
    RecordingNeighbours& m_fakes;
    win::test::TempFolder m_runtime{"zxauto"};
};

} // namespace automationtest
