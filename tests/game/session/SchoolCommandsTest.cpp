// The school's commands over the shipped tables: what is refused and why, what
// a done command takes, saves and announces (once), jade, a refused purchase on
// a full disk as the resource bar shows it, and the balance report's purchases
// leaving the very save a player's taps on the screens leave.
#include "../../engine/prefs/FullDisk.h"
#include "../ui/FakeGameController.h"
#include "../ui/UpgradeScreenHelpers.h"

#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "framework/event/EventManager.h"
#include "game/balance/SchoolOffers.h"
#include "game/flow/GameController.h"
#include "game/session/events/ApplyDecorationEventArgs.h"
#include "game/session/events/BuildArenaEventArgs.h"
#include "game/session/events/CoinChangedEventArgs.h"
#include "game/session/events/JadeChangedEventArgs.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/SchoolInfoJson.h"
#include "game/save/SettingExtension.h"
#include "game/session/SchoolCommands.h"
#include "game/ui/ArenaUpgradeForm.h"
#include "game/ui/BuildForm.h"
#include "game/ui/BuildFormData.h"
#include "game/ui/BuildItem.h"
#include "game/ui/ReceptionUpgradeForm.h"
#include "game/ui/RecruitUpgradeForm.h"
#include "game/session/UpgradeFormData.h"
#include "game/ui/UpgradeItem.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

namespace Korvath {
namespace {

namespace Attr = ArenaAttribute;

// Every event a command may announce, counted by kind.
class Announcements {
public:
    // The array has a fixed size of five, so a new kind of event needs both an entry here and a
    // larger array. The callbacks hold this, so the object has to stay in place while it listens.
    Announcements()
        : m_Subscriptions{Count<CoinChangedEventArgs>("coins"), Count<JadeChangedEventArgs>("jade"), Count<BuildArenaEventArgs>("build"),
                          Count<UpgradeEventArgs>("upgrade"), Count<ApplyDecorationEventArgs>("decoration")} {}
    // Summing over all kinds lets a case catch an event it did not expect. Looking up a silent
    // kind in heard adds an entry of zero, which leaves the total unchanged.
    [[nodiscard]] int Total() const {
        int total = 0;
        for (const auto& [name, count] : heard) total += count;
        return total;
    }
    // Declared before the subscriptions, so the map exists before the first callback can write to
    // it and outlives them on destruction.
    std::map<std::string, int> heard;

private:
    template <typename T>
    Framework::EventSubscription Count(const char* name) {
        return GameEntry::Event().Subscribe<T>([this, name] { ++heard[name]; });
    }
    std::array<Framework::EventSubscription, 5> m_Subscriptions;
};

// The balance of 1e12 keeps price from being the reason for a refusal; tests that care about price
// set their own balance. The host is declared before the controller, so it is built first and
// destroyed last.
class SchoolCommandsTest : public ::testing::Test {
protected:
    SchoolCommandsTest() {
        Testing::FakeGameController::SetCoins(1e12);
        host.Frames();  // the balance's own announcement is heard before a case counts
    }
    // The smallest school most cases start from: one Dart arena on plot 0, along with what a fresh
    // school already has, such as desk 0 and recruiting at level 1.
    static SchoolInfo DartSchool() {
        SchoolInfo school = SchoolInfo::Create(1);
        school.AddArena(ArenaInfo::Create(0, ArenaType::Dart));
        return school;
    }

