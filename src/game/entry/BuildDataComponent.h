// Holds the build-information text given at start-up and parses it on request.
// A missing or empty text is reported as information, an unreadable one as a
// warning; neither stops the start-up.
#pragma once

#include "game/entry/BuildInfo.h"

#include <optional>
#include <string>

namespace Korvath {

class BuildDataComponent {
public:
    // Nothing: no build-information asset was found.
    void SetBuildInfoTextAsset(std::optional<std::string> text) { m_BuildInfoTextAsset = std::move(text); }
    void InitBuildInfo();
    // Nothing until InitBuildInfo has parsed a text.
    [[nodiscard]] const std::optional<Korvath::BuildInfo>& BuildInfo() const { return m_BuildInfo; }

private:
    std::optional<std::string> m_BuildInfoTextAsset;
    std::optional<Korvath::BuildInfo> m_BuildInfo;
};

}  // namespace Korvath
