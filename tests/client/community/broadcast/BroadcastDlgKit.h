#pragma once
// What the broadcast dialog's tests share: a site that records what the dialog asks of the
// program (with a broadcast page that saves its contents in preview mode and brings them back
// after it, as the chat window's does), picture files of a chosen size, and the controls read
// and set as a member would. The picture chooser is the identity sheet's scripted one.

#include "client/community/broadcast/CBroadcastDlg.h"
#include "client/community/broadcast/IBroadcastDlgSite.h"
#include "platform/controls/Dialogs.h"
#include "tests/client/community/identity/IdentitySheetKit.h"
#include "tests/client/core/services/RecordingMessageBoxes.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace broadcasttest {

class RecordingBroadcastSite : public IBroadcastDlgSite, public RecordingMessageBoxes
{
public:
    struct Sent
    {
        ZxBroadcastData record;
        bool sendUponConnection;
    };

    uint32_t SendBroadcast(const ZxBroadcastData& record, bool sendUponConnection) override
    {
        if (send)
            return send(record, sendUponConnection);
        sent.push_back({record, sendUponConnection});
        return sendResult;
    }
    void ShowPromoPreview(const ZxBroadcastData& record, const std::string& picturePath) override
    {
        previews.push_back(record);
        previewPaths.push_back(picturePath);
    }
    void ShowBroadcast(const std::string& graphicUrl, std::span<const uint8_t> pictureBytes,
                       const std::string& linkUrl, const std::string& text, uint32_t identifier,
                       uint16_t displaySeconds) override
    {
        page = graphicUrl + "|" + std::to_string(pictureBytes.size()) + "|" + linkUrl + "|" + text + "|" +
               std::to_string(identifier) + "|" + std::to_string(displaySeconds);
    }
    bool GetBroadcastLinkMode() override { return linkMode; }
    void SetBroadcastLinkMode(bool on) override
    {
        if (on && !linkMode)
            savedPage = page;
        else if (!on && linkMode)
            page = savedPage;
        linkMode = on;
    }
    void Took(const Box& box) override { boxes.push_back(box.ids.formatId); }
    std::string BroadcastFolder() override { return folder; }
    void SetBroadcastFolder(const std::string& f) override { folder = f; }

    // When set, sends in place of the recording.
    std::function<uint32_t(const ZxBroadcastData&, bool)> send;
    uint32_t sendResult = 0;
    std::vector<Sent> sent;
    std::vector<ZxBroadcastData> previews;
    std::vector<std::string> previewPaths;
    std::vector<unsigned> boxes;
    std::string page = "idle";
    std::string savedPage;
    bool linkMode = false;
    std::string folder = "/pictures/broadcast/";
};

// A picture file of exactly `size` bytes: a 1 x 1 GIF and padding behind its end, which a GIF
// file as it is carries along.
inline std::string WritePicture(const std::string& name, size_t size)
{
    const std::string gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
        "\x21\xf9\x04\x01\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44"
        "\x01\x00\x3b",
        43);
    std::string bytes = gif;
    bytes.resize(size, '\0');
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

// The three placement checks as the member leaves them.
inline void SetPlacement(const win::DialogShown& shown, int whatsHot, int content, int monitor)
{
    shown.check(CBroadcastDlg::kWhatsHot, win::UINT(whatsHot));
    shown.check(CBroadcastDlg::kContent, win::UINT(content));
    shown.check(CBroadcastDlg::kMonitor, win::UINT(monitor));
}

inline int Checked(const win::DialogShown& shown, int id)
{
    return int(win::IsDlgButtonChecked(shown.dialog, id));
}

} // namespace broadcasttest