    Testing::ScreenTestHost host;
    Testing::FakeGameController controller;
};

// Each case is asked twice, once as a pure quote on a school value and once as a command run by
// the controller. Both have to refuse, and the run must leave the school, the announcements and
// the balance as they were.
TEST_F(SchoolCommandsTest, WhatIsNotOnOfferIsRefusedWhateverTheCoins) {
    SchoolInfo top = DartSchool();
    top.SaveArenaAttribute(0, Attr::TeachingSpeed, 100, false);  // past the table's last speed row
    top.SaveRecruitAttribute(25, false);
    top.SaveReceptionAttribute(0, 15, false);
    SchoolInfo skipped = DartSchool();
    // The school now has desks 0 and 2. Desk 3 is also missing, but 1 is the lowest missing one,
    // so hiring 3 is refused.
    skipped.AddReception(ReceptionInfo::Create(2), false);  // a save that skips desk 1
    SchoolInfo lastMilestone = DartSchool();
    lastMilestone.SaveArenaAttribute(0, Attr::TeachingIncome, 600, false);
    // The factory makes an income command; overwriting its attribute gives a request to jump in
    // speed, which is not offered although the same jump in income is.
    SchoolCommand speedJump = SchoolCommand::UpgradeToMilestone(0);
    speedJump.attribute = Attr::TeachingSpeed;
    struct Case {
        const char* name;
        SchoolInfo school;
        SchoolCommand command;
    } const cases[] = {
        {"a second arena of an owned kind", DartSchool(), SchoolCommand::Build(1, ArenaType::Dart)},
        {"a build on a taken plot", DartSchool(), SchoolCommand::Build(0, ArenaType::Fireball)},
        {"a kind the Build table lacks", SchoolInfo::Create(1), SchoolCommand::Build(0, ArenaType::None)},
        {"an attribute of a missing arena", DartSchool(), SchoolCommand::Upgrade(3, Attr::TeachingIncome)},
        {"places before their income level", DartSchool(), SchoolCommand::Upgrade(0, Attr::Count)},
        {"an attribute that does not exist", DartSchool(), SchoolCommand::Upgrade(0, 7)},
        {"speed at its top level", top, SchoolCommand::Upgrade(0, Attr::TeachingSpeed)},
        {"recruiting at its top level", top, SchoolCommand::Recruit()},
        {"a desk at its top level", top, SchoolCommand::UpgradeDesk(0)},
        {"a desk not hired", DartSchool(), SchoolCommand::UpgradeDesk(3)},
        {"hiring a desk the school has", DartSchool(), SchoolCommand::Hire(0)},
        {"hiring past the lowest missing desk", skipped, SchoolCommand::Hire(3)},
        {"a claim before any milestone", DartSchool(), SchoolCommand::Claim(0)},
        {"a claim on a missing arena", DartSchool(), SchoolCommand::Claim(2)},
        {"income at once past the last milestone", lastMilestone, SchoolCommand::UpgradeToMilestone(0)},
        {"speed at once to a milestone", DartSchool(), speedJump},
        {"income at once of a missing arena", DartSchool(), SchoolCommand::UpgradeToMilestone(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(SchoolCommands::Quote(c.school, c.command).has_value());
        // The controller is shared by the cases, so each one puts in its own school first. The
        // counter is new on each round too, which keeps one case's events out of the next.
        controller.school = c.school;
        Announcements announced;
        EXPECT_EQ(controller.Execute(c.command), CommandResult::NotOffered);
        // Events are heard while frames run. Without this step a wrongly sent announcement could
        // still be waiting when the total is compared with zero.
        host.Frames();
        EXPECT_EQ(controller.school, c.school);
        EXPECT_EQ(announced.Total(), 0);
    }
    EXPECT_EQ(SchoolCommands::NextDeskToHire(skipped), 1) << "the skipped desk is hired first";
    // Checked once after the loop: the balance is never reset between cases, so a single coin
    // taken by one of them would show here.
    EXPECT_DOUBLE_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), 1e12);
}

TEST_F(SchoolCommandsTest, ADoneCommandTakesItsPriceSavesTheSchoolWithItAndAnnouncesItselfOnce) {
    SchoolInfo claimable = DartSchool();
    // Level 10 is the first Dart milestone, which makes its decoration claimable.
    claimable.SaveArenaAttribute(0, Attr::TeachingIncome, 10, false);
    struct Case {
        const char* name;
        SchoolInfo school;
        SchoolCommand command;
        // Zero means the case pins no price, and the quote alone decides what is paid. Other
        // values are compared with the quote, such as 1500 for the Fireball build.
        double price;
        const char* announcement;
    } const cases[] = {
        {"build", SchoolInfo::Create(1), SchoolCommand::Build(2, ArenaType::Fireball), 1500, "build"},
        {"income", DartSchool(), SchoolCommand::Upgrade(0, Attr::TeachingIncome), 30, "upgrade"},
        {"speed", DartSchool(), SchoolCommand::Upgrade(0, Attr::TeachingSpeed), 0, "upgrade"},
        {"hire", DartSchool(), SchoolCommand::Hire(1), 1500, "upgrade"},
        {"desk", DartSchool(), SchoolCommand::UpgradeDesk(0), 200, "upgrade"},
        {"recruiting", DartSchool(), SchoolCommand::Recruit(), 300, "upgrade"},
        {"claim", claimable, SchoolCommand::Claim(0), 0, "decoration"},
        {"income to the milestone", DartSchool(), SchoolCommand::UpgradeToMilestone(0), 0, "upgrade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.school = c.school;
        const std::optional<CommandQuote> quote = SchoolCommands::Quote(c.school, c.command);
        ASSERT_TRUE(quote.has_value());
        if (c.price > 0) {
            EXPECT_DOUBLE_EQ(quote->price, c.price);
        }
        // The purse holds the price and 7 coins more. A build at 1500 starts with 1507 and must
        // end at exactly 7, so a price taken twice or not at all shows at once.
        Testing::FakeGameController::SetCoins(quote->price + 7);
        // Setting the coins announces a change of its own; it has to be delivered before the
        // counter below starts listening.
        host.Frames();
        Announcements announced;
        ASSERT_EQ(controller.Execute(c.command), CommandResult::Done);
        host.Frames();
        EXPECT_DOUBLE_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), 7);
        EXPECT_NE(controller.school, c.school);
        // Reads the text back from the store rather than trusting the controller's memory. Index 0
        // is the alternative holding a parsed school, so the assertion must come before the
        // std::get below.
        const auto saved = SchoolInfoJson::Read(host.Store().GetString("SchoolInfo_1"));
        ASSERT_EQ(saved.index(), 0u);
        EXPECT_EQ(std::get<SchoolInfo>(saved), controller.school) << "the school is saved with the price";
        // One in total, although coins were taken as well: a purchase is told by its own event,
        // with no separate coin event beside it.
        EXPECT_EQ(announced.Total(), 1);
        EXPECT_EQ(announced.heard[c.announcement], 1);
        // With 7 coins left a repeated upgrade is too dear, while a repeated build, hire or claim
        // finds its object already there. The free claim depends on that second reason.
        EXPECT_EQ(controller.Execute(c.command) == CommandResult::Done, false) << "a second run finds it bought or unaffordable";
    }
}

// From each level of a segment (the milestones at 10, 25 and 50 in the shipped Dart rows).
TEST_F(SchoolCommandsTest, IncomeAtOnceToTheNextMilestoneIsTheSingleLevelsBoughtInOneGo) {
    // The starts cover both edges and the inside of segments. Standing exactly on a milestone
    // counts as done with it, so 10 aims at 25 and not at 10 again.
    for (const int from : {1, 9, 10, 24, 37}) {
        SCOPED_TRACE(from);
        SchoolInfo school = DartSchool();
        school.SaveArenaAttribute(0, Attr::TeachingIncome, from, false);
        const std::optional<CommandQuote> jump = SchoolCommands::Quote(school, SchoolCommand::UpgradeToMilestone(0));
        ASSERT_TRUE(jump.has_value());
        EXPECT_EQ(jump->level, from < 10 ? 10 : from < 25 ? 25 : 50);
        SchoolInfo stepped = school;
        double price = 0;
        // Buys one level at a time on a separate copy. Each quote is taken from the school as the
        // step before left it, since the price depends on the current level; from 24 this is a
        // single step, from 37 it is thirteen.
        while (stepped.GetArena(0)->GetAttributeInfo(Attr::TeachingIncome)->Level < jump->level) {
            const std::optional<CommandQuote> step = SchoolCommands::Quote(stepped, SchoolCommand::Upgrade(0, Attr::TeachingIncome));
            ASSERT_TRUE(step.has_value());
            price += step->price;
            SchoolCommands::Apply(stepped, SchoolCommand::Upgrade(0, Attr::TeachingIncome), *step);
        }
        // The tolerance is relative to the price, because two ways of adding many doubles can
        // differ in the last digits.
        EXPECT_NEAR(jump->price, price, price * 1e-12);
        SchoolCommands::Apply(school, SchoolCommand::UpgradeToMilestone(0), *jump);
        // Compares whole schools, so the jump may not change anything that the single steps leave
        // alone.
        EXPECT_EQ(school, stepped);
    }
}

// Level 12 is neither a fresh arena's level nor a milestone, so an arena that was rebuilt or reset
// by the second build could not pass unnoticed.
TEST_F(SchoolCommandsTest, ABuildOnAFreePlotKeepsTheOtherArenasAndTheirLevels) {
    controller.school = DartSchool();
    controller.school.SaveArenaAttribute(0, Attr::TeachingIncome, 12, false);
    ASSERT_EQ(controller.Execute(SchoolCommand::Build(1, ArenaType::Double)), CommandResult::Done);
    ASSERT_EQ(controller.school.Arenas->size(), 2u);
    EXPECT_EQ(controller.school.GetArena(0)->GetAttributeInfo(Attr::TeachingIncome)->Level, 12);
    EXPECT_EQ(controller.school.GetArena(1)->Type, ArenaType::Double);
}

TEST_F(SchoolCommandsTest, JadeIsEarnedAndSpentDurablyAndAnnouncedOnceAChange) {
    // Set and delivered before listening starts, so the two changes counted later are one earning
    // and one spending.
    SettingExtension::SetJadeCoin(GameEntry::Setting(), 10);
    host.Frames();
    Announcements announced;
    EXPECT_TRUE(controller.EarnJade(5.5));
    EXPECT_FALSE(controller.EarnJade(0)) << "nothing to earn";
    EXPECT_FALSE(controller.EarnJade(-3));
    // NaN compares false with every number, so a check written as amount <= 0 would let it through
    // and spoil the balance.
    EXPECT_FALSE(controller.EarnJade(std::nan("")));
    // The balance is 10 + 5.5 = 15.5 here, so 15.51 is just over it, while 15.5 two lines on
    // spends it down to zero.
    EXPECT_FALSE(controller.SpendJade(15.51)) << "more than there is";
    EXPECT_FALSE(controller.SpendJade(-1));
    EXPECT_TRUE(controller.SpendJade(15.5));
    host.Frames();
    // Halves are exact in binary, so the subtraction leaves a true zero and the stored text can be
    // compared literally.
    EXPECT_EQ(host.Store().GetString("JadeCoin"), "0");
    EXPECT_EQ(announced.heard["jade"], 2);
    EXPECT_EQ(announced.Total(), 2);
    {
        // Writes fail for as long as this object lives. The earning has to be undone in memory
        // too, or the session would show 3 jade that the save does not hold.
        const Testing::FullDisk full;
        EXPECT_FALSE(controller.EarnJade(3)) << "a write that fails earns nothing";
        EXPECT_EQ(controller.Jade(), 0);
    }
    host.Frames();
    // The count is still two after more frames: a failed earning is not announced, neither at once
    // nor later.
    EXPECT_EQ(announced.heard["jade"], 2);
}

// The real session with its resource bar open over a fresh school of 1.5k coins.
class SessionWithBar : public ::testing::Test {
protected:
    // The form opens over several frames, so the constructor waits for it before a test reads the
    // bar. EXPECT is used because the fatal ASSERT macros cannot be used in a constructor.
    SessionWithBar() {
        GameController& session = host.OpenSession();
        SettingExtension::SetCoinCount(GameEntry::Setting(), 1500);
        EXPECT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SourceBarForm, static_cast<IGameController*>(&session)));
        EXPECT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SourceBarForm); }));
    }
    // Reads what the player sees, the shortened text and not the balance behind it, so 1500 comes
    // back as "1.5k". The bar must be open when this is called.
    static std::string BarCoins() {
        return UIExtension::GetUIForm(GameEntry::UI(), UIFormId::SourceBarForm)->GetNode().Find("Top/Coin/TxtCoin")->GetComponent<Engine::Text>()->GetText();
    }

    Testing::ScreenTestHost host;
};

