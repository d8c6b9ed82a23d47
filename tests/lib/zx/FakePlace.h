/*
 * Turns the calls a session layer makes on a place into lines of text, so that a test can compare
 * one vector with what it expects. The callbacks format their arguments and pass them to note(),
 * which appends to events; the wording and the order of the arguments are therefore part of what
 * tests rely on. Two callbacks do more: requestCompleted runs a hook the test may set, and
 * serverText keeps a count of its own.
 */
#pragma once
// A place bound to a session channel that records what the session layer tells it, in order.

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxBoundPlace.h"
#include "lib/zx/ZxBroadcastData.h"
#include "lib/zx/ZxConnector.h"
#include "lib/zx/ZxMemberRef.h"
#include "lib/zx/ZxServiceRecord.h"

#include <functional>
#include <string>
#include <vector>

class FakePlace : public ZxBoundPlace
{
public:
    explicit FakePlace(uint32_t memberId = 0, uint32_t placeId = 0) : memberId(memberId), placeId(placeId) {}

    uint32_t boundMemberId() const override { return memberId; }
    uint32_t boundPlaceId() const override { return placeId; }
    void linkClosed(uint32_t reason, uint32_t value) override
    {
        note("linkClosed " + std::to_string(reason) + " " + std::to_string(value));
    }
    void requestCompleted(ZxConnector&) override
    {
        // The event is noted before the hook runs, so the hook already finds it in events.
        note("requestCompleted");
        if (onRequest)
            onRequest();
    }
    // Of the data only the length is recorded, so a change in its bytes does not show in events.
    void whispered(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                   const std::string& second) override
    {
        note("whispered " + sender.name + " " + std::to_string(sender.type) + " '" + text + "' " +
             std::to_string(data.length()) + " '" + second + "'");
    }
    void requestFailed(uint32_t a, uint16_t code) override
    {
        note("requestFailed " + std::to_string(a) + " " + std::to_string(code));
    }
    void broadcast(const ZxBroadcastData& data) override { note("broadcast '" + data.text + "'"); }
    void blocked(uint8_t kind, uint32_t value) override
    {
        note("blocked " + std::to_string(kind) + " " + std::to_string(value));
    }
    void unblocked(uint8_t kind) override { note("unblocked " + std::to_string(kind)); }
    void serverText(const std::string& text) override
    {
        // Counted even with recordServerText off, so a test can wait on the number of texts
        // without filling events.
        ++serverTexts;
        if (recordServerText)
            note("serverText '" + text + "'");
    }
    void serviceAdded(const ZxServiceRecord& r) override { note("serviceAdded " + std::to_string(r.id)); }
    void serviceRemoved(const ZxServiceRecord& r) override { note("serviceRemoved " + std::to_string(r.id)); }
    // The message is left unread, and the answer is true whatever the arguments are.
    bool elementDescribed(uint32_t a, uint32_t b, uint16_t c, uint32_t d, ZxInMsg&) override
    {
        note("elementDescribed " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) +
             " " + std::to_string(d));
        return true;
    }
    // The flag comes third, after c, and is printed as 0 or 1.
    void elementNoted(uint32_t a, uint32_t c, bool b, uint16_t d) override
    {
        note("elementNoted " + std::to_string(a) + " " + std::to_string(c) + " " + std::to_string(b) + " " +
             std::to_string(d));
    }

    void note(const std::string& event) { events.push_back(event); }

    uint32_t memberId;
    uint32_t placeId;
    std::vector<std::string> events;
    uint64_t serverTexts = 0;
    bool recordServerText = true;
    // Empty unless a test sets it; calling an empty std::function would throw, hence the check in
    // requestCompleted.
    std::function<void()> onRequest;
};
