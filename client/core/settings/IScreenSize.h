#pragma once
// The desktop's size in pixels, which bounds the saved main-window position at load.

class IScreenSize
{
public:
    virtual ~IScreenSize() = default;
    virtual int GetScreenWidth() = 0;
    virtual int GetScreenHeight() = 0;
};
