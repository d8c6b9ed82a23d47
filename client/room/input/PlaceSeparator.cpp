/*
 * Chooses a transcript separator from the new title and the private room remembered from the last
 * call, then remembers the current place.
 */
#include "client/room/input/PlaceSeparator.h"

#include "lib/zx/place/ZxTypeWords.h"

PlaceSeparator::Step PlaceSeparator::OnPlaceChanged(const std::string& title, uint32_t placeType,
                                                    const std::string& placeTitle,
                                                    const std::string& leftPrivateRoomText)
{
    Step step{Kind::Replace, title};
    if (title.empty()) {
        if (m_inPrivateRoom)
            step.text = leftPrivateRoomText + m_privateRoomName;
        else
            step.kind = Kind::AddPlain;
    }
    // Stored after the step is built, since its text needs the old room's name.
    m_inPrivateRoom = isPrivatePlaceType(placeType);
    m_privateRoomName = m_inPrivateRoom ? placeTitle : std::string();
    return step;
}
