/*
 * Turns the game's requests into named calls on the platform bridge and routes the bridge's named
 * callbacks back to methods. The constructor registers the callbacks, the first Update starts the
 * native side, and that Update and later ones deliver what has arrived. A reward video uses a
 * single slot: ShowRewardVideo fills it and TakeAdSource empties it when the answer comes, whether
 * the video was watched or failed. Vibrations go through RequestVibration, which applies the
 * player's setting before the bridge is called.
 */
#include "game/platform/MobileSDKComponent.h"

#include "engine/core/Log.h"
#include "game/entry/Constant.h"
#include "game/platform/NativeNames.h"
#include "game/save/AccessSettings.h"
#include "game/util/Utilities.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace Korvath {
namespace {

constexpr int ShortVibrationMs = 20;
constexpr int DefaultVibrationMs = 100;
constexpr int LongVibrationMs = 500;

// What int.Parse accepts: optional blanks around an optional sign and digits.
bool ParseWholeNumber(std::string_view text, int& value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so the plus is skipped by hand. The check
    // after it refuses "+-5", which would otherwise read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    // Parsing stops at the first character that is not a digit, so the end is compared too: "12a"
    // fails although 12 was read. A number outside int's range gives an error and leaves value as
    // it was.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

MobileSDKComponent::MobileSDKComponent(std::unique_ptr<Engine::PlatformBridge> bridge,
                                       const Framework::SettingManager& settings)
    : m_Bridge(std::move(bridge)), m_Settings(settings) {
    // The handler outlives this constructor, so the method pointer is captured by value; only the
    // component itself is held by address.
    const auto receive = [this](std::string_view name, void (MobileSDKComponent::*callback)(std::string_view)) {
        m_Bridge->SetCallbackHandler(std::string(name), [this, callback](std::string_view argument) { (this->*callback)(argument); });
    };
    receive(NativeName::OnVideoReady, &MobileSDKComponent::OnVideoReady);
    receive(NativeName::OnVideoFailed, &MobileSDKComponent::OnVideoFailed);
    receive(NativeName::OnRewardVideoCompleted, &MobileSDKComponent::OnRewardVideoCompleted);
    receive(NativeName::BackgroundBonus, &MobileSDKComponent::BackgroundBonus);
    receive(NativeName::SystemFontScale, &MobileSDKComponent::OnSystemFontScale);
}

void MobileSDKComponent::Update() {
    // The start comes before the delivery, so callbacks already waiting run after the native side
    // has been told to start.
    if (!m_Started) {
        m_Started = true;
        InitAndroidSDK();
    }
    m_Bridge->DeliverCallbacks();
}

void MobileSDKComponent::InitAndroidSDK() {
    m_Bridge->Call(NativeName::OnSDKManagerCreated, {std::string()});
    RefreshPushMessageText();
}

void MobileSDKComponent::RefreshPushMessageText() { m_Bridge->Call(NativeName::SetLocalizedPushMessageText, {nullptr}); }

void MobileSDKComponent::SubmitScore(std::int64_t score) { m_Bridge->Call(NativeName::SubmitScore, {std::to_string(score)}); }

void MobileSDKComponent::ShowRewardVideo(const std::shared_ptr<IAdSource>& source, AdType type) {
    // The slot is filled before the call, so an answer finds this request even if it comes while
    // the call is still running. An unanswered earlier request is overwritten.
    m_AdSource = source;
    m_AdType = type;
    m_Bridge->Call(NativeName::ShowRewardVideo, {std::to_string(static_cast<std::int32_t>(type))});
}

void MobileSDKComponent::ShowIntAd() { m_Bridge->Call(NativeName::ShowInterstitialAD); }

void MobileSDKComponent::SendLevelMessage(std::string_view msg) { m_Bridge->Call(NativeName::GotCurrentLevel, {std::string(msg)}); }

void MobileSDKComponent::SendCustomEvent(std::string_view eventName, std::string_view jsonString) {
    m_Bridge->Call(NativeName::SendCustomEvent, {std::string(eventName), std::string(jsonString)});
}

void MobileSDKComponent::RequestVibration(int milliseconds) {
    // The setting is read for each request, so a change applies from the next vibration. A 500 ms
    // request lasts 500 at full strength and 40 at light; when off it gives 0 and the bridge is
    // not called.
    const int lasting = AccessSettings::VibrationMilliseconds(AccessSettings::GetVibration(m_Settings), milliseconds);
    if (lasting <= 0) return;
    m_Bridge->Call(NativeName::Vibrate, {lasting});
}

void MobileSDKComponent::ShortVibrate() { RequestVibration(ShortVibrationMs); }

void MobileSDKComponent::LongVibrate() { RequestVibration(LongVibrationMs); }

void MobileSDKComponent::Vibrate(double second) {
    // Written as a negation so that NaN, which fails every comparison, also takes the default
    // instead of reaching the cast to int.
    if (!(second > 1)) {
        RequestVibration(DefaultVibrationMs);
        return;
    }
    // nearbyint rounds halves to even; a duration past int's range is the longest one.
    const double rounded = std::nearbyint(second);
    // Casting a double beyond int's range is undefined, so the limit is tested before the cast;
    // infinity ends up at INT_MAX too.
    RequestVibration(rounded >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(rounded));
}

std::shared_ptr<IAdSource> MobileSDKComponent::TakeAdSource() {
    // The strong pointer keeps the requester alive through its AdEvent. It is null when the
    // requester is gone or the request was already settled.
    std::shared_ptr<IAdSource> source = m_AdSource.lock();
    m_AdSource.reset();
    return source;
}

void MobileSDKComponent::OnVideoReady(std::string_view) { Engine::Log::Debug("reward video loaded"); }

void MobileSDKComponent::OnVideoFailed(std::string_view) {
    // The slot is already empty when AdEvent runs, so a new request made inside it stays
    // remembered for its own answer.
    if (const std::shared_ptr<IAdSource> source = TakeAdSource()) source->AdEvent(false, m_AdType);
}

void MobileSDKComponent::OnRewardVideoCompleted(std::string_view) {
    const std::shared_ptr<IAdSource> source = TakeAdSource();
    // With no requester left there is no reward, and no analytics event is sent either.
    if (!source) return;
    // The requester may ask for the next video inside AdEvent: the reason is read first.
    const AdType type = m_AdType;
    source->AdEvent(true, type);
    SendEvent_RewardAd(type);
}

void MobileSDKComponent::OnSystemFontScale(std::string_view scale) {
    // A plain decimal as Java's Float.toString writes it; anything else keeps the old scale.
    float value = 0;
    const std::optional<double> read = Utilities::ParseAmount(scale);
    if (read) value = static_cast<float>(*read);
    // Both limits are exclusive, and the negated test refuses NaN as well. A refused text leaves
    // both the stored scale and the text size untouched.
    if (!read || !(value > 0.1f && value < 10)) {
        Engine::Log::Warning("SystemFontScale ignored: '{0}' is not a font scale.", scale);
        return;
    }
    m_SystemFontScale = value;
    // Applied at once, but the scale only counts while the player has saved no text size of their
    // own.
    AccessSettings::ApplyTextSize(m_Settings, m_SystemFontScale);
}

void MobileSDKComponent::BackgroundBonus(std::string_view interval) {
    int seconds = 0;
    if (!ParseWholeNumber(interval, seconds))
        Engine::Log::Warning("BackgroundBonus ignored: '{0}' is not a whole number.", interval);
}

}  // namespace Korvath
