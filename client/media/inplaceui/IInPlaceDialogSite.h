#pragma once
// What the Receive File and Send File dialogs ask of their program: texts and colours, boxes and
// questions with the main windows disabled around them, lookups of a member, the identity window,
// the folders, the gesture palette and the avatar gallery, the balloons a previewed gesture plays in and
// the peer-to-peer hand-over of a large file.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <optional>
#include <string>

class CBalloonManager;
class ZxElementData;

namespace win {
class CWnd;
}

namespace inplace {

class IInPlaceDialogSite
{
public:
    virtual ~IInPlaceDialogSite() = default;

    virtual std::string String(uint32_t id) = 0;
    // The resource library's colour of that index.
    virtual win::COLORREF Color(int index) = 0;

    // An OK box now, and one shown after the current event returns; both under the prefix.
    virtual void ShowBox(uint32_t prefixId, const std::string& text) = 0;
    virtual void PostBox(uint32_t prefixId, const std::string& text) = 0;
    // A Yes/No question with the main windows disabled meanwhile; true for Yes.
    virtual bool Ask(const std::string& text) = 0;
    // Disables (true) or enables the main windows around a file dialog or the gallery.
    virtual void SetModal(bool modal) = 0;

    // A lookup of the member by name through the place; its request id, 0 when none was sent.
    virtual uint32_t LookUpMember(const std::string& name) = 0;
    // Raises the member's identity window, or opens one for the found element.
    virtual void ShowIdentity(const ZxElementData& member) = 0;

    virtual std::string GestureFolder() = 0;
    virtual std::string AvatarFolder() = 0;
    // The user's download folder, where ordinary files are offered to be saved.
    virtual std::string DownloadFolder() = 0;
    // The offered name made a plain base name.
    virtual std::string SafeFileName(const std::string& offered) = 0;
    virtual bool LargeAvatars() = 0;

    // The palette opens over the anchor (screen rectangle) in its transfer mode.
    virtual void OpenGesturePalette(const win::RECT& anchor) = 0;
    // The gallery, modally; the chosen picture's full path, none when cancelled.
    virtual std::optional<std::string> ChooseAvatar(const std::string& folder) = 0;
    // The chat window's balloons, where a previewed gesture plays; null when there are none.
    virtual CBalloonManager* Balloons() = 0;

    // A file above the in-place limit goes peer-to-peer; true when its transfer dialog opened.
    virtual bool SendPeerToPeer(uint32_t memberId, const std::string& memberName, const std::string& path) = 0;
};

} // namespace inplace
