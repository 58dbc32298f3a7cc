// korvath-screens SCREEN OUT.png [--lang en|zh|zh-TW] [--size WxH] [--coins N] [--owned N] [--desks N] [--recruit L]
//        [--income L] [--text-size 100|115|130] [--refuse 1]
// SCREEN is "bar" (the resource bar), or "build", "reception", "recruit", "arena", "setting", "away" or "boost"
// (that screen over the bar; "arena" is the first arena's, "build" every arena's teaching income at
// level L). The school owns the first N arena kinds, N desks (desk i at level i + 1)
// and recruiting at level L; coins are saved before the screens open. --refuse 1
// taps the first buy button without the coins for it, to show the refusal note.
#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/template/TemplateManager.h"
#include "framework/ui/UIManager.h"
#include "game/data/DRArena.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"
#include "game/data/DRIncome.h"
#include "game/data/DRPara.h"
#include "game/data/DRReception.h"
#include "game/data/DRRecruit.h"
#include "game/data/DRUI.h"
#include "game/data/DRSound.h"
#include "game/data/DRUIForm.h"
#include "game/flow/GameBootstrap.h"
#include "game/entry/BuildDataComponent.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/CoinChangedEventArgs.h"
#include "game/save/ArenaAttribute.h"
#include "game/ui/AwayFormData.h"
#include "game/ui/BuildFormData.h"
#include "game/session/IGameController.h"
#include "game/save/SettingExtension.h"
#include "game/ui/UIExtension.h"
#include "game/ui/RefusalFeedback.h"
#include "game/save/AccessSettings.h"
#include "engine/ui/Button.h"
#include "game/session/UpgradeFormData.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>

using namespace Korvath;

namespace {

// Reads in binary, so line endings reach the parsers as they are stored. A file that cannot be
// opened gives an empty string and no message here; what follows is up to the parser that gets the
// text.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(KORVATH_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A controller with no game behind it: forms read the school, balances and boosts from it, while
// commands, rewards and mode changes do nothing or answer with a refusal. What main sets up
// therefore stays as it is, whatever a form asks for through this interface.
class StillController final : public IGameController {
public:
    // Registers itself with GameEntry for as long as it lives. The destructor puts null back, so
    // GameEntry keeps no pointer to a controller that has gone.
    StillController() { GameEntry::RegisterSession(this, nullptr); }
    ~StillController() override { GameEntry::RegisterSession(nullptr, nullptr); }
    // Public so that main can fill in arenas, desks and recruiting directly. School() returns a
    // reference to this same object, so changes made before a form opens are what the form reads.
    SchoolInfo school = SchoolInfo::Create(1);
    [[nodiscard]] bool SwitchingMode() const override { return false; }
    [[nodiscard]] GameModeKind CurrentMode() const override { return GameModeKind::Business; }
    void EnterBusinessMode() override {}
    void EnterAssassinateMode() override {}
    void EnterClimbTowerMode() override {}
    void EnterBattleMode() override {}
    void PlayMiniGame(GameModeKind) override {}
    void CreditReward(double, double) override {}
    [[nodiscard]] const SchoolInfo& School() const override { return school; }
    // Balances are fetched from the settings on each call and not held here, so main sets them by
    // saving values there.
    [[nodiscard]] double Coins() const override { return SettingExtension::GetCoinCount(GameEntry::Setting()); }
    [[nodiscard]] double Jade() const override { return SettingExtension::GetJadeCoin(GameEntry::Setting()); }
    [[nodiscard]] double Reputation() const override { return SettingExtension::GetReputation(GameEntry::Setting()); }
    [[nodiscard]] SaveRepairNotice SaveRepair() const override { return SaveRepairNotice::None; }
    [[nodiscard]] const BoostState& Boosts() const override { return boosts; }
    [[nodiscard]] CommandResult BuyBoost(AdType) override { return CommandResult::NotOffered; }
    bool WatchBoostVideo(AdType) override { return false; }
    // The still pictures show every boost on offer.
    [[nodiscard]] bool BoostOffered(AdType) const override { return true; }
    // Granted and ticked by main for the boost screen; for the others it stays as constructed.
    BoostState boosts;
    void AddCoin(double, bool) override {}
    // A still picture buys nothing.
    [[nodiscard]] CommandResult Execute(const SchoolCommand&) override { return CommandResult::NotOffered; }
    bool EarnJade(double) override { return false; }
    [[nodiscard]] bool SpendJade(double) override { return false; }
    // A fixed amount: neither the desks nor their levels enter into it.
    [[nodiscard]] double GetReceptionIncome() const override { return 100; }
    [[nodiscard]] BaseMode* GameMode() const override { return nullptr; }
    [[nodiscard]] bool NobodyWatches() const override { return false; }
    void CountLesson() override {}
    void FireProgressEvent() override {}
};

// Creates the table inside GameEntry's manager and parses the text file of that name into it, so
// it can run only once GameEntry is set up. On false the parser's message has already been
// printed, and the caller just has to leave.
template <typename TRow>
bool LoadTable(const std::string& name) {
    std::string error;
    auto& table = GameEntry::DataTable().CreateDataTable<TRow>();
    if (table.ParseText(ReadSource("assets/Game/DataTables/" + name + ".txt"), name, error)) return true;
    std::fprintf(stderr, "korvath-screens: %s\n", error.c_str());
    return false;
}

}  // namespace

