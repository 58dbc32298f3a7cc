/*
 * Turns language codes and locale names into a shipped language by their leading part alone.
 */
#include "framework/localization/Language.h"

#include <cctype>
#include <cstdlib>

namespace Korvath::Framework {

std::optional<Language> ParseLanguage(std::string_view code) {
    std::string lower;
    for (const char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "zh_CN.UTF-8" is cut at the underscore to "zh"; with no separator the whole code is kept.
    const std::string_view head = std::string_view(lower).substr(0, lower.find_first_of("_-.@"));
    if (head == "en") return Language::English;
    // Traditional Chinese is not shipped; Simplified is closer than English.
    if (head == "zh") return Language::ChineseSimplified;
    return std::nullopt;
}

Language ResolveLanguage(std::string_view commandLine, std::string_view systemLocale) {
    // An unrecognized command line falls through to the locale, so "fr" with "zh_CN" gives
    // ChineseSimplified.
    if (const auto l = ParseLanguage(commandLine)) return *l;
    if (const auto l = ParseLanguage(systemLocale)) return *l;
    return Language::English;
}

std::string SystemLocale() {
    // The first non-empty variable wins even if ParseLanguage rejects it: LC_ALL=C hides LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
    return {};
}

std::string_view LanguageCode(Language language) {
    return language == Language::ChineseSimplified ? "zh-CN" : "en";
}

}  // namespace Korvath::Framework
