#pragma once
// Marks the time the client core spends inside a callback of the communication library (a place
// event, the connector's connected and disconnected). Nothing modal may run then: a nested
// message loop would re-enter the library and could free what it is handling.

class LibraryCallbackScope
{
public:
    LibraryCallbackScope();
    ~LibraryCallbackScope();
    LibraryCallbackScope(const LibraryCallbackScope&) = delete;
    LibraryCallbackScope& operator=(const LibraryCallbackScope&) = delete;
};

// True while the UI thread is inside such a callback.
bool InLibraryCallback();
