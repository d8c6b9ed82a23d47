#pragma once
// An occupant window showing a picture at its top-left corner with up to two lines of text under
// it; the base of the Tour Setup dialog's preview. The lines are drawn highlighted while the
// window is selected, else on white (light background) or the edition's colour 0.

#include "client/room/occupants/CZxWnd.h"
#include "picture/CDib.h"

#include <string>

class CPictureTextWnd : public CZxWnd
{
public:
    // Both 0: Create takes the picture's own size.
    CPictureTextWnd(int pictureWidth, int pictureHeight, IOccupantSite& occupants, IRoomApp& app);

    using win::CWnd::Create;
    // A visible child at (x, y), as wide as the widest of the two lines and the picture, as high as
    // the picture and two lines; a null picture shows none.
    win::BOOL Create(win::CWnd* parent, int x, int y, const CDib* picture, bool lightBackground,
                     const std::string& firstLine, const std::string& secondLine);
    // Loads the picture from a BMP or GIF file and repaints; a file that does not load leaves the
    // picture as it was.
    void SetPictureFile(const std::string& fileName);
    // Draws the two lines into their rectangles; nothing while the first line is empty.
    virtual void DrawTexts();

    CDib picture;
    int pictureWidth;
    int pictureHeight;
    std::string firstLine;
    std::string secondLine;
    int lineHeight = 0;
    win::CRect firstLineRect;
    win::CRect secondLineRect;
    bool lightBackground = false;

protected:
    void OnPaint() override;
};
