#pragma once
// "Broadcast Extension" (105), modal: composes a broadcast (a picture file with its link, a text
// with its link, the display options and where it shows), previews it on the chat window and
// sends it through the place. It starts from the values kept for the run and keeps its own there
// on every preview and send.

#include "client/community/broadcast/BroadcastDlgValues.h"
#include "platform/framework/CDialog.h"
#include "resources/ZxStringIds.h"

#include <memory>

class CPictureAttr;
class IAvatarGallery;
class IBroadcastDlgSite;
class IMessageBoxes;
class ZxBroadcastData;

class CBroadcastDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 105;
    static constexpr int kSendUponConnection = 1010, kText = 1111, kMessageUrl = 1112, kFile = 1114,
                         kGraphicUrl = 1116, kBrowse = 1118, kPreview = 1119, kBlink = 1192,
                         kBlinkTime = 1193, kPermanent = 1194, kDisplayTime = 1195, kNonRectangular = 1196,
                         kWhatsHot = 1201, kContent = 1202, kMonitor = 1203;
    // Strings of the information boxes.
    static constexpr unsigned kNoType = 577, kNoFile = 578, kNotLoaded = 584, kTooBig = kStrGifTooBig,
                              kNotSent = 581, kGalleryTitle = 381;
    // Every receiver drops a connection that brings a longer text or picture.
    static constexpr size_t kMaxTextBytes = 512;
    static constexpr uint32_t kMaxPictureBytes = 131072;

    // The dialog's information boxes have the blank prefix.
    CBroadcastDlg(IBroadcastDlgSite& site, IMessageBoxes& boxes, IAvatarGallery& gallery,
                  BroadcastDlgValues& kept, win::CWnd* parent);

protected:
    void DoDataExchange(win::CDataExchange* pDX) override;
    win::BOOL OnInitDialog() override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnBrowse();
    void OnPreview();
    // Reads the controls and checks there is a file and a placement; false after a message.
    bool ReadChoice(bool stripSpaces);
    // The picture of the file, or none after the box that tells why.
    std::unique_ptr<CPictureAttr> LoadPicture();
    void StripTexts();
    void LeavePreviewMode();

    IBroadcastDlgSite& m_site;
    IMessageBoxes& m_boxes;
    IAvatarGallery& m_gallery;
    BroadcastDlgValues& m_kept;
    BroadcastDlgValues m_values;
};
