/*
 * Joins the conference client to the running frame, in both directions. Data of the conference
 * service comes from the service link's route table through m_route into m_client, while the
 * client reaches back through the IConfSurroundings methods for boxes, sound, blink and buddy
 * data. The route is registered only while this object lives, so the frame and its service link
 * must outlive it.
 */
#include "buddylist/program/ProgramConferences.h"

#include "buddylist/conference/windows/ConfWindowFactory.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/frame/CMainFrame.h"
#include "buddylist/im/IncomingDecision.h"
#include "buddylist/messages/IMessageWindowHost.h"
#include "buddylist/service/CServiceLink.h"
#include "platform/controls/MessageBox.h"
#include "platform/ipc/ThreadPort.h"

// m_route keeps to the declaration order of the members: it is built after m_client, which it is
// given.
ProgramConferences::ProgramConferences(CMainFrame& frame, FrameConferences& conferences, const CIniSettings& settings,
                                       IMessageWindowHost& alerts)
    : m_frame(frame), m_settings(settings), m_alerts(alerts), m_route(frame.GetServiceLink(), m_client),
      m_windows(std::make_unique<ConfWindowFactory>(conferences, alerts, &frame.GetAdHost()))
{
    // The client gets its route, surroundings and window factory before the route is registered,
    // so no service data can reach it half set up.
    m_client.Init(m_route, *this, *m_windows);
    m_frame.GetServiceLink().Routes().Set(CConfRoomProt::kServiceType, &m_route);
}

ProgramConferences::~ProgramConferences()
{
    // Unregistered before the members are destroyed; otherwise the link would keep a pointer to a
    // dead route.
    m_frame.GetServiceLink().Routes().Set(CConfRoomProt::kServiceType, nullptr);
}

void ProgramConferences::Up()
{
    m_client.OnServiceUp();
}

void ProgramConferences::Down()
{
    m_client.OnDisconnected();
}

void ProgramConferences::JoinConference(const std::string& key, uint32_t member, const std::optional<win::RECT>& at)
{
    // The place is handed over before the join, so it is already known when the join opens the
    // window. Without a place the client is left to choose.
    if (at)
        m_client.PlaceWindow(member, *at);
    m_client.JoinByName(key, member);
}

void ProgramConferences::ShowConferenceInvitation(const std::string& key, const std::string& text, uint32_t member,
                                                  const std::string& name)
{
    m_client.ShowInvitation(ConfInvitation{key, text, member, name, 0});
}

void ProgramConferences::ShowBox(const std::string& text)
{
    win::MessageBox(m_frame.m_hWnd, text.c_str(), ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
}

void ProgramConferences::Post(std::function<void()> job)
{
    // The job goes to the calling thread's own port and does not run inside this call. A thread
    // without a port drops the job.
    if (auto port = win::ipc::ThreadPort::ForCurrentThread())
        port->post(std::move(job));
}

void ProgramConferences::PlayAlertSound(const std::string& file)
{
    m_alerts.PlayAlertSound(file);
}

void ProgramConferences::StartBlink(int count)
{
    m_alerts.StartBlink(count);
}

std::optional<std::string> ProgramConferences::FindBuddyDisplayName(const std::string& memberName)
{
    // The buddy manager's empty name means no such display name, which the client sees as nullopt
    // rather than as an empty text.
    std::string display = m_frame.GetBuddyManager().GetDisplayName(memberName);
    if (display.empty())
        return std::nullopt;
    return display;
}

bool ProgramConferences::IsBlocked(const std::string& memberName)
{
    // Mode and both lists are read afresh at each call, so a changed visibility setting counts
    // from the next question on.
    CBuddyManager& manager = m_frame.GetBuddyManager();
    return IsBlockedBy(manager.GetMode(), manager.GetAllowed(), manager.GetNotAllowed(), memberName);
}
