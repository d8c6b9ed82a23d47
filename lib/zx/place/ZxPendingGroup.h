#pragma once
// A group the local user asked the server to create: it holds the picture of the info that
// was sent, which the new group takes when the server's answer arrives.

#include "lib/tmbl/TmblObject.h"
#include "lib/zx/ZxPictureRef.h"

class ZxPendingGroup : public TmblObject
{
public:
    explicit ZxPendingGroup(const ZxPictureRef& picture) : m_picture(picture) {}

    ZxPictureRef& picture() { return m_picture; }

private:
    ZxPictureRef m_picture;
};
