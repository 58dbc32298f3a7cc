/*
 * Wires the framework components together, hooks their updates into the engine's frame loop and
 * takes them down in a fixed order. The constructor hands shared components to those that depend
 * on them, adds the entity and sound groups, and keeps the subscription for each callback in
 * m_Updates. Shutdown drops those subscriptions first, since the callbacks capture this, and then
 * stops the components one by one.
 */
#include "framework/FrameworkHost.h"

namespace Korvath::Framework {

using Engine::FramePhase;

// Members are built in the header's declaration order, so m_Components and m_Event already exist
// when passed on here, though this list doesn't name them.
FrameworkHost::FrameworkHost(Engine::FrameLoop& loop, AssetLoader& assets, AudioPlayer& audio)
    : m_Base(loop.Clock()),
      m_Resource(assets),
      m_Templates(m_Resource, m_Components),
      m_Config(m_Resource, m_Event),
      m_DataTable(m_Resource, m_Event),
      m_Localization(m_Resource, m_Event),
      m_Entity(m_Templates, m_Event),
      m_UI(m_Templates, m_Event),
      m_Scene(m_Templates, m_Event),
      m_Sound(m_Resource, audio, m_Entity) {
    for (const char* group : {"Background", "Trainees", "Effects"}) m_Entity.AddEntityGroup(group);
    for (const char* group : {"Music", "Sound", "UISound"}) m_Sound.AddSoundGroup(group);

    m_Updates.push_back(loop.Add(FramePhase::Procedures, [this](float, float) {
        m_Resource.Update();
        m_Templates.Update();
    }));
    m_Updates.push_back(loop.Add(FramePhase::Procedures, [this](float e, float r) { m_Procedure.Update(e, r); }));
    m_Updates.push_back(loop.Add(FramePhase::EntitiesAndForms, [this](float e, float r) {
        m_Entity.Update(e, r);
        m_UI.Update(e, r);
    }));
    m_Updates.push_back(loop.Add(FramePhase::Fsm, [this](float e, float r) { m_Fsm.Update(e, r); }));
    m_Updates.push_back(loop.Add(FramePhase::LateUpdate, [this](float, float) { m_Sound.Update(); }));
    m_Updates.push_back(loop.Add(FramePhase::EventDelivery, [this](float, float) { m_Event.Update(); }));
}

FrameworkHost::~FrameworkHost() { Shutdown(); }

void FrameworkHost::Shutdown() {
    // After an explicit Shutdown the destructor calls it again; the flag makes that second call
    // return at once.
    if (m_ShutDown) return;
    m_ShutDown = true;
    m_Updates.clear();
    // The game's last procedure leaves first, while everything it uses still works.
    m_Procedure.Shutdown();
    m_UI.Shutdown();
    m_Entity.Shutdown();
    m_Fsm.Shutdown();
    m_Sound.StopAllLoadingSounds();
    m_Sound.StopAllLoadedSounds();
}

}  // namespace Korvath::Framework
