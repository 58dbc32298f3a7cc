// The languages the game ships, and how the one to show is chosen: the
// command line's --lang, then the system locale, then English.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Korvath::Framework {

enum class Language { English, ChineseSimplified, ChineseTraditional };

// "en", "en_US.UTF-8", "zh", "zh-CN", "zh_CN.UTF-8", "zh-Hans" ...; Traditional
// for "zh-TW", "zh_HK.UTF-8", "zh-MO", "zh-Hant" and "zh-Hant-TW"; nullopt for
// anything else (and for the "C"/"POSIX" locales).
[[nodiscard]] std::optional<Language> ParseLanguage(std::string_view code);
[[nodiscard]] Language ResolveLanguage(std::string_view commandLine, std::string_view systemLocale);
// LC_ALL, then LC_MESSAGES, then LANG; empty when none is set.
[[nodiscard]] std::string SystemLocale();
// The column header of the language in term files, also what --lang takes and
// the settings save: "en", "zh-CN" or "zh-TW".
[[nodiscard]] std::string_view LanguageCode(Language language);

}  // namespace Korvath::Framework
