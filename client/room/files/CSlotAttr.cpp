#include "client/room/files/CSlotAttr.h"

#include "client/core/settings/DecimalPrefix.h"

#include <cmath>

using win::CObject;
IMPLEMENT_DYNAMIC(CSlotAttr, CObject)

namespace {

constexpr double kBoardScale = 0.75;

// One "%d" of the entry's pattern. False when there are no digits; value is 0 when they do not
// fit in 32 bits.
bool ScanSlotNumber(std::string_view& text, int32_t& value)
{
    const DecimalPrefix number = ReadDecimalPrefix(text);
    if (number.length == 0)
        return false;
    value = number.FitsInt32() ? int32_t(number.Signed()) : 0;
    text.remove_prefix(number.length);
    return true;
}

} // namespace

CSlotAttr::CSlotAttr(std::string_view text)
{
    Parse(text);
}

CSlotAttr::~CSlotAttr() = default;

void CSlotAttr::Parse(std::string_view text)
{
    m_name.clear();
    // "%d,%d,%d,%d" from the start: each number, then its comma, until one is missing.
    std::string_view scan = text;
    int32_t* const fields[] = {&m_x, &m_y, &m_width, &m_height};
    for (size_t i = 0; i < 4; ++i) {
        if (!ScanSlotNumber(scan, *fields[i]))
            break;
        if (i < 3) {
            if (scan.empty() || scan.front() != ',')
                break;
            scan.remove_prefix(1);
        }
    }

    // Past the four numbers' separators; a ";" among them ends the entry before a name.
    bool endedEarly = false;
    for (int i = 0; i < 4; ++i) {
        const size_t at = text.find_first_of(",;");
        if (at == std::string_view::npos)
            continue;
        if (text[at] == ',') {
            text.remove_prefix(at + 1);
        } else {
            endedEarly = true;
            text.remove_prefix(at);
        }
    }
    if (endedEarly)
        return;
    const size_t end = text.find(';');
    if (end != std::string_view::npos)
        m_name.assign(text.substr(0, end));
}

int32_t CSlotAttr::Scaled(int32_t value, bool bigFaces)
{
    return bigFaces ? value : int32_t(std::trunc(double(value) * kBoardScale));
}

bool CSlotAttr::HitTest(int32_t x, int32_t y, bool bigFaces) const
{
    // The right and bottom edges are summed in 64 bits: the numbers come from the server.
    const int64_t right = int64_t(m_x) + m_width, bottom = int64_t(m_y) + m_height;
    if (bigFaces)
        return x > m_x && x < right && y > m_y && y < bottom;
    return x > m_x * kBoardScale && x < double(right) * kBoardScale && y > m_y * kBoardScale &&
           y < double(bottom) * kBoardScale;
}

SeatSlots ReadSeatSlots(std::string_view text, int memberLimit)
{
    SeatSlots slots;
    const int count = memberLimit < kMaxSeatSlots ? memberLimit : kMaxSeatSlots;
    for (int n = 0; n < count; ++n) {
        slots.push_back(std::make_unique<CSlotAttr>(text));
        const size_t end = text.find(';');
        if (end != std::string_view::npos)
            text.remove_prefix(end + 1);
    }
    return slots;
}
