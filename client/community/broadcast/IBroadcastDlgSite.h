#pragma once
// What the broadcast dialog asks of the program: the place that sends the record, the chat
// window that previews it (the promotion over the room, the broadcast page and its preview
// mode), the information boxes and the folder the picture chooser opens in.

#include "lib/zx/ZxBroadcastData.h"

#include <cstdint>
#include <span>
#include <string>

class IBroadcastDlgSite
{
public:
    virtual ~IBroadcastDlgSite() = default;

    // Sends the record with the send-upon-connection flag (message 7); 0 when it went out.
    virtual uint32_t SendBroadcast(const ZxBroadcastData& record, bool sendUponConnection) = 0;
    // Plays the record as a promotion with the picture of the file.
    virtual void ShowPromoPreview(const ZxBroadcastData& record, const std::string& picturePath) = 0;
    // Shows a broadcast on the broadcast page.
    virtual void ShowBroadcast(const std::string& graphicUrl, std::span<const uint8_t> pictureBytes,
                               const std::string& linkUrl, const std::string& text, uint32_t identifier,
                               uint16_t displaySeconds) = 0;
    // The broadcast page's preview mode: switching it on saves the page's contents, switching it
    // off brings them back.
    virtual bool GetBroadcastLinkMode() = 0;
    virtual void SetBroadcastLinkMode(bool on) = 0;
    // The folder of broadcast pictures in the settings.
    virtual std::string BroadcastFolder() = 0;
    virtual void SetBroadcastFolder(const std::string& folder) = 0;
};
