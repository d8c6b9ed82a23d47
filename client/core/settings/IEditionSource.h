#pragma once
// What the settings take from the resource library: its edition strings, its string table, its
// file-sending switch and its avatar-service switch.

#include <string>

class IEditionSource
{
public:
    virtual ~IEditionSource() = default;
    // Edition string by index (the library's GetString); empty for an unknown index.
    virtual std::string GetEditionString(unsigned index) = 0;
    // A string of the library's string table; empty when it has none of that number.
    virtual std::string LoadString(unsigned id) = 0;
    // The library's GetSendFile switch.
    virtual int GetSendFile() = 0;
    // The library's IsUseAvatarService switch: non-zero when the edition's faces come from the
    // server's avatar service rather than from the user's own picture files.
    virtual int IsUseAvatarService() = 0;
};
