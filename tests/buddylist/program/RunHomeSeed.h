#pragma once
// The homes as scripts/run seeds them, by the run's own shell functions (scripts/room.sh,
// scripts/kesto.sh), so that the tests start the programs over what a run gives them.

#include "testing/xvfb/XvfbServer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kestotest {

// The folder of the suite's programs, where the run's functions find them.
inline std::string ProgramFolder()
{
    return std::filesystem::path(ZX_KESTO).parent_path().string();
}

// The run's commands in bash with both scripts read, in that environment ("NAME=value" each);
// the exit status, 0 when they succeeded.
inline int RunSeedCommands(const std::string& commands, const std::vector<std::string>& environment = {})
{
    std::vector<std::string> args = {"env"};
    args.insert(args.end(), environment.begin(), environment.end());
    args.insert(args.end(), {"bash", "-c",
                             "source '" ZX_SOURCE_DIR "/scripts/room.sh' && source '" ZX_SOURCE_DIR
                             "/scripts/kesto.sh' && " +
                                 commands});
    return win::test::RunProgram(args);
}

// The run home of the member "Runner" (kivrooms) and Runner@buddy (kesto, with Ann and Mira on its
// list) for the server at address:port; the exit status of the seeding.
inline int SeedRunHome(const std::string& home, const std::string& address, const std::string& port)
{
    return RunSeedCommands("prepare_room_home '" + ProgramFolder() + "' '" + home + "' " + address + " " +
                           port + " Runner >/dev/null && prepare_kesto_home '" + ProgramFolder() + "' '" +
                           home + "' " + address);
}

} // namespace kestotest
