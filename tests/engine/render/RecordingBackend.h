// A backend that keeps a copy of every batch of the last frame, for tests.
#pragma once

#include "engine/render/RenderBackend.h"

#include <vector>

namespace Korvath::Engine::Testing {

struct RecordedBatch {
    TextureId texture;
    Rect clip;
    std::vector<BatchVertex> vertices;
    std::vector<int> indices;
};

class RecordingBackend final : public RenderBackend {
public:
    [[nodiscard]] TextureId CreateTexture(int, int, std::span<const std::uint8_t>) override { return m_NextId++; }
    void DestroyTexture(TextureId) override {}
    void BeginFrame(const Color&) override { batches.clear(); }
    void DrawBatch(const RenderBatch& b) override {
        batches.push_back({b.texture, b.clip, {b.vertices.begin(), b.vertices.end()}, {b.indices.begin(), b.indices.end()}});
    }
    void EndFrame() override {}

    std::vector<RecordedBatch> batches;

private:
    TextureId m_NextId = 1;
};

}  // namespace Korvath::Engine::Testing
