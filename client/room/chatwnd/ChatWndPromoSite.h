#pragma once
// The promotions' partner as the chat window gives it: an ended promotion is filed in the
// window's broadcast page with its time stamp, it flies into a tab of the window's tab row, and
// the flight asks the application what the rectangle animator needs.

#include "client/room/promo/IPromoSite.h"

class CChatWnd;
class IChatWndSite;

class ChatWndPromoSite : public IPromoSite
{
public:
    ChatWndPromoSite(CChatWnd& window, IChatWndSite& application) : m_window(window), m_app(application) {}

    void ShowBroadcast(const std::string& graphicUrl, const CDib* picture, const std::string& linkUrl,
                       const std::string& text, uint32_t identifier, uint16_t displaySeconds) override;
    std::optional<win::RECT> GetTabScreenRect(int tabIndex) override;
    IRectAnimatorSite& AnimatorSite() override;

private:
    CChatWnd& m_window;
    IChatWndSite& m_app;
};
