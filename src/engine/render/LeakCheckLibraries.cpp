/*
 * Walks the objects loaded in an AddressSanitizer build and reopens them by name with a flag that
 * pins them.
 */
#include "engine/render/LeakCheckLibraries.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <cstddef>

namespace Korvath::Engine {

void KeepLibrariesLoadedForTheLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            // RTLD_NOLOAD loads nothing new: it only reaches libraries already present.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                (void)dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace Korvath::Engine
