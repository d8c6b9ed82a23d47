/*
 * Splits a forwarded contribution at its commas and copies the fields, so the result does not
 * depend on the text passed in.
 */
#include "client/community/events/InteractionItemText.h"

#include "client/community/events/EventTextCursor.h"

namespace {

// "ITEM ", skipped unread.
constexpr size_t kItemLeadIn = 5;

} // namespace

std::optional<InteractionItemText> ReadInteractionItemText(std::string_view text)
{
    EventTextCursor cursor(text);
    if (!cursor.Skip(kItemLeadIn))
        return std::nullopt;
    const auto kindLabel = cursor.TakeBefore(',');
    // Each field is taken only if the one before it was found, so a present senderName proves all
    // three can be dereferenced.
    const auto ref = kindLabel ? cursor.TakeBefore(',') : std::nullopt;
    const auto senderName = ref ? cursor.TakeBefore(',') : std::nullopt;
    if (!senderName)
        return std::nullopt;
    return InteractionItemText{std::string(*kindLabel), std::string(*ref), std::string(*senderName),
                               std::string(cursor.Rest())};
}
