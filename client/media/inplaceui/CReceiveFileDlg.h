#pragma once
// "Receive File" (321): another member offers a file. A speech balloon names the sender and the
// file; Identity looks at the sender, Preview fetches a gesture or an avatar and shows it, Save
// As fetches the file and writes it where the member chooses, Reject ends. While an accept is
// outstanding a 60-second watchdog checks that the sender is still there and, every three
// periods, asks whether to keep waiting. Modeless; it deletes itself after its window is gone and
// tells the manager.

#include "client/media/inplace/ITransferDialogs.h"
#include "client/media/inplace/TransferChoices.h"
#include "client/media/transfer/CTransferFile.h"
#include "client/room/balloons/CBalloonImageWnd.h"
#include "platform/base/PrivateTempFile.h"
#include "platform/framework/CDialog.h"
#include "widgets/CSkinButton.h"

#include <cstdint>
#include <memory>
#include <string>

class CInPlaceTransfer;

namespace inplace {
class IInPlaceDialogSite;
}

class CReceiveFileDlg : public win::CDialog, public inplace::IReceiveFileDialog
{
public:
    static constexpr win::UINT kTemplate = 321;
    static constexpr int kIdentity = 1190, kPreview = 1191, kSaveAs = 1192;
    static constexpr int kWidth = 370, kHeight = 310;
    static constexpr win::UINT kWatchdogMs = 60000, kSlideMs = 100;
    static constexpr int kSlideSteps = 8, kFirstBalloonTop = 90;

    // Makes the window for the offer, shown; null, with nothing left, when it cannot.
    static CReceiveFileDlg* Start(inplace::IInPlaceDialogSite& site, IWidgetHost& widgets, CInPlaceTransfer& manager,
                                  uint32_t senderId, const std::string& senderName, const CTransferFile& offered);

    inplace::FileKind Kind() const { return m_kind; }
    bool Busy() const { return m_busy; }
    bool Waiting() const { return m_waiting; }
    int BalloonTop() const { return m_balloonTop; }
    // The preview's file: the base name plus the offered extension.
    std::string PreviewPath() const;
    // The preview window; null for ordinary files.
    CBalloonImageWnd* PreviewWindow() const { return m_previewWindow.get(); }
    // True when the offer line did not fit after the name and was split.
    bool OfferLineSplit() const { return m_offerSplit; }

    // ---- IReceiveFileDialog ----
    void OnPreviewData(const CTransferFile& file) override;
    void Finish() override;
    void Close() override;
    void Enable(bool enable) override;
    void OnLookupReply(uint32_t requestId, const TmblList& list) override;

    // The buttons (public for the tests, which drive the dialog as the buttons do).
    void OnIdentity();
    void OnPreview();
    void OnSaveAs();

protected:
    CReceiveFileDlg(inplace::IInPlaceDialogSite& site, IWidgetHost& widgets, CInPlaceTransfer& manager,
                    uint32_t senderId, std::string senderName, const CTransferFile& offered);
    ~CReceiveFileDlg() override;

    win::BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnClose() override;
    void OnPaint() override;
    win::BOOL OnEraseBkgnd(win::CDC* pDC) override;
    win::BOOL OnSetCursor(win::CWnd* pWnd, win::UINT nHitTest, win::UINT message) override;
    void OnTimer(win::UINT_PTR nIDEvent) override;
    void PostNcDestroy() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    enum class LookupPurpose
    {
        Identity,
        Presence
    };

    void LayoutButtons();
    void SkinButton(CSkinButton& button, int id);
    void RequestFile(const CTransferFile& file);
    void StopWaiting();
    void ShowPreview();
    std::string ChooseSavePath();
    void DeletePreviewFiles();
    void OnWatchdog();
    void OnSlide();
    win::COLORREF BalloonColor() const;
    void PaintStand(win::HDC dc, const win::RECT& client);
    void PaintBalloon(win::HDC dc, const win::RECT& client);

    inplace::IInPlaceDialogSite& m_site;
    CInPlaceTransfer& m_manager;
    inplace::FileKind m_kind;
    const uint32_t m_senderId;
    const std::string m_senderName;
    CTransferFile m_file;
    uint32_t m_lookupRequest = 0;
    LookupPurpose m_lookupPurpose = LookupPurpose::Identity;
    bool m_busy = false;
    bool m_waiting = false;
    int m_watchdogTicks = 0;
    win::HFONT m_normalFont = nullptr;
    win::HFONT m_boldFont = nullptr;
    int m_marginUnit = 0;
    int m_buttonWidth = 0, m_buttonHeight = 0;
    int m_slideSteps = 0;
    int m_balloonTop = kFirstBalloonTop;
    int m_textHeight = 0;
    bool m_offerSplit = false;
    CSkinButton m_identityButton, m_saveAsButton, m_rejectButton, m_previewButton;
    std::unique_ptr<CBalloonImageWnd> m_previewWindow;
    // Reserves the preview's private base name; the previews are this path plus an extension.
    win::files::PrivateTempFile m_previewBase;
};
