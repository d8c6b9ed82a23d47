#pragma once
// The test server with its place model in the test process, as zxtestserver runs for scripts/run:
// on a loopback address other than 127.0.0.1 (the client maps that one to the edition's server),
// on a free port, with the sample community's sign-on values, value 1009 empty so that the
// client signs on at once, and names-display value 1019 off (guests are shown by nickname); the
// start place defined before anyone comes. The clock may be given
// (the virtual clock of a test that moves time itself).

#include "testing/server/TestServer.h"
#include "testing/server/place/PlaceServer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace firstscreen {

class FirstScreenServer
{
public:
    // With rows the start place is an auditorium: its room is the stage, its rows the audience,
    // and the server announces the auditorium's service, which the model plays there.
    FirstScreenServer(std::string address, std::string startPlace, std::function<uint64_t()> clock = {},
                      std::optional<zxserver::AuditoriumRows> rows = std::nullopt);
    // The model goes before the server it runs on.
    ~FirstScreenServer();
    FirstScreenServer(const FirstScreenServer&) = delete;
    FirstScreenServer& operator=(const FirstScreenServer&) = delete;

    // Announces the game service (number 328), which the model plays (GameService.h), as the
    // scene of scripts/run has it; before Start.
    void OfferGameService() { m_gameService = true; }
    // Gives the directory page at sign-on (value 1002), as scripts/run's server does.
    void GiveDirectoryPage(std::string address) { m_directoryPage = std::move(address); }
    static constexpr uint32_t kGameServiceId = 328;

    // Listens (on a free port, or on the port given: a server back after a Stop) and defines the
    // start place; an error text, empty when it runs.
    std::string Start(uint16_t port = 0);
    uint16_t Port() const { return m_server ? m_server->port() : 0; }
    // Between a Stop and the next Start nothing listens.
    bool Running() const { return m_server != nullptr; }
    const std::string& Address() const { return m_address; }
    const std::string& StartPlace() const { return m_startPlace; }

    zxtest::TestServer& Server() { return *m_server; }
    // The model, held: use within one statement (PlaceServer.h).
    zxtest::PlaceServer::HeldModel Model() { return m_places->model(); }

    // The frames a member's connection sent, in hex, that begin with the prefix ("" for all).
    std::vector<std::string> FramesOf(const std::string& member, const std::string& hexPrefix = {});

    void Stop();

private:
    std::string m_address;
    std::string m_startPlace;
    std::function<uint64_t()> m_clock;
    std::string m_directoryPage;
    std::optional<zxserver::AuditoriumRows> m_rows;
    bool m_gameService = false;
    std::unique_ptr<zxtest::TestServer> m_server;
    std::unique_ptr<zxtest::PlaceServer> m_places;
};

} // namespace firstscreen
