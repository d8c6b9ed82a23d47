/*
 * Starts the session to a community server and reacts to how the attempt ends. connect marks the
 * attempt as pending and clears the place's view; connected and disconnected end the pending state
 * and pass control to the application. That shared flag keeps a repeated request from starting a
 * second attempt.
 */
#include "client/core/place/CConnection.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/LibraryCallback.h"
#include "client/core/signon/KeyedProof.h"
#include "client/core/signon/LinuxMachineIdReaders.h"
#include "lib/tmbl/ZxConnParams.h"
#include "platform/base/Trace.h"

CConnection::CConnection(CRarozedApp& app) : m_app(app) {}

CConnection::~CConnection() = default;

uint32_t CConnection::connect(const std::string& host, uint16_t port)
{
    win::OutputDebugString("CConnection::connect\n");
    // Only the host is compared, not the port. Another host gets through even while an attempt is
    // pending.
    if (m_connecting && host == m_host && !isConnected())
        return 0;
    m_connecting = 1;
    m_host = host;
    if (CPlace* place = m_app.GetPlace()) {
        place->ConnectionStarting();
        place->ClearView(m_app.m_welcomePage);
    }
    ZxConnParams params(port == kCommunityPort ? 0 : port);
    uint32_t result = ZxConnector::connect(host.c_str(), params);
    // Without this, the next call for the same host would return 0 without trying.
    if (result != 0)
        m_connecting = 0;
    return result;
}

void CConnection::connected()
{
    LibraryCallbackScope scope;
    win::OutputDebugString("CConnection::connected\n");
    m_connecting = 0;
    for (TmblListIter it = namedValues().first(); !it.atEnd(); it.next())
        m_app.TakeNamedValue(*static_cast<const ZxAttribute*>(it.item()));

    LinuxMachineIdReaders systemReaders;
    IMachineIdReaders& readers = m_app.Neighbours().machineId ? *m_app.Neighbours().machineId : systemReaders;
    // Computed before the sign-on page is shown, because the sign-on presents this token.
    m_app.m_machineToken = MachineToken(m_app.m_signOn.loginUserName, MachineIdentifierText(readers));

    if (!m_app.LoadFavourites())
        m_app.ResetFavouritesMenu();
    m_app.ShowSignOnPage();
    if (m_app.m_directoryAtStart)
        m_app.ShowDirectory(1);
}

void CConnection::disconnected(uint32_t reason)
{
    LibraryCallbackScope scope;
    m_connecting = 0;
    if (m_app.IsRunning())
        m_app.FinishDisconnect(reason);
}