TEST_F(SessionWithBar, ARefusedPurchaseOnAFullDiskLeavesTheBarShowingTheRestoredBalance) {
    EXPECT_EQ(BarCoins(), "1.5k");
    RecruitUpgradeForm& form = Testing::OpenPopup<RecruitUpgradeForm>(host, UIFormId::RecruitUpgradeForm);
    ASSERT_TRUE(form.Item()->CanUpgrade()) << "recruiting level 2 costs 300";
    {
        const Testing::FullDisk full;
        // The tap goes through the screen's own button, so the refusal covers the whole way from
        // input to a failed save.
        host.Tap(form.Item()->BtnUpgrade());
        // Several frames give any late event the time to reach the bar before its text is read.
        host.Frames(3);
        EXPECT_EQ(BarCoins(), "1.5k") << "the purchase was undone; nothing said otherwise";
        // The undo has to hold in the session's school, in its coins and in the open row alike; a
        // row left at level 2 would offer the wrong purchase next.
        EXPECT_EQ(host.Session().School().Recruit->Level, 1);
        EXPECT_EQ(host.Session().Coins(), 1500);
        EXPECT_EQ(form.Item()->UpgradeInfo()->Level(), 1) << "the row still offers level 2";
    }
    // The disk has room again once the block above ends. 1500 - 300 = 1200, which the bar shortens
    // and the store keeps in full.
    host.Tap(form.Item()->BtnUpgrade());
    host.Frames();
    EXPECT_EQ(BarCoins(), "1.2k") << "with room again the same tap buys";
    EXPECT_EQ(host.Store().GetString("CoinCount"), "1200");
    EXPECT_EQ(host.Session().School().Recruit->Level, 2);
}

