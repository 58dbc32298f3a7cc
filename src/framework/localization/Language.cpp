/*
 * Maps free-form locale codes to one of the shipped languages and back to a fixed code.
 * ResolveLanguage runs ParseLanguage on each source in turn, and a source that does not parse
 * falls through to the next. Every code LanguageCode returns parses back to the same language, so
 * a saved setting survives a round trip.
 */
#include "framework/localization/Language.h"

#include <cctype>
#include <cstdlib>

namespace Korvath::Framework {

std::optional<Language> ParseLanguage(std::string_view code) {
    std::string lower;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (const char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view whole = std::string_view(lower).substr(0, lower.find_first_of(".@"));
    const std::string_view head = whole.substr(0, whole.find_first_of("_-"));
    if (head == "en") return Language::English;
    if (head != "zh") return std::nullopt;
    // The script decides where it is given; else the region: Taiwan, Hong Kong
    // and Macau read Traditional characters, everyone else Simplified.
    const std::string_view rest = whole.substr(head.size());
    // Matches whole subtags only: in "-hant-tw" the part "tw" is found at 6, after a '-' and at
    // the end, while "-two" gives no match.
    const auto has = [&](std::string_view part) {
        for (std::size_t at = rest.find(part); at != std::string_view::npos; at = rest.find(part, at + 1)) {
            const std::size_t end = at + part.size();
            if (at > 0 && (rest[at - 1] == '-' || rest[at - 1] == '_') && (end == rest.size() || rest[end] == '-' || rest[end] == '_')) return true;
        }
        return false;
    };
    if (has("hant")) return Language::ChineseTraditional;
    // Tested before the regions, so zh-Hans-HK is Simplified.
    if (has("hans")) return Language::ChineseSimplified;
    if (has("tw") || has("hk") || has("mo")) return Language::ChineseTraditional;
    return Language::ChineseSimplified;
}

Language ResolveLanguage(std::string_view commandLine, std::string_view systemLocale) {
    if (const auto l = ParseLanguage(commandLine)) return *l;
    if (const auto l = ParseLanguage(systemLocale)) return *l;
    return Language::English;
}

std::string SystemLocale() {
    // A variable set to an empty string counts as unset, and the next one is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
    return {};
}

std::string_view LanguageCode(Language language) {
    switch (language) {
        case Language::ChineseSimplified: return "zh-CN";
        case Language::ChineseTraditional: return "zh-TW";
        case Language::English: break;
    }
    return "en";
}

}  // namespace Korvath::Framework
