#pragma once
// A people list over a fake place tree (the library's place with test elements) and the fake
// site, and the rows as text ("<indent>text f<flags> i<icon>[ red][ own]") measured at 6 pixels a
// character in a row 120 pixels wide.

#include "client/community/people/CPeopleList.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxElementData.h"
#include "platform/framework/CFrameWnd.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/community/people/FakePeopleSite.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace peopletest {

using placetest::TGroup;
using placetest::TMember;
using placetest::TPlace;

constexpr int kRowWidth = 120;
constexpr int kCharWidth = 6;
// A description made in the test (the library's reader gives the same fields from the wire).
class Described : public ZxElementData
{
public:
    Described(uint32_t id, uint32_t type, const std::string& name)
    {
        m_id = id;
        m_type = type;
        m_name = name;
    }
    Described* Add(Described* child)
    {
        m_children.append(child);
        return child;
    }
};

// A place whose local member "Runner" (100) stands in the room, under a list in a frame.
class PeopleListTest : public community_test::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        frame = new win::CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(frame->Create(nullptr, "People", win::WS_OVERLAPPEDWINDOW, win::CRect(0, 0, 300, 400)));
        MakePlace();
    }
    // A fresh place and list: the local member "Runner" (100) stands in the room.
    void MakePlace()
    {
        list.reset();
        place = std::make_unique<TPlace>(nullptr);
        place->setType(kZxOrdinaryPlaceType);
        place->list1()->setId(3);
        place->list0()->setId(2);
        place->list0()->setSeatCount(50);
        Me()->info()->setName("Runner");
        Me()->setId(100);
        Move(Me(), place->list0(), true);
        site = FakePeopleSite{};
        site.place = place.get();
        list = std::make_unique<CPeopleList>(site, site, site);
        ASSERT_EQ(list->Create(frame, 1025), 1);
    }
    // The place reports every element of both containers but the local member as arrived.
    void AnnounceAll()
    {
        for (ZxGroup* container : {place->list1(), place->list0()})
            for (TmblListIter it = container->children().first(); !it.atEnd(); it.next())
                if (auto* e = static_cast<ZxElement*>(it.item()); e != Me())
                    list->AddMember(e);
    }
    void TearDown() override
    {
        list.reset();
        place.reset();
        if (win::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        ScreenTest::TearDown();
    }

    ZxMember* Me() { return place->myself(); }
    static void Move(ZxElement* element, ZxGroup* to, bool located)
    {
        if (element->parent())
            element->parent()->removeChild(element);
        if (located)
            element->setLocator(ZxLocator::ofPair(4000, 5000));
        else
            element->resetLocator();
        to->addChild(element);
    }
    TMember* Member(const std::string& name, uint32_t id, ZxGroup* in, bool located = true)
    {
        auto* m = new TMember(nullptr, name);
        if (located)
            m->setLocator(ZxLocator::ofPair(1000, 1000));
        in->addChild(m);
        m->setId(id);
        return m;
    }
    TGroup* Group(const std::string& name, uint32_t id, uint32_t type, ZxGroup* in, PeopleGroupKind kind = {})
    {
        auto* g = new TGroup(nullptr, name);
        g->setType(type);
        g->setSeatCount(50);
        g->setLocator(ZxLocator::ofPair(2000, 2000));
        in->addChild(g);
        g->setId(id);
        site.kinds[g] = kind;
        return g;
    }

    std::string RowOf(const CIconListItem* item)
    {
        const CPeopleList::RowLook look =
            list->LookOf(item, kRowWidth, [](const std::string& s) { return int(s.size()) * kCharWidth; });
        std::string row = std::string(size_t(2 * (item->level - 1)), ' ') + look.text + " f" +
                          std::to_string(item->flags) + " i" + std::to_string(look.icon);
        if (look.ignored)
            row += " red";
        if (look.colour == kOwnColour)
            row += " own";
        return row;
    }
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (const CIconListItem* item : list->GetRows())
            rows.push_back(RowOf(item));
        return rows;
    }
    CIconListItem* FolderRow() { return list->FindItem(reinterpret_cast<uintptr_t>(list->ObserverFolder())); }

    FakePeopleSite site;
    std::unique_ptr<TPlace> place;
    win::CFrameWnd* frame = nullptr;
    std::unique_ptr<CPeopleList> list;
};

} // namespace peopletest
