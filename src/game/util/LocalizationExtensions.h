// Filling screen and world texts through localization terms and named
// parameters rather than by joining strings. Each operation works on a screen
// Text or a world-space TextMesh, adds the element's Localize binding when it has
// none, and re-localizes the text at once.
#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace Korvath::LocalizationExtensions {

inline constexpr std::string_view kInt = "Int";
inline constexpr std::string_view kString = "String";
inline constexpr std::string_view kDecimal = "Decimal";
inline constexpr std::string_view kFloat = "Float";
inline constexpr std::string_view kDecimalFormat = "#,###.##";

// text: the Text or TextMesh component to fill.
void SetTerm(Engine::Component& text, std::string_view term);
void SetParameterValue(Engine::Component& text, std::string_view parameter, std::string value);
void SetParameterValue(Engine::Component& text, std::string_view parameter, int value);
void SetParameterValueInt(Engine::Component& text, int value);
// "Float" in the "#,###.##" form: 1234.5 → "1,234.5", 0.5 → ".5", 0 → "".
void SetParameterValueFloat(Engine::Component& text, float value);
void SetParameterValueString(Engine::Component& text, std::string value);
// "Decimal" with a composite format of the value ("{0:.3f}"); throws
// std::invalid_argument("Format is invalid.") for a null format.
void SetParameterValueDecimal(Engine::Component& text, double value, const char* format);

// An amount in the compact form of the language shown (Utilities::FormatFloatValue):
// "1.5k" in English, "1.23万" in Chinese.
[[nodiscard]] std::string FormatFloatValue(double value);

// The "#,###.##" form: thousands separators, at most two decimals rounded half
// away from zero, no leading zero.
[[nodiscard]] std::string FormatGrouped(double value);

}  // namespace Korvath::LocalizationExtensions
