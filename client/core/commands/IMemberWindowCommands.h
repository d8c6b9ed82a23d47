#pragma once
// What the application's commands ask of the windows kept per member: the identity sheet, the
// instant-message windows and the ignore list's dialog.

#include <cstdint>
#include <string>

class IMemberWindowCommands
{
public:
    virtual ~IMemberWindowCommands() = default;

    // The identity sheet "My Identity", modal; the caller sets the modal state around it.
    virtual void RunIdentitySheet() = 0;
    virtual void OpenNewImWindow() = 0;
    // The member's instant-message window, raised when open.
    virtual void OpenImWindow(uint32_t memberId, const std::string& displayName) = 0;
    // The Ignore List dialog, modal.
    virtual void ShowIgnoreList() = 0;
};
