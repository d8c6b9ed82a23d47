#pragma once
// Channels between the programs of one user on one machine: top windows found across programs,
// WM_COPYDATA with a reply, posted messages, restore and foreground requests, and the DDE
// management library (DDEML) with services, topics, items, request, poke, execute and advise.
//
// Every channel is a Unix-domain socket in the user's rendezvous folder:
// $XDG_RUNTIME_DIR/vezivazod/, or vezivazod-<uid> in the temporary folder when XDG_RUNTIME_DIR
// is unset; ZX_RENDEZVOUS names another folder (a run of its own: only the programs started
// with it meet there). The folder is created with mode 0700 and checked before every use (a
// real folder, not a link, owned by us, mode 0700); when a check fails the channel refuses to
// work and ipc::GetChannelError() says why (the trace sink says it too). Each side checks the
// other's uid (SO_PEERCRED) and refuses a peer of another uid. A program that takes part listens
// on "<pid>.sock" there; the socket of a program that died is removed by whoever finds it.
//
// Waits that keep dispatching: while a cross-program send or a synchronous DDE call waits for
// its answer, the waiting thread goes on handling messages sent to it, the DDE traffic of its
// instances and its timers (WM_TIMER); its other posted messages wait. A WM_QUIT seen meanwhile
// is posted again when the wait ends.

#include "platform/base/WinTypes.h"
#include "platform/user/core/WinUser.h"

#include <functional>
#include <string>

namespace win {


// ---- Program windows -----------------------------------------------------------------------

constexpr UINT WM_COPYDATA = 0x004A;

// The hand-over record of WM_COPYDATA: wParam is the sending window (or null), lParam points at
// this record. The receiver sees a copy whose block holds cbData bytes followed by one zero
// byte not counted in cbData, so text handlers never run past it.
struct COPYDATASTRUCT
{
    ULONG_PTR dwData = 0;
    DWORD cbData = 0;
    LPVOID lpData = nullptr;
};
using PCOPYDATASTRUCT = COPYDATASTRUCT*;

// At most this many bytes travel in one WM_COPYDATA.
constexpr DWORD kMaxCopyDataBytes = 65536;
// The time-out of SendProgramMessage.
constexpr UINT kProgramSendTimeoutMs = 5000;

// While this library is loaded, the message core hands other programs' windows to the functions
// below: FindWindow (after this process's own windows) to FindProgramWindow, IsWindow to
// IsProgramWindow, SendMessage and SendMessageTimeout to SendProgramMessage(Timeout) and
// PostMessage to PostProgramMessage, so that code written with the plain names reaches them.
//
// Makes a top-level window of this process findable by other programs under its class name
// and its current title (the suite does this for the main windows it creates). Fails
// (GetLastError) for a window that is not a live top-level window of this process, and when
// the rendezvous folder is refused.
BOOL PublishProgramWindow(HWND hwnd);
BOOL UnpublishProgramWindow(HWND hwnd);

// The first published window, in this process first and then in the other programs of the user
// in the order of their process ids, whose class name and title match (without regard to
// ASCII case; null matches any). A window of another program is named by a handle of this
// process that the functions below accept; the same window always gets the same handle.
HWND FindProgramWindow(LPCSTR className, LPCSTR windowName);
// The first window that the program with this process id published, or null.
HWND FindProgramWindowOfProcess(DWORD processId);
// The process of a window found above (this process for its own windows), 0 for none.
DWORD GetProgramWindowProcessId(HWND hwnd);

// Sends to a window of this or another program and waits for the reply while dispatching (see
// above). Across programs only WM_COPYDATA (lParam a COPYDATASTRUCT, at most kMaxCopyDataBytes,
// wParam the sending window), WM_NULL, WM_CLOSE, WM_COMMAND and messages from WM_USER on
// travel, with wParam and lParam as plain numbers. On failure or time-out the result is 0 and
// GetLastError tells ERROR_TIMEOUT, ERROR_INVALID_WINDOW_HANDLE, ERROR_ACCESS_DENIED or
// ERROR_INVALID_PARAMETER.
LRESULT SendProgramMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// SMTO_BLOCK makes the wait handle nothing. Returns 1 when the reply came (stored in result).
LRESULT SendProgramMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                                  UINT timeoutMs, DWORD_PTR* result);
// Posts to a window of this or another program; WM_COPYDATA cannot be posted.
BOOL PostProgramMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A live window of this process, or a window of another program that it still publishes.
BOOL IsProgramWindow(HWND hwnd);
// Asks the program that owns the window to restore it (as ShowWindow with SW_RESTORE) or to
// bring it to the foreground.
BOOL RestoreProgramWindow(HWND hwnd);
BOOL SetForegroundProgramWindow(HWND hwnd);

