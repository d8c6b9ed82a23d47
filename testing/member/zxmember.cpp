// zxmember: one member of the community (or, with --count, several on connections of their own),
// without windows, for tests, scripts/run and the program's benchmark. Each signs on to the test
// server as a guest, stands in the room of a place and says the lines the server hands it (and,
// with --chatter, --votes and --walk, says lines of its own, puts votes up and walks now and
// then). Each thing a member does is one line on the standard output, "zxmember: NAME ...", and
// so is every broadcast it receives, "zxmember: NAME broadcast " and the record's bytes in hex.
// With --game the one member also carries out the game steps a test writes on its standard input
// (GameSteps.h). Options: MemberOptions.h.
//
// With --buddy it is one buddy-list member instead (BuddyMember.h), its password read from a
// file of mode 0600.
//
// With --answer, --call, --send-file or --local-address it is also a partner in voice calls and
// file transfers, in place and direct (PartnerRole.h), on the null sound devices, its dialogs' templates taken
// from the chat client's resource library.
//
// Exit codes: 0 after SIGINT or SIGTERM, 1 when a session cannot be made or ends, 2 for a
// wrong command line or an unusable password file.

#include "lib/tmbl/TmblDebug.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "platform/base/Kernel.h"
#include "platform/user/core/WinUser.h"
#include "testing/member/BuddyMember.h"
#include "testing/member/ChatMember.h"
#include "testing/member/GameSteps.h"
#include "testing/member/MemberOptions.h"
#include "testing/member/PartnerRole.h"
#include "testing/member/PasswordFile.h"
#include "platform/framework/CAsyncSocket.h"
#include "platform/resources/Resources.h"

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A game step read from the standard input, posted to the message loop's thread (lParam: the
// line, which the loop frees).
constexpr win::UINT kGameStepMessage = win::WM_APP + 1;

void readGameSteps(win::DWORD loopThread)
{
    std::string line;
    while (std::getline(std::cin, line))
        win::PostThreadMessage(loopThread, kGameStepMessage, 0, reinterpret_cast<win::LPARAM>(new std::string(line)));
}

// Each line a member reports goes to the standard output at once, with the member's name.
std::function<void(const std::string&)> reporterOf(const std::string& name)
{
    return [name](const std::string& line) {
        std::printf("zxmember: %s %s\n", name.c_str(), line.c_str());
        std::fflush(stdout);
    };
}

// A session that ends ends the program with exit code 1.
std::function<void(uint32_t)> quitterOf(int& exitCode)
{
    return [&exitCode](uint32_t) {
        exitCode = 1;
        win::PostQuitMessage(1);
    };
}

// The buddy role: one buddy-list member until the server ends its session or a stop signal.
int runBuddy(const zxmember::MemberOptions& options, const std::string& password)
{
    int exitCode = 0;
    {
        const std::string name = options.nickname;
        zxmember::BuddyMember member(
            options,
            password,
            reporterOf(name), quitterOf(exitCode));
        if (!member.start())
            return 1;
        win::MSG msg;
        while (win::GetMessage(&msg, nullptr, 0, 0) > 0)
            win::DispatchMessage(&msg);
    }
    ZxClnPlc::stopProtocol();
    return exitCode;
}

// The partner role's needs before anything starts: its connections' own address, sound on the
// null devices, sockets, and the dialogs' templates. The resource library, or null when it
// cannot be loaded.
win::HMODULE preparePartner(const zxmember::MemberOptions& options)
{
    tmblSetLocalAddress(options.localAddress);
    ::setenv("ZX_AUDIO", "null", 1);
    win::AfxSocketInit();
    win::HMODULE resources = win::LoadLibrary("ZxRes.dll");
    if (resources)
        win::SetCurrentResourceModule(resources);
    return resources;
}

} // namespace

