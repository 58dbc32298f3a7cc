// The localization binding of one text element (a screen Text or a world-space
// TextMesh on the same node): its term and named parameters. Apply writes the
// term's text in the current language, with the parameters filled in, into the
// element.
#pragma once

#include "engine/scene/Component.h"

namespace Korvath::Engine { class Node; }

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Korvath {

class Localize final : public Engine::Component {
public:
    void SetTerm(std::string_view term);
    [[nodiscard]] const std::string& Term() const { return m_Term; }
    // Adds the parameter or replaces its value.
    void SetParameter(std::string_view name, std::string value);
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Parameters() const { return m_Parameters; }
    void Apply() const;
    // Re-localizes every bound text under root, as after a change of language.
    static void ApplyAll(Engine::Node& root);

private:
    std::string m_Term;
    std::vector<std::pair<std::string, std::string>> m_Parameters;
};

}  // namespace Korvath
