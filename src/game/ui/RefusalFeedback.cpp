#include "game/ui/RefusalFeedback.h"

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/setting/SettingManager.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/SoundExtension.h"
#include "game/save/AccessSettings.h"
#include "game/save/IncomeEstimate.h"
#include "game/ui/GuiForm.h"
#include "game/ui/UISprites.h"
#include "game/session/IGameController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Korvath::RefusalFeedback {
namespace {

constexpr const char* NoteName = "RefusalNote";
constexpr float ShakeSeconds = 0.3f;
constexpr float ShakePixels = 14;
constexpr float ShakeWaves = 3;
constexpr float NoteShownSeconds = 1.8f;
constexpr float NoteFadeSeconds = 0.35f;
constexpr float NoteWidth = 780, NoteHeight = 110, NoteGap = 12;

// The shake of one button: while it runs a held button's repeats only refresh
// the note, and it always ends where it started.
class RefusalShake final : public Engine::Component {
public:
    void Start() {
        auto* rect = GetNode().GetComponent<Engine::RectTransform>();
        if (rect == nullptr || m_Tween.IsActive()) return;
        const Engine::Vector2 home = rect->AnchoredPosition();
        Engine::NodeHandle node = GetNode().Handle();
        const auto place = [node, home](float t) {
            if (auto* r = node ? node->GetComponent<Engine::RectTransform>() : nullptr)
                r->SetAnchoredPosition({home.x + ShakePixels * (1 - t) * std::sin(t * ShakeWaves * 2 * 3.14159265f), home.y});
        };
        m_Progress = 0;
        m_Tween = GameEntry::Engine().Tweens().DOValue([this] { return m_Progress; }, [this, place](float t) {
            m_Progress = t;
            place(t);
        }, 1, ShakeSeconds, Engine::Ease::Linear);
        m_Tween.OnComplete([place] { place(1); });
    }

protected:
    void OnDestroy() override { m_Tween.Kill(); }

private:
    Engine::TweenHandle m_Tween;
    float m_Progress = 0;
};

// The note's fade: a newer refusal restarts it instead of racing an older one.
class RefusalNoteFade final : public Engine::Component {
public:
    void Restart() {
        m_Fade.Kill();
        auto& group = *GetNode().GetComponent<Engine::CanvasGroup>();
        group.SetAlpha(1);
        Engine::NodeHandle node = GetNode().Handle();
        const auto groupOf = [node] { return node ? node->GetComponent<Engine::CanvasGroup>() : nullptr; };
        m_Fade = GameEntry::Engine().Tweens().DOValue([groupOf] { auto* g = groupOf(); return g != nullptr ? g->Alpha() : 0.0f; },
                                                      [groupOf](float a) {
                                                          if (auto* g = groupOf()) g->SetAlpha(a);
                                                      },
                                                      0, NoteFadeSeconds, Engine::Ease::Linear);
        m_Fade.SetDelay(NoteShownSeconds);
    }

protected:
    void OnDestroy() override { m_Fade.Kill(); }

private:
    Engine::TweenHandle m_Fade;
};

Engine::Node* FormRoot(const Engine::Node& node) {
    GuiForm* form = node.GetComponentInParent<GuiForm>();
    return form != nullptr ? &form->GetNode() : nullptr;
}

Engine::Node& MakeNote(Engine::Node& root) {
    Engine::Node& note = root.CreateChild(NoteName);
    auto& rect = note.AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({NoteWidth, NoteHeight});
    auto& back = note.AddComponent<Engine::Image>();
    back.SetColor(Engine::Color{0.23f, 0.16f, 0.16f, 0.92f});
    back.SetRaycastTarget(false);
    // The title bars' wooden plate, once the atlas is there; a dark plate until then.
    UISprites::Load(note, UISprites::UIAtlas, "U_ResourceBar", [](Engine::Node& n, std::shared_ptr<const Engine::Sprite> sprite) {
        if (auto* image = n.GetComponent<Engine::Image>()) {
            image->SetSprite(std::move(sprite));
            image->SetType(Engine::ImageType::Sliced);
            image->SetColor(Engine::Color::White());
        }
    });
    note.AddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(false);
    note.AddComponent<RefusalNoteFade>();
    Engine::Node& label = note.CreateChild("Text");
    auto& labelRect = label.AddComponent<Engine::RectTransform>();
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetSizeDelta({-24, -8});
    auto& text = label.AddComponent<Engine::Text>();
    Engine::TextStyle style;
    style.fontSize = 40;
    style.outlineWidth = 3;
    style.outlineColor = Engine::Color{0.23f, 0.16f, 0.16f, 1};
    style.color = Engine::Color{1, 0.97f, 0.9f, 1};
    style.bold = true;
    style.wrap = true;
    text.SetStyle(style);
    return note;
}

}  // namespace