int main(int argc, char** argv)
{
    zxmember::ParsedMemberOptions parsed = zxmember::parseMemberOptions({argv + 1, argv + argc});
    if (parsed.help) {
        std::fputs(zxmember::memberUsage(), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "zxmember: %s\n%s", parsed.error.c_str(), zxmember::memberUsage());
        return 2;
    }
    const zxmember::MemberOptions options = *parsed.options;
    std::string password;
    if (!options.passwordFile.empty()) {
        std::string error;
        std::optional<std::string> read = zxmember::readPasswordFile(options.passwordFile, error);
        if (!read) {
            std::fprintf(stderr, "zxmember: %s\n", error.c_str());
            return 2;
        }
        password = *read;
    }

    // The stop signals are taken by one waiting thread, which ends the message loop: no thread of
    // the library may take them first.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    win::MSG msg;
    win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE); // the thread's queue, before the waiter posts
    const win::DWORD loopThread = win::GetCurrentThreadId();
    std::thread([stopSignals, loopThread] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        win::PostThreadMessage(loopThread, win::WM_QUIT, 0, 0);
    }).detach();

    if (options.buddy) {
        tmblSetLocalAddress(options.localAddress);
        return runBuddy(options, password);
    }
    win::HMODULE partnerResources = nullptr;
    if (options.partner() && !(partnerResources = preparePartner(options))) {
        std::fprintf(stderr, "zxmember: the chat client's resource library ZxRes did not load\n");
        return 1;
    }
    if (ZxClnPlc::startProtocol(16, "ZxMemberSock", 0) != 0) {
        std::fprintf(stderr, "zxmember: the communication library did not start\n");
        return 1;
    }
    int exitCode = 0;
    {
        std::vector<std::unique_ptr<zxmember::ChatMember>> members;
        for (unsigned index = 0; index < options.count && exitCode == 0; ++index) {
            const zxmember::MemberOptions one = zxmember::memberOptionsOf(options, index);
            const std::string name = one.nickname;
            auto member = std::make_unique<zxmember::ChatMember>(
                one,
                reporterOf(name), quitterOf(exitCode));
            if (!member->start()) {
                std::fprintf(stderr, "zxmember: cannot connect to %s:%u\n", options.address.c_str(),
                             unsigned(options.port));
                exitCode = 1;
                break;
            }
            member->startChatter(one.chatterSeconds);
            member->startVoting(one.voteSeconds);
            member->startWalking(one.walkSeconds);
            members.push_back(std::move(member));
        }
        std::unique_ptr<zxmember::PartnerRole> partner;
        if (exitCode == 0 && options.partner()) {
            zxmember::ChatMember& member = *members.front();
            partner = std::make_unique<zxmember::PartnerRole>(options, member.place(), reporterOf(options.nickname));
            member.watchSignals([&partner](const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data) {
                partner->signalled(sender, text, data);
            });
            member.watchAnswers([&partner](uint32_t number, const TmblList* found) { partner->answered(number, found); });
        }
        std::unique_ptr<zxmember::GameSteps> game;
        if (exitCode == 0 && options.game) {
            zxmember::ChatMember& member = *members.front();
            const std::string name = options.nickname;
            game = std::make_unique<zxmember::GameSteps>(member.place(), reporterOf(name));
            member.watchLines([&game](uint32_t speaker, uint32_t target, uint16_t kind, const std::string& data) {
                game->heard(speaker, target, kind, data);
            });
            std::thread(readGameSteps, loopThread).detach();
        }
        if (exitCode == 0)
            while (win::GetMessage(&msg, nullptr, 0, 0) > 0) {
                if (msg.message == kGameStepMessage) {
                    std::unique_ptr<std::string> line(reinterpret_cast<std::string*>(msg.lParam));
                    if (game)
                        game->step(*line);
                    continue;
                }
                win::DispatchMessage(&msg);
            }
        if (game)
            members.front()->watchLines(nullptr);
        if (partner) {
            members.front()->watchSignals(nullptr);
            partner.reset();
        }
    }
    ZxClnPlc::stopProtocol();
    if (partnerResources) {
        win::SetCurrentResourceModule(nullptr);
        win::FreeLibrary(partnerResources);
    }
    return exitCode;
}
