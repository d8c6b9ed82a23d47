#pragma once
// What the chat window's idle count needs besides the application's modal state: the idle limit,
// the idle-warning dialog (CIdleDlg, run modally), the disconnect with its notice, and telling the
// member afterwards that the session ended for idleness.

#include <memory>

class IIdleWarning
{
public:
    virtual ~IIdleWarning() = default;
    // Runs the dialog modally; true when it ended with OK. Messages and timers go on meanwhile.
    virtual bool RunModal() = 0;
    // Closes the dialog while it runs (WM_CLOSE); RunModal then returns false.
    virtual void Close() = 0;
};

class IIdleSite
{
public:
    virtual ~IIdleSite() = default;
    // Minutes without input, a sent line or a move after which the member is warned; 0 means no limit.
    virtual int GetIdleLimit() = 0;
    virtual std::unique_ptr<IIdleWarning> MakeIdleWarning() = 0;
    // CRarozedApp::DisconnectWithNotice.
    virtual void DisconnectWithNotice() = 0;
    // After the disconnect: the status bar and the room's transcript say it came of idleness.
    virtual void ShowIdleEnd() = 0;
};
