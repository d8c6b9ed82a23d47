#pragma once
// A new avatar window of a kind for an element, made with the menu sites where its kind takes
// them (a group's plain window does not).

#include "client/room/avatars/AvatarMenuSites.h"

#include <type_traits>

namespace roomtest {

template <class Wnd, class Element> Wnd* NewAvatarWindow(Element& element, AvatarMenuSites sites)
{
    if constexpr (std::is_constructible_v<Wnd, Element&, AvatarMenuSites>)
        return new Wnd(element, sites);
    else
        return new Wnd(element);
}

} // namespace roomtest
