#pragma once
// What a "Send Instant Message" window reaches around it: the place's pending list, the registry
// that keeps one window per member (key 0 for the window without a recipient), the display name
// of a found member, the boxes, the edition's gesture switch, the chat window's idle count and the
// people manager's palettes. The program serves it from the application; tests record it.

#include <cstdint>
#include <string>

class CEmoticonPalette;
class CGesturePalette;
class CImDlg;
class CPendingList;
class ZxElementData;

class IImWindowSite
{
public:
    virtual ~IImWindowSite() = default;

    // The place's pending list; null while there is no place.
    virtual CPendingList* PendingList() = 0;
    // CMemberWindows::GetImWindow and SetImWindow (which prunes).
    virtual CImDlg* GetImWindow(uint32_t key) = 0;
    virtual void SetImWindow(uint32_t key, CImDlg* window) = 0;
    // CRarozedApp::GetUserInfoName2.
    virtual std::string DisplayName(const ZxElementData& description) = 0;
    // GetGesturesInIM of the resource library.
    virtual bool GesturesInIm() = 0;
    // The chat window's idle-minute counter starts again; nothing without a chat window.
    virtual void ResetIdleCount() = 0;

    // The people manager's palettes, null while it does not exist; the gesture folder and the
    // emoticon settings file.
    virtual CGesturePalette* GesturePalette() = 0;
    virtual CEmoticonPalette* EmoticonPalette() = 0;
    virtual std::string GestureFolder() = 0;
    virtual std::string EmoticonPath() = 0;
};
