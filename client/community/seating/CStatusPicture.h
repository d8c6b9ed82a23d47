#pragma once
// The status picture in the main window: where the local member stands in the current place,
// one frame of a strip per state. A left click enters or leaves the room; a right click opens the
// picture's small menu, owned by the chat window so that its commands reach the application.
// The application holds one for its whole run.
//
//   CStatusPicture picture(site, app, CStatusPicture::kMenuId);
//   picture.Create(mainWindow, CStatusPicture::kStripId, CStatusPicture::kFrames, 0);
//   picture.Reposition(); // once the place has laid out its avatars

#include "client/room/bars/CImageWnd.h"
#include "client/room/chatwnd/IStatusPicture.h"
#include "platform/framework/CMenu.h"

#include <cstdint>

class IModalState;
class IStatusPictureSite;

class CStatusPicture : public CImageWnd, public IStatusPicture
{
public:
    // The application's picture: strip 266 of four 76 x 25 frames, menu 255 "Indicator".
    static constexpr win::UINT kStripId = 266;
    static constexpr int kFrames = 4;
    static constexpr win::UINT kMenuId = 255;

    static constexpr uint32_t kWaiting = 0;
    static constexpr uint32_t kParticipating = 1;
    static constexpr uint32_t kObserving = 2;
    static constexpr uint32_t kDisconnected = 3;
    // Not a picture state: it only asks for the standing status text of this string number, which
    // the string table lacks, so the standing text becomes empty.
    static constexpr uint32_t kStandingText = 4;

    // menuId 0: no menu. A click does nothing while the application is modal. The site, the
    // application and its modal state outlive the picture.
    CStatusPicture(IStatusPictureSite& site, IRoomApp& app, IModalState& modal, win::UINT menuId);

    using CImageWnd::Create;
    // A visible child of one frame's size at (0, 0) in the parent. 1 when made with its menu, 0
    // when made without a menu number, -1 when the strip, the window or the menu fails (a failed
    // strip leaves no window).
    virtual int Create(win::CWnd* parent, win::UINT bitmapId, int frameCount, int ignored);

    // States beyond the strip show its last frame; see kStandingText for 4.
    void SetState(uint32_t state) override;
    uint32_t GetState() const override { return uint32_t(frame); }
    bool IsActive() const override { return frame == int(kParticipating) || frame == int(kObserving); }
    // The image window's frame slot sets the state.
    void SetFrame(int newFrame) override { SetState(uint32_t(newFrame)); }
    // Paints that frame at once; the next paint shows the state again.
    void ShowState(int shown) override;
    // Lower-left corner on the place's view origin, shown, neither activated nor raised.
    void Reposition();

    win::UINT bitmapNumber = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    win::CWnd* parentWindow = nullptr;
    win::UINT menuNumber = 0;
    win::CMenu popup;

protected:
    void OnLButtonDown(win::UINT flags, win::CPoint point) override;
    void OnRButtonDown(win::UINT flags, win::CPoint point) override;

private:
    // The state shown for a wanted one: the strip's last frame at most.
    int FrameOf(uint32_t state) const;
    void RepaintNow();

    IStatusPictureSite& m_site;
    IModalState& m_modal;
};
