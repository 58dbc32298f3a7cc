// Localized terms for every shipped language. Term files are tab-separated text:
// '#' comment lines and blank lines are skipped; the first other line is the
// header "Term<TAB>en<TAB>zh-CN" (language codes, any order); every further line
// is "TermName<TAB>text<TAB>text". Texts name parameters as {Name}. A term that
// is missing (or empty in the current language) shows its own name and is
// warned about once.
#pragma once

#include "framework/event/EventManager.h"
#include "framework/localization/Language.h"
#include "framework/resource/ResourceManager.h"

#include <algorithm>
#include <any>
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Korvath::Framework {

class LocalizationManager {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    LocalizationManager(ResourceManager& resources, EventManager& events) : m_Resources(resources), m_Events(events) {}

    [[nodiscard]] Language GetLanguage() const { return m_Language; }
    void SetLanguage(Language language) { m_Language = language; }

    void ReadData(const std::string& assetName, int priority, std::any userData = {});
    // Adds the file's terms; on failure nothing of the file is added.
    [[nodiscard]] bool ParseData(std::string_view text, const std::string& assetName, std::string& error);

    [[nodiscard]] bool HasTerm(std::string_view term) const { return m_Terms.find(term) != m_Terms.end(); }
    [[nodiscard]] std::string GetText(std::string_view term) const;
    [[nodiscard]] std::string GetText(std::string_view term, const Parameters& parameters) const;
    // Replaces every {Name} of the parameters in text; unknown names stay as written.
    [[nodiscard]] static std::string ApplyParameters(std::string_view text, const Parameters& parameters);

private:
    static constexpr int kLanguageCount = 3;
    using Texts = std::array<std::string, kLanguageCount>;

    ResourceManager& m_Resources;
    EventManager& m_Events;
    Language m_Language = Language::English;
    std::map<std::string, Texts, std::less<>> m_Terms;
    mutable std::set<std::string, std::less<>> m_Warned;  // missing terms already logged
};

}  // namespace Korvath::Framework
