#include "tests/client/app/endtoend/FirstScreenServer.h"

#include "server/wire/HexText.h"
#include "testing/server/app/ServerOptions.h"

#include <string>
#include <utility>
#include <vector>

namespace firstscreen {

namespace {

// Seats of the start place's room: room for the client, the members and a few more.
constexpr uint16_t kStartPlaceSeats = 50;
// The auditorium's service an auditorium's server announces, by its record id.
constexpr uint32_t kAuditoriumServiceId = 321;

} // namespace

FirstScreenServer::FirstScreenServer(std::string address, std::string startPlace, std::function<uint64_t()> clock,
                                     std::optional<zxserver::AuditoriumRows> rows)
    : m_address(std::move(address)), m_startPlace(std::move(startPlace)), m_clock(std::move(clock)),
      m_rows(std::move(rows))
{
}

FirstScreenServer::~FirstScreenServer()
{
    Stop();
}

std::string FirstScreenServer::Start(uint16_t port)
{
    // The configuration zxtestserver makes from the same command line as scripts/run gives it.
    std::vector<std::string> arguments{"--address", m_address, "--port", std::to_string(port),
                                       "--value", "1009=", "--value", "1019=0"};
    // The Directory command opens the directory page (value 1022 picks value 1002's page).
    if (!m_directoryPage.empty())
        arguments.insert(arguments.end(), {"--value", "1002=" + m_directoryPage, "--value", "1022=1"});
    zxtest::ParsedServerOptions parsed = zxtest::parseServerOptions(arguments);
    if (!parsed.options)
        return "server options: " + parsed.error;
    zxserver::ServerConfig config = parsed.options->config;
    if (m_clock)
        config.clock = m_clock;
    if (m_rows)
        config.services.push_back({kAuditoriumServiceId, zxserver::AuditoriumService::kNumber, 1, {}});
    if (m_gameService)
        config.services.push_back({kGameServiceId, zxserver::GameService::kNumber, 1, {}});
    // Its problems are asked for by the tests; the log would only fill their output.
    config.logSink = [](const std::string&) {};
    m_server = std::make_unique<zxtest::TestServer>(std::move(config));
    m_places = std::make_unique<zxtest::PlaceServer>(*m_server);
    if (!m_server->start())
        return "the test server does not listen on " + m_address + ": " + m_server->error();
    if (m_rows)
        m_places->model()->defineAuditorium(m_startPlace, kStartPlaceSeats, *m_rows);
    else
        m_places->model()->definePlace(m_startPlace, kStartPlaceSeats);
    if (m_gameService) {
        m_places->model()->addService(kGameServiceId);
        m_places->model()->setGameService(kGameServiceId);
    }
    return {};
}

std::vector<std::string> FirstScreenServer::FramesOf(const std::string& member, const std::string& hexPrefix)
{
    std::vector<std::string> found;
    if (!m_server)
        return found;
    const int connection = m_server->memberConnection(member);
    if (connection == 0)
        return found;
    for (const std::string& frame : m_server->frames(connection)) {
        std::string hex = zxserver::hexText(frame);
        if (hex.compare(0, hexPrefix.size(), hexPrefix) == 0)
            found.push_back(std::move(hex));
    }
    return found;
}

void FirstScreenServer::Stop()
{
    if (m_server)
        m_server->stop();
    m_places.reset();
    m_server.reset();
}

} // namespace firstscreen
