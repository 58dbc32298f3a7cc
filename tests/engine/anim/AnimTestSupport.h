// Builds controllers from inline clip texts and records warnings, for the
// animation tests.
#pragma once

#include "engine/anim/AnimationClipParser.h"
#include "engine/anim/AnimatorControllerParser.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Korvath::Engine::Testing {

// A parse failure is recorded with EXPECT, which does not stop the test, and the result's value is
// still returned. A test that dereferences the clip should therefore assert on the pointer first.
// The source name matters too: a text without a "name" member gives a clip called "test".
inline std::shared_ptr<const AnimationClip> Clip(const std::string& text) {
    auto result = ParseAnimationClip(text, "test.anim.json");
    EXPECT_TRUE(result) << result.error;
    return result.value;
}

inline std::shared_ptr<const AnimatorController> Controller(const std::string& text,
                                                           const std::map<std::string, std::string>& clips) {
    // Stands in for reading files: the path is looked up in the map. The map is captured by
    // reference, so the loader must not be used after this call returns.
    const ClipLoader loader = [&](std::string_view path) -> LoadResult<AnimationClip> {
        const auto it = clips.find(std::string(path));
        if (it == clips.end()) return {nullptr, std::string(path) + ": cannot be read"};
        return ParseAnimationClip(it->second, path);
    };
    auto result = ParseAnimatorController(text, "test.controller.json", loader);
    EXPECT_TRUE(result) << result.error;
    return result.value;
}

// Collects warnings while alive.
class WarningLog {
public:
    WarningLog() {
        Log::SetConsoleEnabled(false);
        // The listener holds this object's address, which is why the class cannot be copied and
        // why the destructor must remove the listener by its handle.
        m_Handle = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) lines.emplace_back(text);
        });
    }
    ~WarningLog() {
        Log::RemoveListener(m_Handle);
        Log::SetConsoleEnabled(true);
    }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;
    std::vector<std::string> lines;

private:
    int m_Handle;
};

}  // namespace Korvath::Engine::Testing
