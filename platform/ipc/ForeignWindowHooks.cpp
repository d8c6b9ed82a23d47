// Hands the message core's calls for other programs' windows to the program-window functions.
// Installed when the library is loaded, so that a program's first FindWindow already reaches
// the other programs.

#include "platform/ipc/Ipc.h"

namespace win::ipc {
namespace {

const detail::ForeignWindowHooks kProgramWindowHooks{
    FindProgramWindow, IsProgramWindow, SendProgramMessage, SendProgramMessageTimeout, PostProgramMessage,
};

[[maybe_unused]] const bool g_programWindowHooksInstalled =
    (detail::SetForeignWindowHooks(&kProgramWindowHooks), true);

} // namespace
} // namespace win::ipc
