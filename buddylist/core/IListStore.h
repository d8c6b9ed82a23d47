#pragma once
// The list store as the buddy manager asks it: the server's copy of the list must be brought up
// to date.

class IListStore
{
public:
    virtual ~IListStore() = default;
    virtual int Request() = 0;
};
