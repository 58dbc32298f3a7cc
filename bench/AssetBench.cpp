// Cost of loading a generated sprite atlas through the asset manager (manifest
// parse, PNG decode, texture hand-off) and of answering a cached asset.
#include "engine/assets/AssetManager.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Korvath::Engine;

// Hands out ids without touching any pixels, so the figures hold no upload cost. The counter is
// raised before it is returned: the first id is 1, never 0.
class NullTextures : public TextureFactory {
public:
    TextureId CreateTexture(int, int, std::span<const std::uint8_t>) override { return ++m_Next; }
    void DestroyTexture(TextureId) override {}

private:
    TextureId m_Next = 0;
};

void LoadAtlas(benchmark::State& state, bool cached) {
    NullTextures textures;
    AssetManager assets(AssetRoots::ForTrees(KORVATH_SOURCE_DIR, KORVATH_BINARY_DIR), textures);
    std::size_t sprites = 0;
    // The success callback only counts sprite names and keeps no copy of the handle, so the
    // benchmark itself does not hold on to the atlas when UnloadUnused runs.
    const LoadAssetCallbacks callbacks{
        [&](const AssetHandle& asset, const std::any&) { sprites += asset->Atlas()->SpriteNames().size(); },
        [&](const std::string&, const std::string& error, const std::any&) { state.SkipWithError(error.c_str()); }};
    for (auto _ : state) {
        assets.LoadAsset("Assets/Game/SpriteAtlas/UI.spriteatlas", AssetType::SpriteAtlas, 0, callbacks);
        assets.Update();
        // Dropping the atlas makes the next iteration read it from disk again. In the cached case
        // it stays, and only the first iteration has to load it.
        if (!cached) assets.UnloadUnused();
    }
    benchmark::DoNotOptimize(sprites);
}

void BM_LoadSpriteAtlasFromDisk(benchmark::State& state) { LoadAtlas(state, false); }
void BM_AnswerCachedSpriteAtlas(benchmark::State& state) { LoadAtlas(state, true); }

}  // namespace

BENCHMARK(BM_LoadSpriteAtlasFromDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnswerCachedSpriteAtlas)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
