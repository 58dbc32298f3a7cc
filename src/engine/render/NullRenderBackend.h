// The headless backend: hands out texture ids (so sprites keep their metadata)
// and draws nothing, while counting what it was given.
#pragma once

#include "engine/render/RenderBackend.h"

#include <cstddef>

namespace Korvath::Engine {

class NullRenderBackend final : public RenderBackend {
public:
    [[nodiscard]] TextureId CreateTexture(int, int, std::span<const std::uint8_t>) override { return m_NextId++; }
    void DestroyTexture(TextureId) override {}
    [[nodiscard]] bool KeepsPixels() const override { return false; }
    void BeginFrame(const Color&) override { m_BatchesThisFrame = 0; }
    void DrawBatch(const RenderBatch&) override { ++m_BatchesThisFrame; }
    void EndFrame() override {}
    [[nodiscard]] std::size_t BatchesThisFrame() const { return m_BatchesThisFrame; }

private:
    TextureId m_NextId = 1;
    std::size_t m_BatchesThisFrame = 0;
};

}  // namespace Korvath::Engine
