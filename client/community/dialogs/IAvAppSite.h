#pragma once
// What the audio/video program's client asks of the application: who the member is, and the
// boxes that tell the member why the program could not be reached.

#include <string>

class IAvAppSite
{
public:
    virtual ~IAvAppSite() = default;

    // The own nickname, and the normal face's picture file as the identity settings hold it
    // (empty when none is set).
    virtual std::string OwnNickname() = 0;
    virtual std::string NormalFacePicture() = 0;
};