std::optional<long long> SecondsUntilAffordable(double price, double coins, double perSecond) {
    if (coins >= price) return 0;
    if (!(perSecond > 0) || !std::isfinite(price)) return std::nullopt;
    const double seconds = std::ceil((price - coins) / perSecond);
    if (seconds > 1e12) return std::nullopt;
    return static_cast<long long>(seconds);
}

std::string WaitText(long long seconds) {
    const auto& terms = GameEntry::Localization();
    seconds = std::max(seconds, 1LL);
    const auto text = [](long long v) { return std::to_string(v); };
    if (seconds < 60) return terms.GetText("UI.Wait.Seconds", {{"S", text(seconds)}});
    if (seconds < 3600) return terms.GetText("UI.Wait.Minutes", {{"M", text(seconds / 60)}, {"S", text(seconds % 60)}});
    // Past an hour the minutes are rounded up, so the wait is never promised short.
    const long long minutes = (seconds + 59) / 60;
    return terms.GetText("UI.Wait.Hours", {{"H", text(minutes / 60)}, {"M", text(minutes % 60)}});
}

std::string NotEnoughCoinsText(double price) {
    const IGameController* controller = IGameController::Instance();
    const double perSecond = controller != nullptr ? IncomeEstimate::CoinsPerSecond(controller->School()) : 0;
    const auto wait = SecondsUntilAffordable(price, controller != nullptr ? controller->Coins() : 0, perSecond);
    auto& terms = GameEntry::Localization();
    if (!wait || *wait == 0) return terms.GetText("UI.NotEnoughCoins");
    return terms.GetText("UI.NotEnoughCoins.Wait", {{"Wait", WaitText(*wait)}});
}

void NotEnoughCoins(Engine::Node& button, double price) {
    SoundExtension::PlaySound(Constant::Sound::Refused);
    if (!AccessSettings::ReducedMotion(GameEntry::Setting())) {
        auto* shake = button.GetComponent<RefusalShake>();
        (shake != nullptr ? *shake : button.AddComponent<RefusalShake>()).Start();
    }
    Engine::Node* root = FormRoot(button);
    const auto* buttonRect = button.GetComponent<Engine::RectTransform>();
    if (root == nullptr || buttonRect == nullptr) return;
    Engine::Node* note = root->Find(NoteName);
    if (note == nullptr) note = &MakeNote(*root);
    note->SetAsLastSibling();
    note->SetActive(true);
    note->Find("Text")->GetComponent<Engine::Text>()->SetText(NotEnoughCoinsText(price));

    // Above the button, kept whole on the screen.
    const Engine::Rect& r = buttonRect->GetRect();
    const Engine::Vector2 top = Engine::Canvas::ToCanvasSpace(button).Apply({r.x + r.width / 2, r.y + r.height});
    const Engine::Vector2 screen = Engine::Canvas::ScreenSize();
    const float x = std::clamp(top.x, NoteWidth / 2 + 8, std::max(NoteWidth / 2 + 8, screen.x - NoteWidth / 2 - 8));
    const float y = std::min(top.y + NoteGap, screen.y - NoteHeight - 8);
    note->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({x, y});

    note->GetComponent<RefusalNoteFade>()->Restart();
}

const Engine::Node* Note(const Engine::Node& button) {
    Engine::Node* root = FormRoot(button);
    Engine::Node* note = root != nullptr ? root->Find(NoteName) : nullptr;
    if (note == nullptr || !note->ActiveSelf()) return nullptr;
    const auto* group = note->GetComponent<Engine::CanvasGroup>();
    return group != nullptr && group->Alpha() > 0 ? note : nullptr;
}

}  // namespace Korvath::RefusalFeedback
