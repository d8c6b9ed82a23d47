#pragma once
// A window that takes persons dragged out of the buddy list: whether it lies under a screen
// point, and a person dropped on it (true when taken).

class CBuddyNode;

class IPersonDropTarget
{
public:
    virtual ~IPersonDropTarget() = default;
    virtual bool HitTest(int screenX, int screenY) = 0;
    virtual bool Drop(CBuddyNode& person) = 0;
};
