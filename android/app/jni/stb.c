/* The stb implementation the engine uses (screenshots as PNG); on the desktop
 * Debian's libstb provides it. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
