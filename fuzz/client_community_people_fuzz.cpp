// Any bytes read as an element description by the library's reader and handed to the people
// list as the observers answer, on a list with the room, a group and an outside member listed
// and the folder open: no crash, no leak, described rows at most eight levels below the folder,
// and none left after a refill.
#include "client/community/people/CPeopleList.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxElementData.h"
#include "platform/framework/CFrameWnd.h"
#include "tests/client/community/people/FakePeopleSite.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

int DeepestLevel(const CIconListItem* item)
{
    int deepest = item->level;
    for (const CIconListItem* child : item->children)
        deepest = std::max(deepest, DeepestLevel(child));
    return deepest;
}

struct PopulatedList
{
    PopulatedList()
    {
        place.list1()->setId(3);
        place.list0()->setId(2);
        place.list0()->setSeatCount(50);
        place.myself()->setId(100);
        place.list1()->removeChild(place.myself());
        place.myself()->setLocator(ZxLocator::ofPair(10, 10));
        place.list0()->addChild(place.myself());
        auto* outside = new placetest::TMember(nullptr, "Ann");
        place.list1()->addChild(outside);
        outside->setId(31);
        auto* club = new placetest::TGroup(nullptr, "Club");
        club->setSeatCount(8);
        club->setLocator(ZxLocator::ofPair(20, 20));
        place.list0()->addChild(club);
        club->setId(20);
        auto* mira = new placetest::TMember(nullptr, "Mira");
        club->addChild(mira);
        mira->setId(11);
        site.place = &place;
        frame->Create(nullptr, "People", win::WS_OVERLAPPEDWINDOW, win::CRect(0, 0, 300, 400));
        list.Create(frame, 1025);
    }

    placetest::TPlace place{nullptr};
    peopletest::FakePeopleSite site;
    win::CFrameWnd* frame = new win::CFrameWnd; // deletes itself with its window
    CPeopleList list{site, site, site};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PopulatedList* populated = new PopulatedList;
    CPeopleList& list = populated->list;
    list.Reset(true);
    list.AddMember(populated->place.list1()->firstChild()); // Ann
    list.AddMember(populated->place.list0()->lastChild());  // the club
    CIconListItem* folder = list.FindItem(reinterpret_cast<uintptr_t>(list.ObserverFolder()));
    if (!folder)
        __builtin_trap();
    list.OnDoubleClick(folder, 0, 0);

    TmblNdrStream stream(static_cast<uint32_t>(size), data);
    uint32_t ok = 0;
    ZxElementData described(stream, ok, 100);
    list.OnElementData(0, described);
    if (DeepestLevel(folder) > folder->level + CPeopleList::kMaxNodeDepth)
        __builtin_trap();

    list.Reset(true);
    folder = list.FindItem(reinterpret_cast<uintptr_t>(list.ObserverFolder()));
    if (!folder || !folder->children.empty())
        __builtin_trap();
    return 0;
}
