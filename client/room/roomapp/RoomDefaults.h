#pragma once
// The room's process-wide link to the application falls back to a default, so that a test of one
// window needs no program around it. The program sets the link, so a fallback there means it was
// left unset: a hook hears of each fallback, and the program's tests fail on it.

// Told the link's name whenever a lookup falls back to its default; null tells no one.
using RoomDefaultHook = void (*)(const char* link);
void SetRoomDefaultHook(RoomDefaultHook hook);

// Called by a link's lookup when it answers with its default.
void NoteRoomDefault(const char* link);
