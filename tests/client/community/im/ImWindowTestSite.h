#pragma once
// The surroundings of the instant-message windows, recorded: the registry by key, display names
// (the nickname, or the Name field when names are shown), the boxes and idle resets on a log,
// and the identity viewers asked for; the pending list is the test's.

#include "client/community/im/IImTabSite.h"
#include "client/community/im/IImWindowSite.h"
#include "lib/zx/place/ZxElementData.h"
#include "tests/client/core/services/RecordingMessageBoxes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace imtest {

class RecordingImSite : public IImWindowSite, public IImTabSite, public RecordingMessageBoxes
{
public:
    RecordingImSite(CPendingList& pending, std::vector<std::string>& log) : m_pending(pending), m_log(log) {}

    CPendingList* PendingList() override { return &m_pending; }
    CImDlg* GetImWindow(uint32_t key) override
    {
        auto it = windows.find(key);
        return it == windows.end() ? nullptr : it->second;
    }
    void SetImWindow(uint32_t key, CImDlg* window) override
    {
        if (window)
            windows[key] = window;
        else
            windows.erase(key);
    }
    std::string DisplayName(const ZxElementData& description) override
    {
        return showNames ? description.realName() : description.name();
    }
    void Took(const Box& box) override
    {
        m_log.push_back(box.readyText
                            ? "message '" + box.text + "'"
                            : "box " + std::to_string(box.ids.formatId) + " '" + box.args.at(0) + "'");
    }
    bool GesturesInIm() override { return true; }
    void ResetIdleCount() override { m_log.push_back("idle 0"); }
    CGesturePalette* GesturePalette() override { return nullptr; }
    CEmoticonPalette* EmoticonPalette() override { return nullptr; }
    std::string GestureFolder() override { return {}; }
    std::string EmoticonPath() override { return {}; }
    void ShowIdentity(const ImSenderRecord& partner) override { identities.push_back(partner.id); }

    std::map<uint32_t, CImDlg*> windows;
    bool showNames = false;
    std::vector<uint32_t> identities;

private:
    CPendingList& m_pending;
    std::vector<std::string>& m_log;
};

} // namespace imtest
