/* Host stand-in for checking the Android sources: the real SDL_system.h, plus the
 * Android functions that SDL declares only when building for Android. The
 * declarations match SDL 2.26's; nothing here is ever linked. */
#pragma once

#include_next <SDL_system.h>

#ifdef __cplusplus
extern "C" {
#endif

extern DECLSPEC void *SDLCALL SDL_AndroidGetJNIEnv(void);
extern DECLSPEC void *SDLCALL SDL_AndroidGetActivity(void);
extern DECLSPEC const char *SDLCALL SDL_AndroidGetInternalStoragePath(void);

#ifdef __cplusplus
}
#endif
