#pragma once
// The avatar panel of the identity sheet (template 106, a borderless child beside the pages):
// the face picture and "Change...", which runs the picture chooser on the stock gallery or the
// personal library and takes the chosen picture, with its moods for a stock one.

#include "client/community/identity/FaceSet.h"
#include "platform/framework/CDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class IAvatarGallery;

class CAvatarPanel : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 106;
    static constexpr int kChange = 1004, kFrame = 1005, kStock = 1056, kPersonal = 1057;
    static constexpr int kPictureWidth = 50, kPictureHeight = 66;
    static constexpr unsigned kStockTitle = 447, kPersonalTitle = 448, kNoPictureBitmap = 481;

    struct Setup
    {
        std::string facePath; // the chosen face file
        std::string stockFolder;
        std::string personalFolder;
        bool bigHeadGallery = false;
        // The edition takes faces from the server: the buttons are disabled.
        bool avatarService = false;
        // The face the server holds, shown instead of the file when not empty.
        std::vector<uint8_t> serverFace;
    };

    CAvatarPanel(IAvatarGallery& gallery, Setup setup);

    // A borderless child of the sheet; "Stock" checked.
    bool Make(win::CWnd* sheet);

    bool Changed() const { return m_changed; }
    const FaceSet& Faces() const { return m_faces; }
    const std::string& FacePath() const { return m_setup.facePath; }

    win::BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The picture button: the face at its top-left corner, 50 by 66 pixels.
    void OnDrawItem(int nIDCtl, win::DRAWITEMSTRUCT* item) override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnChange();

    IAvatarGallery& m_gallery;
    Setup m_setup;
    FaceSet m_faces;
    bool m_changed = false;
};
