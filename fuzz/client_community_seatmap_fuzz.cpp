// Any bytes read as an element description by the library's reader and handed to the open seat
// map as the answer for one of the rows its panel shows (the first byte picks the row): no
// crash, no leak, no row with more than 16 seats or an occupant outside its seats.
#include "client/community/seating/CAuditoriumLayout.h"
#include "client/community/seating/CAuditoriumMapDlg.h"
#include "client/community/seating/CRowsPanel.h"
#include "fuzz/MessagePump.h"
#include "fuzz/ScriptResources.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxElementData.h"
#include "platform/base/Clock.h"
#include "tests/client/community/seating/RecordingMapSite.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr uint32_t kList1 = 5000;

struct Bench
{
    Bench()
    {
        win::clock::UseVirtual();
        UseScriptResources(ZX_SOURCE_DIR "/resources/ZxRes.zxr");
        place.list1()->setId(kList1);
        place.setAuditorium(20, 16, "Row");
        site.place = &place;
    }

    placetest::TPlace place{nullptr};
    seatmaptest::RecordingMapSite site;
    CAuditoriumLayout layout;
};

// The description as an answer for one shown row: its id and row type, the rest as read.
struct ShownRow : ZxElementData
{
    ShownRow(const ZxElementData& read, uint32_t rowId) : ZxElementData(read)
    {
        m_id = rowId;
        m_type = kZxRowGroup;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Bench* bench = new Bench;
    if (size < 1)
        return 0;
    unsigned n = 0;
    if (!CAuditoriumMapDlg::Make(bench->site, bench->layout, [&n] { return n++; }))
        __builtin_trap();
    CAuditoriumMapDlg& map = *GetAuditoriumMapDlg();

    TmblNdrStream stream(static_cast<uint32_t>(size - 1), data + 1);
    uint32_t ok = 0;
    const ZxElementData read(stream, ok, 100);
    const uint32_t rowId = kList1 + 1 + data[0] % CRowsPanel::kMaxRows;
    map.OnRowInfo(ShownRow(read, rowId));

    for (const auto& row : map.Panel().GetRows()->rows) {
        if (row->GetSeatCount() > CRowSeats::kMaxSeats)
            __builtin_trap();
        for (int s = 0; s < row->GetSeatCount(); ++s)
            if (const ZxElementData* member = row->GetMember(s))
                if (member->locator().number() != s + 1)
                    __builtin_trap();
    }
    CAuditoriumMapDlg::End();
    PumpMessages();
    return 0;
}
