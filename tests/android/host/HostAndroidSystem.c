/* The host dry run's stand-ins for what the phone provides (HostAndroidSystem.cmake). */
#ifdef KORVATH_HOST_SDL_ANDROID
#include <stddef.h>

void *SDL_AndroidGetJNIEnv(void) { return NULL; }
void *SDL_AndroidGetActivity(void) { return NULL; }
const char *SDL_AndroidGetInternalStoragePath(void) { return NULL; }
#else
/* The system libraries hold nothing the game calls on the host. */
typedef int korvath_host_android_system_empty;
#endif
