/*
 * Walks the place's two element lists depth first and asks for one missing picture at a time.
 */
#include "client/core/place/PictureFetch.h"

#include "lib/zx/ZxRequestResults.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"

void PictureFetch::RequestNext(ZxClnPlc& place)
{
    // Set before anything can return, so 0 remains only after a request was really sent.
    m_flag = 1;
    if (!place.signedOn())
        return;
    // Each list gets one try: when its first candidate cannot be asked, the search moves to the
    // other list.
    for (ZxGroup* list : {place.list0(), place.list1()}) {
        ZxElement* next = list ? FirstMissing(*list, place.myself()) : nullptr;
        if (next && next->requestInfo(1) == kZxSent) {
            m_flag = 0;
            return;
        }
    }
}

ZxElement* PictureFetch::FirstMissing(const ZxGroup& group, const ZxElement* skip) const
{
    for (TmblListIter it = group.children().first(); !it.atEnd(); it.next()) {
        auto* element = static_cast<ZxElement*>(it.item());
        // Passing over pending elements keeps an unanswered request from being repeated.
        if (element != skip && element->info()->picturePresent() && !element->info()->pictureData() &&
            !element->infoPending())
            return element;
        if (const ZxGroup* inner = element->asGroup())
            if (ZxElement* found = FirstMissing(*inner, skip))
                return found;
    }
    return nullptr;
}