// The same purchases made by a player's taps on the screens and by the balance
// report's players leave the same save.
class SameSave : public ::testing::Test {
protected:
    // Both parts are kept as the raw stored text, so the comparison also covers how values are
    // written.
    struct Saved {
        std::string school, coins;
    };
    // Large enough for every purchase in the list, so neither run is stopped by price.
    static constexpr double Purse = 1e9;

    static Saved Store(Testing::GameTestHost& host) { return {host.Store().GetString("SchoolInfo_1"), host.Store().GetString("CoinCount")}; }
    static void Open(Testing::GameTestHost& host) {
        (void)host.OpenSession();
        SettingExtension::SetCoinCount(GameEntry::Setting(), Purse);
    }
    // The row is asked again before each tap, so a purchase that stops being possible fails at
    // that step. ASSERT leaves only this function; the caller goes on with its next purchase.
    static void BuyRow(Testing::GameTestHost& host, UpgradeItem& row, int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(row.CanUpgrade());
            host.Tap(row.BtnUpgrade());
        }
    }
    // Finds the row by its attribute, so the order on the screen does not matter. Rows without
    // upgrade info are skipped. If none matches, the failure is recorded and the first row is
    // returned, since a reference must refer to something.
    static UpgradeItem& Row(const ArenaUpgradeForm& form, int attribute) {
        for (UpgradeItem* item : form.Items())
            if (item->UpgradeInfo() != nullptr && item->UpgradeInfo()->Attribute() == attribute) return *item;
        ADD_FAILURE() << "no row for attribute " << attribute;
        return *form.Items().front();
    }
    // Back is pressed and released with a frame between, as a real key would be, and the wait lets
    // the popup go away before the next one opens.
    static void Close(Testing::GameTestHost& host, UIFormId id) {
        host.Input({.type = Engine::InputEventType::KeyDown, .key = Engine::Key::Back});
        host.Frames();
        host.Input({.type = Engine::InputEventType::KeyUp, .key = Engine::Key::Back});
        EXPECT_TRUE(host.FramesUntil([id] { return !UIExtension::HasUIForm(GameEntry::UI(), id); }));
    }
    // The row is a position in the build list: 0 is used for Dart and 1 for Fireball. The form
    // closes itself after a successful build, which is what the last wait checks.
    static void Build(Testing::GameTestHost& host, int plot, int row) {
        BuildForm& form = Testing::OpenPopup<BuildForm>(host, UIFormId::BuildForm, BuildFormData(plot));
        host.Tap(*form.Items().at(static_cast<std::size_t>(row))->GetNode().Find("BtnBuild"));
        EXPECT_TRUE(host.FramesUntil([] { return !UIExtension::HasUIForm(GameEntry::UI(), UIFormId::BuildForm); }));
    }

    // Dart on plot 0, its income to the first milestone and the floor claimed,
    // speed twice, recruiting three times, desk 1 raised twice and desk 2 hired,
    // Fireball on plot 1.
    static Saved ByTaps() {
        // Each run has a host of its own, gone when the function returns, so the second run starts
        // without anything the first one bought.
        Testing::ScreenTestHost host;
        Open(host);
        Build(host, 0, 0);
        {
            ArenaUpgradeForm& form = Testing::OpenPopup<ArenaUpgradeForm>(host, UIFormId::ArenaUpgradeForm, UpgradeFormData(0, UpgradeType::Arena));
            // Nine purchases take income from level 1 to the milestone at 10, which makes the
            // treasure claimable.
            BuyRow(host, Row(form, Attr::TeachingIncome), 9);
            Engine::Node& treasure = *form.GetNode().Find("Frame/BtnTreasure");
            EXPECT_TRUE(host.FramesUntil([&] { return form.TreasureClaimable(); }));
            // Two taps follow each other directly. The test later expects exactly one decoration
            // in the save, so together they may amount to one claim.
            host.Tap(treasure);
            host.Tap(treasure);
            // The unlock panel appears over some frames; its button can be tapped only once it is
            // active along with all its parents.
            EXPECT_TRUE(host.FramesUntil([&] { return form.GetNode().Find("Frame/PanelUnlock/Box/BtnComfirm")->ActiveInHierarchy(); }));
            host.Tap(*form.GetNode().Find("Frame/PanelUnlock/Box/BtnComfirm"));
            EXPECT_TRUE(host.FramesUntil([&] { return !form.GetNode().Find("Frame/PanelUnlock")->ActiveInHierarchy(); }));
            BuyRow(host, Row(form, Attr::TeachingSpeed), 2);
            Close(host, UIFormId::ArenaUpgradeForm);
        }
        {
            RecruitUpgradeForm& form = Testing::OpenPopup<RecruitUpgradeForm>(host, UIFormId::RecruitUpgradeForm);
            BuyRow(host, *form.Item(), 3);
            Close(host, UIFormId::RecruitUpgradeForm);
        }
        {
            ReceptionUpgradeForm& form = Testing::OpenPopup<ReceptionUpgradeForm>(host, UIFormId::ReceptionUpgradeForm);
            // The list may have no node for a row that is not shown, so the search skips nulls and
            // is repeated frame by frame. A desk still to be hired is told from an owned one by
            // its missing upgrade info.
            const auto row = [&](int desk, bool hire) -> UpgradeItem* {
                UpgradeItem* found = nullptr;
                EXPECT_TRUE(host.FramesUntil([&] {
                    for (int i = 0; i < form.ScrollView().ItemCount(); ++i)
                        if (Engine::Node* node = form.ScrollView().ShownRow(i))
                            if (auto* item = node->GetComponent<UpgradeItem>(); item->Index() == desk && (item->UpgradeInfo() == nullptr) == hire) found = item;
                    return found != nullptr;
                }));
                return found;
            };
            // Indices count from zero: 0 is the desk the school starts with, and 1 is the first
            // one to hire.
            BuyRow(host, *row(0, false), 2);
            BuyRow(host, *row(1, true), 1);
            Close(host, UIFormId::ReceptionUpgradeForm);
        }
        Build(host, 1, 1);
        return Store(host);
    }

    // Makes the purchases in the same order as the taps. Order matters for the coins, since they
    // are compared as text and doubles subtracted in another order could round differently.
    static Saved ByTheReport() {
        Testing::ScreenTestHost host;
        Open(host);
        GameController& session = host.Session();
        constexpr std::array<int, 4> plots{0, 1, 2, 3};
        const auto buy = [&](const SchoolCommand& command) {
            // The offers are listed anew for each purchase because the last one changed them. A
            // match is normally the whole command; for attribute upgrades kind, index and
            // attribute are enough, so an offer may differ in its other fields.
            for (const Offer& offer : SchoolOffers::List(session.School(), plots))
                if (static_cast<const SchoolCommand&>(offer) == command || (offer.kind == command.kind && offer.index == command.index &&
                                                                             offer.attribute == command.attribute && command.kind == CommandKind::UpgradeAttribute)) {
                    EXPECT_TRUE(SchoolOffers::Buy(session, offer)) << offer.Describe();
                    // Claims directly after each purchase. The ninth income level is the one that
                    // makes the Dart floor available, and it is then claimed before speed is
                    // bought, as in the taps.
                    SchoolOffers::ClaimDecorations(session);
                    return;
                }
            ADD_FAILURE() << "not offered: " << command.Describe();
        };
        buy(SchoolCommand::Build(0, ArenaType::Dart));
        for (int i = 0; i < 9; ++i) buy(SchoolCommand::Upgrade(0, Attr::TeachingIncome));
        for (int i = 0; i < 2; ++i) buy(SchoolCommand::Upgrade(0, Attr::TeachingSpeed));
        for (int i = 0; i < 3; ++i) buy(SchoolCommand::Recruit());
        for (int i = 0; i < 2; ++i) buy(SchoolCommand::UpgradeDesk(0));
        buy(SchoolCommand::Hire(1));
        buy(SchoolCommand::Build(1, ArenaType::Fireball));
        host.Frames();
        return Store(host);
    }
};

TEST_F(SameSave, TheBalanceReportsPurchasesLeaveTheSaveAPlayersTapsLeave) {
    // The runs follow one another and never overlap, since both reach the game through the same
    // global GameEntry.
    const Saved taps = ByTaps();
    const Saved report = ByTheReport();
    EXPECT_EQ(report.school, taps.school);
    EXPECT_EQ(report.coins, taps.coins);
    // What both bought, so that an empty run cannot pass.
    const auto school = std::get<SchoolInfo>(SchoolInfoJson::Read(taps.school));
    ASSERT_EQ(school.Arenas->size(), 2u);
    EXPECT_EQ(school.GetArena(0)->GetAttributeInfo(Attr::TeachingIncome)->Level, 10);
    ASSERT_EQ(school.GetArena(0)->Decorations->size(), 1u);
    // Level 1 and three purchases make 4; the two desks below are the starting one and the hired
    // one.
    EXPECT_EQ(school.Recruit->Level, 4);
    EXPECT_EQ(school.Receptions->size(), 2u);
    EXPECT_LT(std::stod(taps.coins), Purse);
}

}  // namespace
}  // namespace Korvath
