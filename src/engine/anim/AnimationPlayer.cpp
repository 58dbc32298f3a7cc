/*
 * Plays one clip at a time from a list searched by name. Play selects an entry and rewinds, and
 * Update then advances the playhead, writes the pose through the bindings and delivers the crossed
 * events. `m_Playing` is an index into `m_Clips`, or -1 when stopped.
 */
#include "engine/anim/AnimationPlayer.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace Korvath::Engine {

void AnimationPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    if (const int i = Find(clip->name); i >= 0) {
        // Replacing in place keeps the indices valid. If this clip is playing, the new one carries
        // on from the same playhead.
        m_Clips[i] = std::move(clip);
        return;
    }
    m_Clips.push_back(std::move(clip));
}

int AnimationPlayer::Find(std::string_view clipName) const {
    for (std::size_t i = 0; i < m_Clips.size(); ++i)
        if (m_Clips[i]->name == clipName) return static_cast<int>(i);
    return -1;
}

// An unknown name leaves whatever is playing untouched.
bool AnimationPlayer::Play(std::string_view clipName) {
    const int i = Find(clipName);
    if (i < 0) {
        Log::Warning("Animation player on '{}' has no clip '{}'", GetNode().Path(), clipName);
        return false;
    }
    m_Playing = i;
    m_Playhead = {};
    return true;
}

bool AnimationPlayer::IsPlaying(std::string_view clipName) const {
    return m_Playing >= 0 && m_Clips[m_Playing]->name == clipName;
}

float AnimationPlayer::GetClipLength(std::string_view clipName) const {
    const int i = Find(clipName);
    return i >= 0 ? m_Clips[i]->length : 0.0f;
}

void AnimationPlayer::Update(float deltaSeconds) {
    if (m_Playing < 0 || !IsActiveAndEnabled()) return;
    if (!m_Bound) {
        m_Bindings.SetRoot(GetNode());
        m_Bound = true;
    }
    // Held by pointer: a handler may add clips or start another one.
    const std::shared_ptr<const AnimationClip> clip = m_Clips[m_Playing];
    m_Crossed.clear();
    m_Playhead.Step(*clip, clip->loop, deltaSeconds, &m_Crossed);
    m_Bindings.Reset(m_Pose);
    m_Bindings.Sample(*clip, clip->SampleTime(m_Playhead.time, clip->loop), m_Pose);
    m_Bindings.Apply(m_Pose);
    // Comes after the pose is applied, so the final pose is still written, and before the events
    // go out, so a clip started by a handler is not stopped again.
    if (!clip->loop && m_Playhead.time >= clip->length) m_Playing = -1;

    // Must stay last: a handler may destroy the node and this player with it.
    m_Handlers.DispatchAll(m_Crossed, GetNode());
}

}  // namespace Korvath::Engine
