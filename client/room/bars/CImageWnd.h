#pragma once
// A child window showing one frame of a horizontal strip of equally wide pictures; the banner and
// the status picture derive from it. A strip whose width is not a multiple of the frame count
// loses the pixels that remain at its right.

#include "platform/framework/CSize.h"
#include "platform/framework/CWnd.h"
#include "resources/ZxStringIds.h"

#include <memory>

class CDib;
class IRoomApp;

class CImageWnd : public win::CWnd
{
public:
    // The window text of every image window ("INDICATION").
    static constexpr win::UINT kWindowTextId = kStrIndication;

    // Joins the application's window list, which outlives the window; the destructor leaves it.
    explicit CImageWnd(IRoomApp& app);
    ~CImageWnd() override;

    virtual int GetFrame() const;
    // Another frame is drawn at once; it is kept within the strip.
    virtual void SetFrame(int newFrame);
    virtual void Show(win::BOOL show);
    using win::CWnd::Create;
    // A visible child of one frame's size at (x, y); frames below 1 count as 1.
    virtual win::BOOL Create(win::CWnd* parent, int x, int y, win::UINT bitmapId, int frameCount,
                             win::UINT childId);
    // The whole strip's size; 0 x 0 without one.
    win::CSize GetPictureSize() const;

    std::unique_ptr<CDib> strip;
    int frames = 1;
    int frame = 0;

protected:
    IRoomApp& app;

    // Loads the strip from the application's resource module; false when it does not load.
    bool LoadStrip(win::UINT bitmapId);
    int FrameWidth() const;
    // Kept within 0 .. frames - 1: a frame outside would show what lies beside the strip.
    int ClampFrame(int wanted) const;
    void OnPaint() override;
};