namespace ipc {

enum class WindowRequest
{
    Restore = 1,
    Foreground = 2,
};

// Carries out restore and foreground requests for this process's windows; installed by the
// window manager. It may be called on any thread (requests from other programs arrive on a
// channel thread). Without a handler the requests are accepted and change nothing.
void SetWindowRequestHandler(std::function<BOOL(HWND, WindowRequest)> handler);

// Why the channel refused to work last (empty while nothing was refused).
std::string GetChannelError();

// The rendezvous folder this process uses now (no trailing "/").
std::string RendezvousFolder();

} // namespace ipc

// ---- DDE management library ----------------------------------------------------------------

using HCONV = struct HCONV__*;
using HSZ = struct HSZ__*;
using HDDEDATA = struct HDDEDATA__*;
using LPBYTE = BYTE*;

using PFNCALLBACK = HDDEDATA (*)(UINT uType, UINT uFmt, HCONV hconv, HSZ hsz1, HSZ hsz2, HDDEDATA hdata,
                                 ULONG_PTR dwData1, ULONG_PTR dwData2);

// Kept for the callers that pass one; its fields are not used.
struct CONVCONTEXT
{
    UINT cb = sizeof(CONVCONTEXT);
    UINT wFlags = 0;
    UINT wCountryID = 0;
    int iCodePage = 0;
    DWORD dwLangID = 0;
    DWORD dwSecurity = 0;
};
using PCONVCONTEXT = CONVCONTEXT*;

// Code pages of string handles; texts are UTF-8 whichever is given.
constexpr int CP_WINANSI = 1004;
constexpr int CP_WINUNICODE = 1200;

// Transaction classes, flags and types.
constexpr UINT XCLASS_BOOL = 0x1000;
constexpr UINT XCLASS_DATA = 0x2000;
constexpr UINT XCLASS_FLAGS = 0x4000;
constexpr UINT XCLASS_NOTIFICATION = 0x8000;
constexpr UINT XTYPF_NOBLOCK = 0x0002;
constexpr UINT XTYPF_NODATA = 0x0004;
constexpr UINT XTYPF_ACKREQ = 0x0008;
constexpr UINT XTYP_MASK = 0x00F0;
constexpr UINT XTYP_SHIFT = 4;

constexpr UINT XTYP_ERROR = 0x0000 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK;
constexpr UINT XTYP_ADVDATA = 0x0010 | XCLASS_FLAGS;
constexpr UINT XTYP_ADVREQ = 0x0020 | XCLASS_DATA | XTYPF_NOBLOCK;
constexpr UINT XTYP_ADVSTART = 0x0030 | XCLASS_BOOL;
constexpr UINT XTYP_ADVSTOP = 0x0040 | XCLASS_NOTIFICATION;
constexpr UINT XTYP_EXECUTE = 0x0050 | XCLASS_FLAGS;
constexpr UINT XTYP_CONNECT = 0x0060 | XCLASS_BOOL | XTYPF_NOBLOCK;
constexpr UINT XTYP_CONNECT_CONFIRM = 0x0070 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK;
constexpr UINT XTYP_XACT_COMPLETE = 0x0080 | XCLASS_NOTIFICATION;
constexpr UINT XTYP_POKE = 0x0090 | XCLASS_FLAGS;
constexpr UINT XTYP_REGISTER = 0x00A0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK;
constexpr UINT XTYP_REQUEST = 0x00B0 | XCLASS_DATA;
constexpr UINT XTYP_DISCONNECT = 0x00C0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK;
constexpr UINT XTYP_UNREGISTER = 0x00D0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK;
constexpr UINT XTYP_WILDCONNECT = 0x00E0 | XCLASS_DATA | XTYPF_NOBLOCK;

