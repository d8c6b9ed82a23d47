/*
 * Turns the dialog's values into the record that is sent or previewed. PlacementOf settles where
 * it shows, and RecordOf relies on that to decide which times to set.
 */
#include "client/community/broadcast/BroadcastRecord.h"

#include "client/core/place/BroadcastFields.h"

namespace broadcast {

uint16_t PlacementOf(const BroadcastDlgValues& values)
{
    const uint16_t monitor = values.monitor ? kMonitor : 0;
    // All three checks set give 2 | 4 = 6, without the What's Hot bit.
    if (values.content)
        return kContent | monitor;
    return uint16_t((values.whatsHot ? kWhatsHot : 0) | monitor);
}

std::string StripSpaces(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Starting as if after a space drops the leading ones: "  a   b  " becomes "a b ".
    char previous = ' ';
    for (const char c : text) {
        if (c != ' ' || previous != ' ')
            out += c;
        previous = c;
    }
    return out;
}

ZxBroadcastData RecordOf(const BroadcastDlgValues& values, const TmblBuffer& picture)
{
    ZxBroadcastData record;
    record.messageUrl = values.messageUrl;
    record.text = values.text;
    record.pictureUrl = values.graphicUrl;
    record.data.assign(picture.length(), picture.data());
    const uint16_t placement = PlacementOf(values);
    // With no placement the record keeps its own defaults for placement and times.
    if (placement) {
        record.placement = placement;
        // The blink time only matters to a promotion.
        if (placement & kContent)
            SetDisplaySeconds(record, uint16_t(values.blinkTime));
        SetPermanentTime(record, uint16_t(values.displayTime));
    }
    if (values.nonRectangular)
        SetShape(record, 1);
    SetFlash(record, values.blink ? 1 : 0);
    record.displayMode = values.permanent ? 2 : 1;
    return record;
}

} // namespace broadcast
