#pragma once
// What a promotion needs of the chat window: filing the ended promotion's broadcast in the tab
// host's broadcast page, the screen rectangle of the tab it flies into, and what the animator
// that flies it there needs. The chat window serves it; tests record.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <optional>
#include <string>

class CDib;
class IRectAnimatorSite;

class IPromoSite
{
public:
    virtual ~IPromoSite() = default;

    // CChatWnd::ShowBroadcast with a picture object: the broadcast page shows the broadcast (the
    // picture is copied) and its tab asks for attention.
    virtual void ShowBroadcast(const std::string& graphicUrl, const CDib* picture, const std::string& linkUrl,
                               const std::string& text, uint32_t identifier, uint16_t displaySeconds) = 0;
    // The screen rectangle of a tab of the chat window's tab row; none when there is no such tab.
    virtual std::optional<win::RECT> GetTabScreenRect(int tabIndex) = 0;
    virtual IRectAnimatorSite& AnimatorSite() = 0;
};
