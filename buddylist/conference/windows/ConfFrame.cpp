/*
 * Holds the one frame pointer that ConfFrame() hands out, with a do-nothing frame behind it.
 * Callers therefore get a usable reference even before SetConfFrame is called or after it is given
 * null.
 */
#include "buddylist/conference/windows/IConfFrame.h"

namespace {

class StandInFrame : public IConfFrame
{
public:
    bool IsServiceUp() override { return false; }
    bool IsAway() override { return false; }
    void SetActive() override {}
    void ResetIdleCount() override {}
    void BringForward() override {}
    void CollectInvitees() override {}
    std::vector<std::string> GetInvitees() override { return {}; }
    void SendConferenceInvite(const std::string&, const std::string&) override {}
    void InviteToConference(uint32_t, const std::string&) override {}
    void SendMessageTo(uint32_t, const std::string&, const std::string&) override {}
    void AddPersonOrGroup(const std::string&) override {}
    std::string InviteMessage() override { return {}; }
};

// Not owned: whoever sets a frame must set another or null before destroying it. References handed
// out earlier keep pointing to the old frame.
IConfFrame* g_frame = nullptr;

} // namespace

IConfFrame& ConfFrame()
{
    static StandInFrame standIn;
    return g_frame ? *g_frame : standIn;
}

void SetConfFrame(IConfFrame* frame)
{
    g_frame = frame;
}
