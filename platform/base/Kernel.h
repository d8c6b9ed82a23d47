#pragma once
// Kernel objects named by HANDLE: threads, events and processes, with the platform's waits.

#include "platform/base/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace win {

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_ABANDONED = 0x80;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD CREATE_SUSPENDED = 0x4;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);

// Threads. The handle stays valid (and its exit code readable) until CloseHandle.
HANDLE CreateThread(LPTHREAD_START_ROUTINE start, void* parameter, DWORD flags, DWORD* threadId);
HANDLE CreateThread(std::function<DWORD()> body, DWORD flags, DWORD* threadId);
// Returns the previous suspend count, or 0xFFFFFFFF for a bad handle.
DWORD ResumeThread(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
// Ends the calling thread (made by CreateThread) with the code; unwinds its stack.
[[noreturn]] void ExitThread(DWORD exitCode);
// Ids are small numbers of our own, unique for the life of the process, never 0.
DWORD GetCurrentThreadId();
DWORD GetThreadId(HANDLE thread);
// True while the thread with this id runs.
bool IsThreadAlive(DWORD threadId);

// Events.
HANDLE CreateEvent(BOOL manualReset, BOOL initialState);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// Waits for a thread or process to end or an event to be signalled (an auto-reset event is
// reset by the wait that takes it).
DWORD WaitForSingleObject(HANDLE object, DWORD ms);
// Returns WAIT_OBJECT_0 + index of the first signalled object (waitAll false) or WAIT_OBJECT_0
// when all are signalled at once (waitAll true).
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL waitAll, DWORD ms);

BOOL CloseHandle(HANDLE object);

// Processes: runs argv[0] (searched in PATH when it has no "/") with the arguments in argv and
// the working folder (empty: the current one). No shell is involved. Returns a handle to wait
// on, or null with GetLastError set.
HANDLE SpawnProcess(const std::vector<std::string>& argv, const std::string& workingFolder = {},
                    DWORD* processId = nullptr);
// One descriptor of the parent handed to the child at the number it expects there.
struct ChildDescriptor
{
    int parentFd;
    int childFd;
};
// As above, and the child holds exactly the descriptors given (a pipe at 3 and 4, /dev/null at
// 0, ...) and no other of the parent's, whether or not they were close-on-exec. With
// ownProcessGroup the child leads a process group of its own (its id the child's), which its own
// children join, so that they can be ended together: what is left of the group is killed when the
// child ends, before the child is reaped (after that the id may name another program's group).
// With an environment ("NAME=value" each) the child gets that one instead of the parent's; the
// program is still found on the parent's PATH.
HANDLE SpawnProcessWithDescriptors(const std::vector<std::string>& argv,
                                   const std::vector<ChildDescriptor>& descriptors, DWORD* processId = nullptr,
                                   bool ownProcessGroup = false,
                                   const std::vector<std::string>* environment = nullptr);
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
// The hard end (SIGKILL); the exit code reads as given. FALSE once the child has ended.
BOOL TerminateProcess(HANDLE process, UINT exitCode);
// The polite end (SIGTERM): the child may clean up; its exit code is what it makes of it
// (128 + 15 when the signal ends it). FALSE once the child has ended.
BOOL AskProcessToEnd(HANDLE process);

} // namespace win
