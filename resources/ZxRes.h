#pragma once
// The resource library's fourteen exports: the data that makes one edition of the chat client
// differ from another. C calling convention, exported by name; only integers, colours and text
// copied into the caller's buffers cross the boundary, and the library keeps no state.

#include <cstdint>

#if defined(ZXRES_BUILD)
#define ZXRES_API __attribute__((visibility("default")))
#else
#define ZXRES_API
#endif

extern "C" {

// 1 when edition is 0, major is 1 and minor is at most 1; otherwise 0.
ZXRES_API int32_t CheckVersion(int32_t edition, int32_t major, int32_t minor);
// Copies the version text ("WEX") into buffer (80 bytes), sets both numbers to 1; answers buffer.
ZXRES_API char* GetDllVersion(char* buffer, int32_t* major, int32_t* minor);
// The edition's colour of index 0..19 (COLORREF: red in the low byte; 0x02 in the high byte for
// a palette-relative colour); 0 above 19.
ZXRES_API uint32_t GetColor(uint32_t index);
// Copies edition string index 0..16 into buffer (80 bytes); above 16 the buffer is left alone.
ZXRES_API void GetString(uint32_t index, char* buffer);
// For a valid bar and button: writes the four bitmap ids and four zero words, answers the
// command id; otherwise answers 0 and writes nothing.
ZXRES_API int32_t GetToolBar(uint32_t bar, uint32_t button, int32_t* bitmap1, int32_t* bitmap2,
                             int32_t* bitmap3, int32_t* bitmap4, int32_t* extra1, int32_t* extra2,
                             int32_t* extra3, int32_t* extra4);
ZXRES_API int32_t GetAnimationFrames();
ZXRES_API int32_t GetAnimationRightSpace();
// Writes 1 through flag and answers 0.
ZXRES_API int32_t GetUseOldPTG(int32_t* flag);
ZXRES_API int32_t GetNetscapeDefault();
ZXRES_API int32_t IsUseAvatarService();
ZXRES_API int32_t GetGesturesInIM();
ZXRES_API int32_t GetSendFile();
ZXRES_API int32_t IsCloseNetscapeOnExit();
ZXRES_API int32_t IsCloseNetscapeOnLaunch();

} // extern "C"
