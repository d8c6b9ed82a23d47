#pragma once
// A promotion: a received broadcast put on stage in the middle of the place's view before the
// chat window files it in its broadcast page. The window shows the broadcast's picture, may
// flash red, green and blue first, may take its picture's outline, carries a bubble with the
// broadcast's text below it, can be dragged about the view like an avatar, and after its display
// time flies into the chat window's tab row, where the broadcast is filed.
//
// The chat window's promotion part (PromoShow) makes it, keeps at most one, and deletes it
// through Destroy before the next one or when the chat window goes.

#include "client/room/occupants/CZxWnd.h"
#include "lib/zx/place/ZxLocator.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/WinGdi.h"

#include <cstdint>
#include <memory>
#include <string>

class CDib;
class IPromoNameBubble;
class IRegionMaker;
class PromoShow;
class ZxBroadcastData;

class CPromoWnd : public CZxWnd
{
public:
    static constexpr win::UINT_PTR kFlashTimer = 1;
    static constexpr win::UINT_PTR kDisplayTimer = 2;
    static constexpr win::UINT kFlashStepMs = 250;
    // The step at which the flashing is over and the display time begins.
    static constexpr int kLastFlashStep = 7;
    // The largest picture file a preview reads.
    static constexpr uintmax_t kMaxPictureFile = 131072;
    static constexpr win::UINT kCursor = 263;
    static constexpr win::UINT kIcon = 128;

    // Copies the picture (none: the promotion is invalid) and the broadcast's texts and settings.
    CPromoWnd(PromoShow& owner, const CDib& picture, const ZxBroadcastData& broadcast);
    // The same with the picture of a file; a file that cannot be used shows a box saying why and
    // leaves the promotion invalid.
    CPromoWnd(PromoShow& owner, const std::string& picturePath, const ZxBroadcastData& broadcast);
    // Destroys the bubble; a pending start of this promotion is cancelled.
    ~CPromoWnd() override;

    // true: hides, places and shows the window; false: ends a drag and hides it.
    virtual void Show(bool flag);
    // Moves the window so that its centre stands at the position.
    virtual void Place();
    using CZxWnd::Create;
    // Makes the hidden window, of the picture's size, as a child of the parent, centred in the
    // place's view; false for an invalid promotion or when the window cannot be made. The given
    // rectangle is not used.
    virtual bool Create(win::CWnd* parent, int x, int y, int width, int height);

    // The centre's point in the view window for the position (kept within the view's right and
    // bottom edges), and the position of a point; a view without width or height keeps the
    // position as it was.
    win::POINT GetPosition();
    ZxLocator ToLocator(win::POINT point);

    void Draw(win::CDC* dc, const win::RECT& rect) override;
    std::string GetName() override;
    CDib* GetPicture() override { return picture.get(); }
    bool IsDropPoint(int screenX, int screenY, int& kind) override;
    bool PerformDrop(int screenX, int screenY) override;

    bool IsValid() const { return valid; }
    bool HasEnded() const { return ended; }
    int FlashStep() const { return flashStep; }
    // The bubble under the promotion once it is made (none without companions).
    IPromoNameBubble* NameBubble() const { return nameBubble.get(); }
    const ZxLocator& GetLocator() const { return position; }
    PromoShow& GetOwner() const { return owner; }

    // What the broadcast asked for, as the promotion keeps it.
    std::string text;
    std::string messageUrl;
    std::string pictureUrl;
    uint32_t extraValue = 0;
    uint16_t placement = 1;
    bool shaped = false;
    bool flashing = false;
    uint16_t displayMode = 2;
    uint16_t displaySeconds = 0;
    uint16_t permanentTime = 0;

protected:
    void OnPaint() override;
    void OnTimer(win::UINT_PTR id) override;
    void OnDestroy() override;

private:
    void SetFromBroadcast(const ZxBroadcastData& broadcast);
    // Reads and decodes the file into the picture; false after showing why it could not.
    bool LoadPictureFile(const std::string& path);
    void ShowFileBox(const std::string& text);
    // Starts the display time; false (the promotion has ended) when its timer cannot run.
    bool StartDisplayTimer();
    void ShowNameBubble();
    void AnimateAway();
    // Hides the window, files the broadcast and clears the chat window's promotion flag.
    void Finish();

    PromoShow& owner;
    std::unique_ptr<CDib> picture;
    bool valid = false;
    ZxLocator position = ZxLocator::ofPair(5000, 5000);
    std::unique_ptr<IRegionMaker> regionMaker;
    bool regionAsked = false;
    std::unique_ptr<IPromoNameBubble> nameBubble;
    bool nameBubbleMade = false;
    int flashStep = 0;
    win::UINT_PTR flashTimer = 0;
    bool displayTimerRuns = false;
    bool ended = false;
};
