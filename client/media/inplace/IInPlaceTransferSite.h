#pragma once
// What the in-place transfer manager needs of its program: the place's whispers, the local
// member, the settings, boxes, the gesture palette and the two dialogs.

#include <cstdint>
#include <string>

class CInPlaceTransfer;
class CTransferFile;
class TmblBuffer;

namespace inplace {

class IReceiveFileDialog;
class ISendFileDialog;

class IInPlaceTransferSite
{
public:
    virtual ~IInPlaceTransferSite() = default;

    virtual uint32_t MyselfId() = 0;
    // False when the setting EnableSendingFiles is 0 or the member stands on an auditorium's stage.
    virtual bool TransfersAllowed() = 0;
    virtual bool MainWindowMinimised() = 0;

    virtual std::string String(uint32_t id) = 0;
    // Shown after the current event returns.
    virtual void PostMessageBox(uint32_t prefixId, const std::string& text) = 0;
    // Posts the chat window's 0x508, which comes back as CInPlaceTransfer::OnMessage.
    virtual void PostTransferMessage() = 0;

    virtual std::string GestureFolder() = 0;
    // The palette rescans the gesture folder even though it is unchanged.
    virtual void RescanGestures() = 0;
    virtual std::string SelectedGestureTitle() = 0;
    virtual void ClearGestureSelection() = 0;

    // The dialogs, made and started; null when the window cannot be made.
    virtual IReceiveFileDialog* OpenReceiveDialog(CInPlaceTransfer& manager, uint32_t senderId,
                                                  const std::string& senderName,
                                                  const CTransferFile& file) = 0;
    virtual ISendFileDialog* OpenSendDialog(CInPlaceTransfer& manager, const std::string& path,
                                            uint32_t memberId, const std::string& memberName) = 0;
};

} // namespace inplace