// Acknowledgement flags answered by XTYP_POKE, XTYP_EXECUTE and XTYP_ADVDATA callbacks.
constexpr UINT DDE_FACK = 0x8000;
constexpr UINT DDE_FBUSY = 0x4000;
constexpr UINT DDE_FNOTPROCESSED = 0x0000;

// DdeNameService commands.
constexpr UINT DNS_REGISTER = 0x0001;
constexpr UINT DNS_UNREGISTER = 0x0002;
constexpr UINT DNS_FILTERON = 0x0004;
constexpr UINT DNS_FILTEROFF = 0x0008;

// DdeCreateDataHandle: the application keeps the handle after returning it from a callback.
constexpr UINT HDATA_APPOWNED = 0x0001;

// Errors (DdeGetLastError, DdeInitialize).
constexpr UINT DMLERR_NO_ERROR = 0;
constexpr UINT DMLERR_ADVACKTIMEOUT = 0x4000;
constexpr UINT DMLERR_BUSY = 0x4001;
constexpr UINT DMLERR_DATAACKTIMEOUT = 0x4002;
constexpr UINT DMLERR_DLL_NOT_INITIALIZED = 0x4003;
constexpr UINT DMLERR_DLL_USAGE = 0x4004;
constexpr UINT DMLERR_EXECACKTIMEOUT = 0x4005;
constexpr UINT DMLERR_INVALIDPARAMETER = 0x4006;
constexpr UINT DMLERR_LOW_MEMORY = 0x4007;
constexpr UINT DMLERR_MEMORY_ERROR = 0x4008;
constexpr UINT DMLERR_NOTPROCESSED = 0x4009;
constexpr UINT DMLERR_NO_CONV_ESTABLISHED = 0x400A;
constexpr UINT DMLERR_POKEACKTIMEOUT = 0x400B;
constexpr UINT DMLERR_POSTMSG_FAILED = 0x400C;
constexpr UINT DMLERR_REENTRANCY = 0x400D;
constexpr UINT DMLERR_SERVER_DIED = 0x400E;
constexpr UINT DMLERR_SYS_ERROR = 0x400F;
constexpr UINT DMLERR_UNADVACKTIMEOUT = 0x4010;
constexpr UINT DMLERR_UNFOUND_QUEUE_ID = 0x4011;

// At most this many bytes travel in one DDE data item.
constexpr DWORD kMaxDdeDataBytes = 65536;

// Instances. An instance belongs to the thread that initialises it: its callback runs on that
// thread, from its message loop (DDE traffic arrives as posted messages) and from the waits of
// its synchronous calls, and its other calls must come from that thread. *pidInst 0 makes a new
// instance; an existing one keeps its identifier and takes the new afCmd (not otherwise used).
// Fails with DMLERR_SYS_ERROR when the rendezvous folder is refused.
UINT DdeInitialize(DWORD* pidInst, PFNCALLBACK pfnCallback, DWORD afCmd, DWORD ulRes);
// Ends every conversation of the instance (the partners hear XTYP_DISCONNECT), unregisters its
// service names and frees its data handles.
BOOL DdeUninitialize(DWORD idInst);
// The last error of the instance, which is then reset to DMLERR_NO_ERROR.
UINT DdeGetLastError(DWORD idInst);

