#pragma once
// The picture chooser until the community features build it: it shows nothing and ends as if
// cancelled, so a dialog that runs it keeps the picture it had. Each call is traced once.

#include "client/room/toursetup/IAvatarGallery.h"

#include <string>

class AvatarGalleryStandIn : public IAvatarGallery
{
public:
    win::INT_PTR DoModal(const AvatarGalleryRequest& request) override;
    std::string GetChosenPath() override { return {}; }
    std::string GetChosenFolder() override { return m_folder; }

private:
    // The folder it was asked to open in, which stays the one it was browsing.
    std::string m_folder;
};
