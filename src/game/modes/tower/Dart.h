// A thrown dart: it flies straight along its record's direction at Speed (the
// direction's length scales it) until it hits a duellist, which hides it, or
// leaves the camera's view, when it says so (a miss) and hides itself.
#pragma once

#include "game/entities/Entity.h"
#include "game/entities/EntityData.h"
#include "game/modes/tower/EntityContacts.h"

#include "engine/render/SpriteRenderer.h"

#include <array>
#include <memory>
#include <vector>

namespace Korvath {

class Dart : public Entity {
public:
    // Slow enough to be seen crossing the few units between the towers (with its
    // trail, the template's two fading copies behind it).
    static constexpr float DefaultSpeed = 13;

    [[nodiscard]] const std::shared_ptr<WeaponData>& Data() const { return m_Data; }
    [[nodiscard]] float Speed() const { return m_Speed; }

    // Shown in "Background" at priority 90 from the Entity table's row of the record (type 14).
    static void ShowDart(std::shared_ptr<WeaponData> data);

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    [[nodiscard]] bool InView() const;

    Engine::SpriteRenderer* m_Renderer = nullptr;
    EntityContacts* m_Contacts = nullptr;
    std::shared_ptr<WeaponData> m_Data;
    float m_Speed = DefaultSpeed;
};

}  // namespace Korvath