// String handles: one handle per text without regard to ASCII case (the first spelling is
// kept), counted; at most 255 bytes.
HSZ DdeCreateStringHandle(DWORD idInst, LPCSTR psz, int iCodePage);
BOOL DdeFreeStringHandle(DWORD idInst, HSZ hsz);
BOOL DdeKeepStringHandle(DWORD idInst, HSZ hsz);
// With psz null: the length of the text. Otherwise copies at most cchMax - 1 bytes and a zero
// and returns the bytes copied. 0 for an unknown handle.
DWORD DdeQueryString(DWORD idInst, HSZ hsz, LPSTR psz, DWORD cchMax, int iCodePage);
// Compares the texts without regard to ASCII case: -1, 0 or 1 (a null handle sorts first).
int DdeCmpStringHandles(HSZ hsz1, HSZ hsz2);

// DNS_REGISTER hsz1: other programs may connect to the service; every DDE instance of the user
// hears XTYP_REGISTER (hsz1 the service, hsz2 a name of this instance). DNS_UNREGISTER hsz1
// (null: every name of the instance) likewise with XTYP_UNREGISTER. Connections reach only
// instances that registered the service, whose callback accepts or refuses them.
HDDEDATA DdeNameService(DWORD idInst, HSZ hsz1, HSZ hsz2, UINT afCmd);

// Conversations. DdeConnect asks every instance of the user that registered the service (this
// program's first, then by process id) until one's callback accepts the topic.
HCONV DdeConnect(DWORD idInst, HSZ hszService, HSZ hszTopic, PCONVCONTEXT pCC);
// Ends the conversation; the partner hears XTYP_DISCONNECT.
BOOL DdeDisconnect(HCONV hConv);

// A synchronous transaction on a client conversation: XTYP_REQUEST answers a data handle (the
// caller frees it) or null; XTYP_POKE, XTYP_EXECUTE, XTYP_ADVSTART (optionally with
// XTYPF_NODATA) and XTYP_ADVSTOP answer nonzero when the server acknowledged. pdwResult gets the
// server's acknowledgement flags. The wait ends after dwTimeout ms with null and a time-out
// error; a second synchronous transaction of the same thread during the wait fails at once
// (DMLERR_REENTRANCY). pData/cbData are the bytes of a poke or execute (at most
// kMaxDdeDataBytes).
HDDEDATA DdeClientTransaction(LPBYTE pData, DWORD cbData, HCONV hConv, HSZ hszItem, UINT wFmt, UINT wType,
                              DWORD dwTimeout, DWORD* pdwResult);

// Asks the instance's own callback for the data of (topic, item) (XTYP_ADVREQ) once per advise
// link of its server conversations and sends it to each linked client (XTYP_ADVDATA there).
// Null topic or item matches every one.
BOOL DdePostAdvise(DWORD idInst, HSZ hszTopic, HSZ hszItem);

// Data handles: cb bytes from pSrc (zeros when null) placed at offset cbOff; the block always
// has one more zero byte after its end, not counted in its size. A handle returned from a
// callback is sent and freed by the library unless made with HDATA_APPOWNED.
HDDEDATA DdeCreateDataHandle(DWORD idInst, LPBYTE pSrc, DWORD cb, DWORD cbOff, HSZ hszItem, UINT wFmt,
                             UINT afCmd);
LPBYTE DdeAccessData(HDDEDATA hData, DWORD* pcbDataSize);
BOOL DdeUnaccessData(HDDEDATA hData);
// Copies at most cbMax bytes from offset cbOff; with pDst null answers the size.
DWORD DdeGetData(HDDEDATA hData, LPBYTE pDst, DWORD cbMax, DWORD cbOff);
BOOL DdeFreeDataHandle(HDDEDATA hData);

} // namespace win
