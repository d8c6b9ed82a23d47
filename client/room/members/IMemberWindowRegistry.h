#pragma once
// The registry of per-member instant-message windows and identity viewers (CMemberWindows), as
// the chat window empties it when the place disconnects.

class IMemberWindowRegistry
{
public:
    virtual ~IMemberWindowRegistry() = default;
    // Forgets every window without closing it.
    virtual void RemoveAll() = 0;
};
