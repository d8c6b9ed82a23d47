#pragma once
// The room's process-wide links (the application and the avatars' site) fall back to defaults,
// so that a test of one window needs no program around it. The program sets every link, so a
// fallback there means a link was left unset: a hook hears of each fallback, and the program's
// tests fail on it.

// Told the link's name whenever a lookup falls back to its default; null tells no one.
using RoomDefaultHook = void (*)(const char* link);
void SetRoomDefaultHook(RoomDefaultHook hook);

// Called by a link's lookup when it answers with its default.
void NoteRoomDefault(const char* link);
