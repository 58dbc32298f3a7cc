// What the upgrade screen tests share: opening a pop-up and waiting until its
// frame has popped in and its rows are filled, reading a row's texts, and a
// record of every UpgradeEventArgs fired.
#pragma once

#include "ScreenTestHost.h"

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Text.h"
#include "framework/event/EventManager.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <tuple>
#include <vector>

namespace Korvath::Testing {

template <typename TForm>
TForm& OpenPopup(GameTestHost& host, UIFormId id, std::any userData = {}) {
    EXPECT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), id, std::move(userData)).has_value());
    EXPECT_TRUE(host.FramesUntil([id] { return UIExtension::HasUIForm(GameEntry::UI(), id); }));
    auto& form = *static_cast<TForm*>(UIExtension::GetUIForm(GameEntry::UI(), id));
    const Engine::TweenAnimation* frameIn = Engine::TweenAnimation::Find(form.GetNode(), "Frame_In");
    EXPECT_TRUE(host.FramesUntil([&] { return form.ShowCompleted() && frameIn->IsComplete(); }));
    return form;
}

inline std::string TextAt(const Engine::Node& node, const char* path) { return node.Find(path)->GetComponent<Engine::Text>()->GetText(); }

// (Index, UpgradeType, Attribute, Add) of each announcement, in order.
class UpgradeRecorder {
public:
    using Announced = std::tuple<int, UpgradeType, int, bool>;

    UpgradeRecorder() {
        m_Subscription = GameEntry::Event().Subscribe<UpgradeEventArgs>([this](const UpgradeEventArgs& u) {
            announced.emplace_back(u.Index, u.UpgradeType, u.Attribute, u.Add);
        });
    }
    UpgradeRecorder(const UpgradeRecorder&) = delete;
    UpgradeRecorder& operator=(const UpgradeRecorder&) = delete;

    std::vector<Announced> announced;

private:
    Framework::EventSubscription m_Subscription;
};

}  // namespace Korvath::Testing
