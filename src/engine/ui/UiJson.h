// Reading the authored fields of UI components. A field that is present but
// malformed is an authoring error: it throws std::invalid_argument naming the
// component and field ("Image.fillMethod: …"), so the template loader can report
// the file and node and skip the template. Absent fields keep their values.
#pragma once

#include "engine/core/Math.h"

#include <cctype>
#include <fmt/format.h>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Korvath::Engine::UiJson {

// Quotes the offending value as JSON text, so a string such as "12" shows its quotes and can be
// told from the number 12.
[[noreturn]] inline void Fail(std::string_view component, std::string_view key, std::string_view expected,
                              const nlohmann::json& got) {
    throw std::invalid_argument(fmt::format("{}.{}: expected {}, got {}", component, key, expected, got.dump()));
}

// T decides at compile time which JSON kind is accepted. The bool branch has to come first because
// bool also counts as arithmetic, and types that are neither are expected to be strings.
template <typename T>
void Read(const nlohmann::json& json, std::string_view component, const char* key, T& out) {
    // The lookup also gives end() when json is not an object, so such input reads as a missing
    // field and does not throw.
    const auto it = json.find(key);
    if (it == json.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) Fail(component, key, "true or false", *it);
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (!it->is_number()) Fail(component, key, "a number", *it);
    } else {
        if (!it->is_string()) Fail(component, key, "a string", *it);
    }
    // Reached only once the kind has been checked, so a failed read never touches out.
    out = it->get<T>();
}

inline void ReadVector(const nlohmann::json& json, std::string_view component, const char* key, Vector2& out) {
    const auto it = json.find(key);
    if (it == json.end()) return;
    // The order matters: the size is checked before the elements are indexed, because indexing a
    // const array past its end is undefined.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        Fail(component, key, "[x, y]", *it);
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// "#rrggbb" or "#rrggbbaa".
inline void ReadColor(const nlohmann::json& json, std::string_view component, const char* key, Color& out) {
    const auto it = json.find(key);
    if (it == json.end()) return;
    // A value that is not a string becomes empty text, which fails the length test below and so
    // ends in the same error.
    const std::string text = it->is_string() ? it->get<std::string>() : std::string{};
    // Seven characters are '#' and three pairs of digits; nine add a pair for alpha.
    bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    // The cast is needed because isxdigit is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (std::size_t i = 1; ok && i < text.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
    if (!ok) Fail(component, key, "\"#rrggbb\" or \"#rrggbbaa\"", *it);
    out = Color::FromHex(text.c_str());
}

// Names must match exactly, including case: with "Left" in the list, "left" is an error.
template <typename E>
void ReadEnum(const nlohmann::json& json, std::string_view component, const char* key, E& out,
              std::initializer_list<std::pair<const char*, E>> names) {
    const auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_string())
        for (const auto& [name, value] : names)
            if (*it == name) {
                out = value;
                return;
            }
    // Builds the list of allowed names for the message, for example "Left | Center | Right".
    std::string expected;
    for (const auto& [name, value] : names) expected += (expected.empty() ? "" : " | ") + std::string(name);
    Fail(component, key, expected, *it);
}

}  // namespace Korvath::Engine::UiJson
