/*
 * Keeps one shared current renderer, which is never null because it starts at and falls back to a
 * static measuring instance.
 */
#include "engine/text/TextRenderer.h"

#include "engine/text/MeasuringTextRenderer.h"

namespace Korvath::Engine {

namespace {
MeasuringTextRenderer s_Measuring;
TextRenderer* s_Current = &s_Measuring;
}  // namespace

TextRenderer& TextRenderer::Current() { return *s_Current; }

// The pointer is not owned: restore the default before destroying an installed renderer.
void TextRenderer::SetCurrent(TextRenderer* renderer) { s_Current = renderer != nullptr ? renderer : &s_Measuring; }

}  // namespace Korvath::Engine
