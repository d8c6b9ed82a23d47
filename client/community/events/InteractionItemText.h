#pragma once
// A contribution forwarded to a stage member: "ITEM " then the kind's label, the reference, the
// sender's name and the text, split at the first three commas (the text keeps any further ones).

#include <optional>
#include <string>
#include <string_view>

struct InteractionItemText
{
    std::string kindLabel;
    std::string ref;
    std::string senderName;
    std::string text;
};

// The item, or none when the text is cut short or a comma is missing: the item is dropped then.
std::optional<InteractionItemText> ReadInteractionItemText(std::string_view text);
