#pragma once
// The picture chooser of the community features (the avatar gallery), as the room view runs it:
// modally, with a title, a folder to open in and a cell size; afterwards it names the chosen
// picture and the folder it was browsing. Until the community features land, tests use a
// recording fake.

#include "platform/controls/Dialogs.h"
#include "platform/framework/CWnd.h"

#include <string>

struct AvatarGalleryRequest
{
    std::string title;
    std::string folder;
    bool browse = false;
    int cellWidth = 0;
    int cellHeight = 0;
    bool exactSize = false;
    win::CWnd* parent = nullptr;
};

class IAvatarGallery
{
public:
    virtual ~IAvatarGallery() = default;

    // Runs the chooser; IDOK when the user chose a picture.
    virtual win::INT_PTR DoModal(const AvatarGalleryRequest& request) = 0;
    virtual std::string GetChosenPath() = 0;
    virtual std::string GetChosenFolder() = 0;
};
