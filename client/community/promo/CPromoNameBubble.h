#pragma once
// The bordered pop-up that shows a promotion's text just below the promotion window: a tool
// window owned by the chat window, sized to its lines in a 10-point Swiss font on the edition's
// colour 1. Any change of the application's activation hides it.
//
// ShowText hides the bubble and takes the new text at once; 100 ms later it moves the bubble and
// shows it without activating it. The wait runs on a timer, so the user-interface thread never
// blocks; a ShowText during the wait replaces the pending one.

#include "client/room/promo/IPromoCompanions.h"
#include "platform/framework/CWnd.h"

#include <string>

class CPromoNameBubble : public win::CWnd, public IPromoNameBubble
{
public:
    static constexpr win::UINT_PTR kShowTimer = 1;
    static constexpr win::UINT kShowDelay = 100;

    // owner: the chat window the bubble belongs to; null, or one without a window yet, leaves
    // the bubble unowned.
    explicit CPromoNameBubble(win::CWnd* owner = nullptr);
    ~CPromoNameBubble() override;

    using win::CWnd::Create;
    bool Create() override;
    // A negative x centres the bubble on -x; an empty text only hides it.
    void ShowText(int x, int y, const std::string& text) override;
    win::HWND GetSafeHwnd() override { return m_hWnd; }

    // TRUE while the bubble's window exists.
    win::BOOL created = FALSE;

    const win::MessageMap* GetMessageMap() const override;

protected:
    void OnPaint() override;
    void OnTimer(win::UINT_PTR id) override;
    void OnActivateApp(win::BOOL active, win::DWORD threadId) override;
    void OnDestroy() override;
    win::LRESULT OnSetText(win::WPARAM wParam, win::LPARAM lParam);

private:
    void MoveAndShow();

    win::CWnd* m_owner;
    // Where the text waiting for the end of the 100 ms goes.
    int m_pendingX = 0;
    int m_pendingY = 0;
};
