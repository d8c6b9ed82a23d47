#pragma once
// The chat window's caption while a page is shown: the page's title with the place's replica or
// private room, inside the product's name and, when signed on, the server's address.

#include <string>

struct CaptionFacts
{
    std::string pageTitle;
    bool replicated = false; // the place's type is a replicated type
    unsigned replica = 0;
    bool privatePlace = false;
    std::string privateRoomWord; // string 343
    std::string privateRoomName;
    bool signedOn = false;
    std::string serverAddress;
    std::string productName; // string 517
};

std::string BuildCaption(const CaptionFacts& facts);
