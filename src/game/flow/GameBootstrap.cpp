#include "game/flow/GameBootstrap.h"

#include "engine/app/EngineServices.h"
#include "framework/localization/Language.h"
#include "game/flow/GameEntry.h"

namespace Korvath {

GameBootstrap::GameBootstrap(Engine::Application& app)
    : m_App(app),
      m_Assets(app.Services().Assets()),
      m_Audio(app.Services().Audio()),
      m_Settings(app.Services().Preferences()),
      m_Host(std::make_unique<Framework::FrameworkHost>(app.Loop(), m_Assets, m_Audio)) {
    m_Host->Setting().SetHelper(&m_Settings);
    m_Host->Localization().SetLanguage(Framework::ResolveLanguage(app.Options().language, Framework::SystemLocale()));
    // Scenes and entities are world objects; forms are drawn over them, unlit.
    app.Renderer().AddWorldRoot(m_Host->Scene().Root());
    app.Renderer().AddWorldRoot(m_Host->Entity().Root());
    app.Renderer().AddScreenRoot(m_Host->UI().Root());
    for (Engine::Node* root : {&m_Host->Scene().Root(), &m_Host->Entity().Root(), &m_Host->UI().Root()})
        app.Services().Animation().AddRoot(*root);
    GameEntry::Initialize(app, *m_Host);
}

GameBootstrap::~GameBootstrap() {
    m_Host->Shutdown();
    GameEntry::Clear();
}

}  // namespace Korvath
