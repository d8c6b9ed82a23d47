#pragma once
// The chat window's promotions: a received broadcast (or a preview from a picture file) becomes a
// promotion window in the place's view, shown 1200 ms later. One promotion at a time: another
// that comes while one is prepared or shown is dropped, and the flag that says so clears when the
// promotion ends or cannot be shown. The chat window owns one and forwards its promotion
// operations here.
//
// The start timer is a thread-less timer whose callback finds the promotion through the one
// process-wide promotion pointer; it is killed when that promotion or its owner goes, and does
// nothing unless the pointer still names a live window.

#include "platform/base/WinTypes.h"

#include <span>
#include <string>

class CPromoWnd;
class IAvatarSite;
class IOccupantSite;
class IRoomApp;
class IPromoCompanions;
class IPromoSite;
class ZxBroadcastData;

class PromoShow
{
public:
    static constexpr win::UINT kStartDelayMs = 1200;
    // Pictures shorter than this are not taken.
    static constexpr size_t kMinPictureBytes = 8;

    // The promotions stand in the place's view the occupants' site gives, placed by the view's
    // geometry the avatars' site gives, in the application's window list. Without companions a promotion shows without its text
    // bubble and outline.
    PromoShow(IPromoSite& site, IOccupantSite& occupants, IAvatarSite& avatars, IRoomApp& app,
              IPromoCompanions* companions = nullptr);
    // Kills the start timer and deletes this owner's promotion window.
    ~PromoShow();
    PromoShow(const PromoShow&) = delete;
    PromoShow& operator=(const PromoShow&) = delete;

    // Nothing while a promotion is prepared or shown; otherwise the previous promotion window goes
    // and the broadcast is shown when it has a text and its picture bytes decode.
    void ShowPromo(const ZxBroadcastData& contents, std::span<const win::BYTE> pictureBytes);
    // The same with the picture of a file, whatever the text.
    void ShowPromoPreview(const ZxBroadcastData& contents, const std::string& picturePath);
    bool IsPromoShowing() const { return showing; }
    void SetPromoShowing(bool flag) { showing = flag; }
    // The promotion window places itself again (the view changed size).
    void RepositionPromo();

    IPromoSite& Site() { return site; }
    IOccupantSite& Occupants() const { return occupants; }
    IAvatarSite& Avatars() const { return avatars; }
    IRoomApp& App() const { return app; }
    IPromoCompanions* Companions() const { return companions; }
    // The process's promotion window; null when there is none.
    static CPromoWnd* Current();
    // A promotion window that goes tells the process it is no longer current.
    static void Forget(const CPromoWnd* promo);

private:
    // Makes the window in the place's view and starts the timer that shows it; the flag clears and
    // the promotion goes when either fails.
    void Start(CPromoWnd* promo);
    void DestroyCurrent();
    static void StartTimerProc(win::HWND, win::UINT, win::UINT_PTR id, win::DWORD);

    IPromoSite& site;
    IOccupantSite& occupants;
    IAvatarSite& avatars;
    IRoomApp& app;
    IPromoCompanions* companions;
    bool showing = false;
};
