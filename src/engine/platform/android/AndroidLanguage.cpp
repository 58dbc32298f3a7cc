#include "engine/platform/android/AndroidLanguage.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

namespace Korvath::Engine {

std::string FindAndroidLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return {};
    std::string found;
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        if (SDL_strcmp(l->language, "zh") == 0 || SDL_strcmp(l->language, "en") == 0) {
            found = l->language;
            // SDL gives the region, not the script: Taiwan, Hong Kong and Macau read Traditional.
            if (found == "zh" && l->country != nullptr &&
                (SDL_strcmp(l->country, "TW") == 0 || SDL_strcmp(l->country, "HK") == 0 || SDL_strcmp(l->country, "MO") == 0))
                found = "zh-TW";
            break;
        }
    }
    SDL_free(locales);
    return found;
}

}  // namespace Korvath::Engine