// Works in a fixed order: options, application, tables and texts, saved values, controller, forms,
// then app.Run(). Forms come last because they read what the earlier steps put in place. The exit
// code is 2 for wrong usage, 1 when a table or text does not load, and otherwise the one the
// application gives. Locals are destroyed in reverse, so the tap subscription and the controller
// go before the game and the application they rely on.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: korvath-screens bar|build|reception|recruit|arena|setting|away|boost OUT.png [--lang en|zh|zh-TW] [--size WxH] "
                   "[--coins N] [--owned N] [--desks N] [--recruit L] [--income L] [--text-size 100|115|130] [--refuse 1]\n",
                   stderr);
        return 2;
    }
    const std::string screen = argv[1];
    Engine::ApplicationOptions options;
    options.screenshotPath = argv[2];
    options.screenshotAt = 1.0;
    options.screenshotWidth = 540;
    options.screenshotHeight = 960;
    options.assetsDir = KORVATH_SOURCE_DIR "/assets";
    options.generatedAssetsDir = KORVATH_BINARY_DIR "/assets";
    options.dataDir = KORVATH_BINARY_DIR "/screens-data";
    options.language = "en";
    // Kept as text because it goes into the settings as a string, without being parsed here.
    std::string coins = "1234";
    int owned = 0, desks = 1, recruit = 1, income = 12, textSize = 100;
    bool refuse = false;
    // Options are read as pairs of key and value. With argc 6, i = 3 takes argv[3] and argv[4];
    // then i = 5 fails 6 < 6, so a last key without a value is left unread. A key that matches no
    // branch is passed over.
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--lang") options.language = value;
        else if (key == "--coins") coins = value;
        else if (key == "--owned") owned = std::stoi(value);
        else if (key == "--desks") desks = std::stoi(value);
        else if (key == "--recruit") recruit = std::stoi(value);
        else if (key == "--income") income = std::stoi(value);
        else if (key == "--text-size") textSize = std::stoi(value);
        else if (key == "--refuse") refuse = value == "1";
        else if (key == "--size") std::sscanf(value.c_str(), "%dx%d", &options.screenshotWidth, &options.screenshotHeight);
    }
    Engine::Application app(options);
    if (const int code = app.Start(); code != 0) return code;
    GameBootstrap game(app);
    // The chain stops at the first table that fails, so one message is printed and the rest are
    // not tried.
    if (!LoadTable<DRUIForm>("UIForm") || !LoadTable<DRBuild>("Build") || !LoadTable<DRSound>("Sound") || !LoadTable<DRPara>("Para") ||
        !LoadTable<DRUI>("UI") || !LoadTable<DRReception>("Reception") || !LoadTable<DRRecruit>("Recruit"))
        return 1;
    if ((screen == "arena" || screen == "build") && (!LoadTable<DRArena>("Arena") || !LoadTable<DRIncome>("Income") || !LoadTable<DRDecorate>("Decorate")))
        return 1;
    std::string error;
    if (!GameEntry::Localization().ParseData(ReadSource("assets/Game/Localization/UI.txt"), "UI", error)) {
        std::fprintf(stderr, "korvath-screens: %s\n", error.c_str());
        return 1;
    }
    Framework::UIManager& ui = GameEntry::UI();
    // Saved first and applied second, since ApplyTextSize gets no size of its own, only the
    // settings. Both happen before a form is opened.
    AccessSettings::SetTextSizePercent(GameEntry::Setting(), textSize);
    AccessSettings::ApplyTextSize(GameEntry::Setting());
    GameEntry::Setting().SetString(std::string(SettingExtension::kCoinCount), coins);
    GameEntry::Setting().SetString(std::string(SettingExtension::kJadeCoin), "36");
    GameEntry::Setting().SetString(std::string(SettingExtension::kReputation), "2750");
    StillController controller;
    // Given a list even when --owned is 0, so that the pushes below and the arena screen have one
    // to work on.
    controller.school.Arenas.emplace();
    // Kinds count from 1 and indices from 0: --owned 3 creates (0, kind 1), (1, kind 2) and (2,
    // kind 3).
    for (int kind = 1; kind <= owned; ++kind) controller.school.Arenas->push_back(ArenaInfo::Create(kind - 1, static_cast<ArenaType>(kind)));
    controller.school.Receptions.emplace();
    for (int desk = 0; desk < desks; ++desk) controller.school.Receptions->push_back({desk, desk + 1});
    controller.school.Recruit = RecruitInfo{recruit};
    if (screen == "arena") {
        // The default of 0 owned arenas would leave front() nothing to return, so this screen gets
        // one arena at index 0.
        if (controller.school.Arenas->empty()) controller.school.Arenas->push_back(ArenaInfo::Create(0, ArenaType::Dart));
        ArenaInfo& arena = controller.school.Arenas->front();
        // The same level decides the decorations below: at the default of 12, one of this arena's
        // type with Lv 12 is added and one with Lv 13 is not.
        arena.Update(ArenaAttribute::TeachingIncome, income);
        // The milestones reached are claimed, so the screen shows itself rather than the treasure.
        if (const auto* decorations = GameEntry::DataTable().GetDataTable<DRDecorate>())
            for (const DRDecorate* decoration : decorations->GetAllDataRows())
                if (decoration->ArenaType() == arena.Type && decoration->Lv() <= income) (void)arena.AddDecoration(*decoration);
    }
    // The build screen's town line reads the school's income: every arena at the level.
    if (screen == "build")
        for (ArenaInfo& arena : *controller.school.Arenas) arena.Update(ArenaAttribute::TeachingIncome, income);

    (void)UIExtension::OpenUIForm(ui, UIFormId::SourceBarForm, static_cast<IGameController*>(&controller));
    // The screen name equals at most one of the names tested from here on, so at most one form
    // joins the bar. With "bar", or a name that is not listed, the bar stands alone.
    if (screen == "build") (void)UIExtension::OpenUIForm(ui, UIFormId::BuildForm, BuildFormData(owned));
    if (screen == "reception") (void)UIExtension::OpenUIForm(ui, UIFormId::ReceptionUpgradeForm, UpgradeFormData(UpgradeType::Reception));
    if (screen == "recruit") (void)UIExtension::OpenUIForm(ui, UIFormId::RecruitUpgradeForm);
    if (screen == "boost") {
        // Two boosts running, one for most of its time.
        controller.boosts.Grant(BoostKind::DoubleIncome);
        // Both boosts are granted before the single Tick, so its 11 * 60 + 17 = 677 counts for the
        // two of them.
        controller.boosts.Grant(BoostKind::FastRegister);
        (void)controller.boosts.Tick(11 * 60 + 17);
        (void)UIExtension::OpenUIForm(ui, UIFormId::BoostForm);
    }
    // The 0 is the index of the arena prepared above, which is 0 whether it came from --owned or
    // was added for this screen.
    if (screen == "arena") (void)UIExtension::OpenUIForm(ui, UIFormId::ArenaUpgradeForm, UpgradeFormData(0, UpgradeType::Arena));
    // Fixed figures that no option changes; the time comes to 7200 + 1020 = 8220 seconds.
    if (screen == "away") (void)UIExtension::OpenUIForm(ui, UIFormId::AwayForm, AwayFormData{.seconds = 2 * 3600 + 17 * 60, .coins = 1.254e6, .trainees = 3120, .finished = true});
    if (screen == "setting") {
        GameEntry::BuildData().InitBuildInfo();
        (void)UIExtension::OpenUIForm(ui, UIFormId::SettingForm);
    }
    // --refuse 1: the first buy row of the screen is tapped without the coins for it.
    std::optional<Engine::Subscription> tap;
    // The subscription is kept in a variable outside the if, so that it lasts through app.Run()
    // below.
    if (refuse)
        tap = app.Loop().Add(Engine::FramePhase::EntitiesAndForms, [&, done = false](float, float) mutable {
            // Waits for 0.6 on the loop's clock, when the forms have had time to come up, yet
            // stays ahead of the screenshot set for 1.0. The flag is set before the search, so the
            // search runs once even if it finds no button.
            if (done || app.Loop().Clock().Time() < 0.6) return;
            done = true;
            Engine::Node* first = nullptr;
            // ForEach goes on through the enabled buttons after a match; the null test is what
            // keeps the first one found.
            Engine::Button::Enabled().ForEach([&](Engine::Button& button) {
                const std::string& name = button.GetNode().Name();
                if (first == nullptr && (name == "BtnBuild" || name == "BtnUpgrade")) first = &button.GetNode();
            });
            // Calls the feedback directly with a made-up price of a million, so the button's own
            // click handling is not involved. On a screen with neither button nothing is shown.
            if (first != nullptr) RefusalFeedback::NotEnoughCoins(*first, 1e6);
        });
    const int code = app.Run();
    // Empties the preferences so that coins, text size and the rest do not carry over into the
    // next picture. The early returns above come before main saves its first value.
    app.Services().Preferences().DeleteAll();
    return code;
}
