/*
 * Builds the caption from the given facts alone, holding no state.
 */
#include "client/browser/spy/PageCaption.h"

std::string BuildCaption(const CaptionFacts& facts)
{
    std::string text = facts.pageTitle;
    // Replica 2 of "Lobby" gives "Lobby 2"; replica 1 adds no number and falls through to the
    // private room test.
    if (facts.replicated && facts.replica > 1)
        text += " " + std::to_string(facts.replica);
    else if (facts.privatePlace)
        text += "(" + facts.privateRoomWord + ":" + facts.privateRoomName + ")";
    if (facts.signedOn)
        return facts.productName + " - [" + facts.serverAddress + ": " + text + "]";
    return facts.productName + " - [" + text + "]";
}
