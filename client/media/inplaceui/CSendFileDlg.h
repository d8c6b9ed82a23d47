#pragma once
// "Send File" (320): the member chooses a file, a gesture or an avatar for one other member.
// Send checks the choice and sends it the way its size asks: in place through the manager, or
// above the in-place limit to the peer-to-peer transfer. Modeless; it deletes itself after its
// window is gone and tells the manager.

#include "client/media/inplace/ITransferDialogs.h"
#include "client/media/inplace/TransferChoices.h"
#include "platform/framework/CDialog.h"

#include <cstdint>
#include <string>

class CInPlaceTransfer;

namespace inplace {
class IInPlaceDialogSite;
}

class CSendFileDlg : public win::CDialog, public inplace::ISendFileDialog
{
public:
    static constexpr win::UINT kTemplate = 320;
    static constexpr int kFileChoice = 1182, kGestureChoice = 1184, kAvatarChoice = 1185;
    static constexpr int kFileEdit = 1186, kGestureEdit = 1187, kAvatarEdit = 1188;
    static constexpr int kBrowseFile = 1180, kBrowseGesture = 1181, kBrowseAvatar = 1189;

    // Makes the window with the path in its field, centred and shown; null, with nothing left,
    // when it cannot.
    static CSendFileDlg* Start(inplace::IInPlaceDialogSite& site, CInPlaceTransfer& manager,
                               const std::string& path, uint32_t memberId, const std::string& memberName);

    inplace::FileKind Kind() const { return m_kind; }
    const std::string& Field(inplace::FileKind kind) const { return m_fields[int(kind)]; }

    // ---- ISendFileDialog ----
    bool WaitsForGesture() const override { return m_pickingGesture; }
    void SetGesture(const std::string& path) override;
    void Close() override;
    void Enable(bool enable) override;

    // The commands (public for the tests, which drive the dialog as the buttons do).
    void OnChoice(inplace::FileKind kind);
    void OnBrowseFile();
    void OnBrowseGesture();
    void OnBrowseAvatar();
    void OnOK() override;

protected:
    CSendFileDlg(inplace::IInPlaceDialogSite& site, CInPlaceTransfer& manager, uint32_t memberId,
                 std::string memberName);

    win::BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnClose() override;
    void PostNcDestroy() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void SetInitialPath(const std::string& path);
    void UpdateControls();
    void OnFileChoice() { OnChoice(inplace::FileKind::File); }
    void OnGestureChoice() { OnChoice(inplace::FileKind::Gesture); }
    void OnAvatarChoice() { OnChoice(inplace::FileKind::Avatar); }
    void Refuse(uint32_t textId);

    inplace::IInPlaceDialogSite& m_site;
    CInPlaceTransfer& m_manager;
    const uint32_t m_memberId;
    const std::string m_memberName;
    inplace::FileKind m_kind = inplace::FileKind::File;
    // The three fields' texts, by kind.
    std::string m_fields[3];
    std::string m_avatarFolder;
    bool m_pickingGesture = false;
};
