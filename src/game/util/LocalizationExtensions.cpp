/*
 * Sets terms and parameters on the Localize component next to a text and applies it after each
 * change, so the text is rewritten every time. The parameter setters differ only in the parameter
 * name and the formatting, and all end in the string form of SetParameterValue. Number formatting
 * is kept apart in FormatGrouped and FormatFloatValue, which touch no component.
 */
#include "game/util/LocalizationExtensions.h"

#include "engine/scene/Node.h"
#include "framework/localization/LocalizationManager.h"
#include "game/entry/GameEntry.h"
#include "game/util/Localize.h"
#include "game/util/Utilities.h"

namespace Korvath::LocalizationExtensions {
namespace {

// Creates the binding on first use, so later calls for the same node find it and keep its term and
// parameters.
Localize& Binding(Engine::Component& text) {
    Engine::Node& node = text.GetNode();
    if (auto* localize = node.GetComponent<Localize>()) return *localize;
    return node.AddComponent<Localize>();
}

}  // namespace

void SetTerm(Engine::Component& text, std::string_view term) {
    Localize& localize = Binding(text);
    localize.SetTerm(term);
    localize.Apply();
}

void SetParameterValue(Engine::Component& text, std::string_view parameter, std::string value) {
    Localize& localize = Binding(text);
    localize.SetParameter(parameter, std::move(value));
    localize.Apply();
}

void SetParameterValue(Engine::Component& text, std::string_view parameter, int value) {
    SetParameterValue(text, parameter, std::to_string(value));
}

void SetParameterValueInt(Engine::Component& text, int value) { SetParameterValue(text, kInt, value); }

void SetParameterValueFloat(Engine::Component& text, float value) {
    SetParameterValue(text, kFloat, FormatGrouped(value));
}

void SetParameterValueString(Engine::Component& text, std::string value) {
    SetParameterValue(text, kString, std::move(value));
}

void SetParameterValueDecimal(Engine::Component& text, double value, const char* format) {
    SetParameterValue(text, kDecimal, Utilities::Text::Format(format, value));
}

// Works on the text of the number: the sign is taken off, commas go into the whole part, then
// fraction and sign are put back. For -1234.5 the parts are "1234" and ".5", giving "-1,234.5".
std::string FormatGrouped(double value) {
    std::string plain = Utilities::FormatAmount(value);  // "0.##", '.' always
    const bool negative = !plain.empty() && plain[0] == '-';
    if (negative) plain.erase(0, 1);
    const auto point = plain.find('.');
    // Without a point, find gives npos and substr takes the whole string.
    std::string whole = plain.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : plain.substr(point);
    // Drops the lone zero, so 0.25 becomes ".25" and 0 becomes empty.
    if (whole == "0") whole.clear();
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6
        // left and one with 3 left, "1,234,567". The test on i prevents a leading comma in "123".
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    grouped += fraction;
    // An empty result gets no sign, so a negative zero doesn't end up as a lone "-".
    return negative && !grouped.empty() ? "-" + grouped : grouped;
}

std::string FormatFloatValue(double value) {
    // Outside a running game (tools, the balance plot) amounts read in English.
    const Framework::Language language = GameEntry::IsInitialized() ? GameEntry::Localization().GetLanguage() : Framework::Language::English;
    return Utilities::FormatFloatValue(value, language);
}

}  // namespace Korvath::LocalizationExtensions
