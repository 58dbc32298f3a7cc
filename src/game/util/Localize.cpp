/*
 * Stores a term with its named parameters and writes the localized text to the element on the same
 * node. The setters only store; the element changes when Apply runs.
 */
#include "game/util/Localize.h"

#include "engine/scene/Node.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/entry/GameEntry.h"

#include <algorithm>

namespace Korvath {

// Parameters stay as they are, so values set for the previous term are also passed with the new
// one.
void Localize::SetTerm(std::string_view term) { m_Term = term; }

void Localize::SetParameter(std::string_view name, std::string value) {
    const auto it = std::find_if(m_Parameters.begin(), m_Parameters.end(), [&](const auto& p) { return p.first == name; });
    if (it != m_Parameters.end()) it->second = std::move(value);
    else m_Parameters.emplace_back(std::string(name), std::move(value));
}

void Localize::Apply() const {
    // Without a term the element keeps its text, so parameters may be set first.
    if (m_Term.empty()) return;
    std::string text = GameEntry::Localization().GetText(m_Term, m_Parameters);
    // A Text takes precedence; the TextMesh is tried only when the node has none.
    if (auto* ui = GetNode().GetComponent<Engine::Text>()) ui->SetText(std::move(text));
    else if (auto* mesh = GetNode().GetComponent<Engine::TextMesh>()) mesh->SetText(std::move(text));
}

void Localize::ApplyAll(Engine::Node& root) {
    root.Visit([](Engine::Node& node) {
        if (const auto* localize = node.GetComponent<Localize>()) localize->Apply();
    });
}

}  // namespace Korvath
