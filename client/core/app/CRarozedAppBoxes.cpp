// The modal state, the message-box family, the steps of modal UI posted to the chat window and
// the core's other private messages of the chat window.

#include "client/core/app/CRarozedApp.h"

#include "client/core/neighbours/IAutomationOwner.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/neighbours/IMediaUi.h"
#include "client/core/neighbours/IStatusPictureUi.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/ChatWindowMessages.h"
#include "platform/base/Trace.h"
#include "platform/controls/MessageBox.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"

namespace {

// The formatted text gets this much room beyond its format (the suite's 1024-character cap).
constexpr size_t kBoxRoom = 1024;

} // namespace

void CRarozedApp::SetModalState(int modal)
{
    if (modal == m_modal)
        return;
    m_modal = modal;
    ChatView().EnableMainWindows(modal == 0);
    StatusPicture().Enable(modal == 0);
    Media().EnableTransferDialogs(modal == 0);
}

std::string CRarozedApp::JoinBoxText(const std::string& prefix, const std::string& message)
{
    return prefix.size() > 2 ? prefix + ": " + message : prefix + message;
}

std::string CRarozedApp::BuildBoxText(unsigned prefixId, std::initializer_list<unsigned> formatIds,
                                      std::span<const win::FormatArg> args)
{
    std::string formats;
    for (unsigned id : formatIds) {
        if (id != 0)
            formats += LoadString(id);
    }
    const std::string format = JoinBoxText(LoadString(prefixId), formats);
    return win::FormatText(format.size() + kBoxRoom, format.c_str(), args);
}

void CRarozedApp::ShowFormattedBox(Kind kind, const Ids& ids, std::span<const win::FormatArg> args)
{
    ShowMessageText(kind == Kind::Message ? 1 : 0,
                    BuildBoxText(ids.prefixId, {ids.formatId, ids.formatId2}, args));
}

void CRarozedApp::PostFormattedBox(Kind kind, const Ids& ids, std::span<const win::FormatArg> args)
{
    PostMessageText(kind == Kind::Message ? 1 : 0,
                    BuildBoxText(ids.prefixId, {ids.formatId, ids.formatId2}, args));
}

void CRarozedApp::ShowMessageText(int plain, const std::string& text)
{
    win::UINT type = win::MB_OK | win::MB_TASKMODAL | (plain ? 0 : win::MB_ICONINFORMATION);
    win::trace::Write("message box: " + text);
    RunModal([&] { win::MessageBox(nullptr, text.c_str(), m_pszAppName, type); });
}

void CRarozedApp::RunModal(const std::function<void()>& body)
{
    bool setHere = !IsModal();
    const win::HWND active = win::GetActiveWindow();
    if (setHere)
        SetModalState(1);
    body();
    if (!setHere)
        return;
    SetModalState(0);
    // The box went while every main window was disabled, so nothing took the activation back: the
    // window the member worked in gets it again, or the keyboard (F10 to the menu bar, a key
    // into a dialog) reaches no window of the program.
    if (!win::GetActiveWindow() && active && win::IsWindow(active) && win::IsWindowVisible(active) &&
        win::IsWindowEnabled(active))
        win::SetForegroundWindow(active);
}

void CRarozedApp::PostMessageText(int plain, const std::string& text)
{
    QueueUiStep(kWmShowMessageText, [this, plain, text] { ShowMessageText(plain, text); });
}

void CRarozedApp::PostUiStep(std::function<void()> step)
{
    QueueUiStep(kWmRunPostedStep, std::move(step));
}

void CRarozedApp::QueueUiStep(win::UINT message, std::function<void()> step)
{
    if (!win::PostMessage(ChatView().GetChatWindow(), message, 0, 0)) {
        win::OutputDebugString("CRarozedApp: no chat window for a posted box or step\n");
        return;
    }
    m_postedSteps.push_back(std::move(step));
}

void CRarozedApp::RunPostedSteps()
{
    // A box's own message loop reaches the chat window's later posts while the box is up: they
    // wait for the drain that runs now, so that every effect keeps the order it was raised in.
    if (m_runningPostedSteps)
        return;
    m_runningPostedSteps = true;
    while (!m_postedSteps.empty()) {
        std::function<void()> step = std::move(m_postedSteps.front());
        m_postedSteps.pop_front();
        step();
    }
    m_runningPostedSteps = false;
}

bool CRarozedApp::OnChatWindowMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    switch (message) {
    case kWmAvatarZoom:
        ShowAvatarZoom(static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam));
        return true;
    case kWmShowMessageText:
    case kWmRunPostedStep:
        RunPostedSteps();
        return true;
    case kWmShowPlaceWindow:
        if (m_place)
            m_place->ShowPlaceWindow();
        return true;
    case kWmConnectAgain:
        Connect();
        return true;
    case kWmDrainAutomationQueue:
        Automation().DrainQueue();
        return true;
    case kWmFavouritesDownloaded:
        OnFavouritesDownloaded(static_cast<uint32_t>(wParam));
        return true;
    case kWmVoiceDlgClosed:
        m_callDialog = nullptr;
        return true;
    case kWmFileDlgClosed:
        m_transferDialog = nullptr;
        return true;
    default:
        return false;
    }
}
