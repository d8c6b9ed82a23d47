#pragma once
// The picture of one tour size in the Tour Setup dialog. Only the picture shows; the text line
// just gives the window its size. It can be double-clicked or dragged into the room to start a
// tour at once, which the owning dialog carries out.

#include "client/room/toursetup/CPictureTextWnd.h"

#include <cstdint>
#include <string>

class CTourSetupDlg;

class CTourPreviewWnd : public CPictureTextWnd
{
public:
    CTourPreviewWnd(CTourSetupDlg& dialog, int pictureWidth, int pictureHeight, int32_t avatars,
                    const std::string& picturePath, const std::string& tourName);

    // Creates the window centred in the area, with the picture of the path (a name without a
    // folder root lies in the home folder) or, when there is none or it does not load, the
    // built-in picture of the size.
    win::BOOL CreateCentred(win::CWnd* area);
    void SetShown(bool shown);

    const std::string& GetPicturePath() const { return m_picturePath; }
    void SetPicturePath(const std::string& path) { m_picturePath = path; }
    void SetTourName(const std::string& name) { m_tourName = name; }
    // The tour name without leading white space (trimmed in place), or the default tour name when
    // nothing is left.
    std::string GetTourName();
    int32_t GetAvatars() const { return m_avatars; }

    void DrawTexts() override;
    std::string GetName() override;
    bool IsDropPoint(int screenX, int screenY, int& kind) override;
    bool PerformDrop(int screenX, int screenY) override;

protected:
    void OnLButtonDblClk(win::UINT flags, win::CPoint point) override;

private:
    CTourSetupDlg& m_dialog;
    int32_t m_avatars;
    std::string m_picturePath;
    std::string m_tourName;
};
