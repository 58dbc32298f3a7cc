/*
 * Follows entities through their whole life: requested, loaded from a template, shown, updated,
 * attached, put to sleep, hidden and pooled. A show is only recorded when called; Frame() then
 * brings in the asset, lets the templates and entities act on it and delivers the events, so most
 * tests call Show, run a frame and look at the result. The Probe logic writes its hooks to a log
 * owned by the fixture, which lets the tests check the order of calls as well as the final state.
 * Logics are built by the manager, so they reach the test's objects through static pointers that
 * must be set before the first show.
 */
#include "framework/entity/EntityManager.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"

#include "../FrameworkTestSupport.h"

#include <gtest/gtest.h>

namespace Korvath::Framework {
namespace {

using Testing::EventRecorder;
using Testing::MemoryAssetLoader;

// Records every hook with the entity id it ran under.
class Probe : public EntityLogic {
public:
    static inline std::vector<std::string>* s_Log = nullptr;
    int shownWith = 0;
    int inits = 0;

protected:
    // The id at the end is that of the entity whose hook ran. "attach-to -1 -2" therefore means
    // that entity -2 was told it now hangs under -1.
    void Note(const std::string& what) { s_Log->push_back(what + " " + std::to_string(Id())); }
    void OnInit(const std::any&) override { ++inits; Note("init"); }
    void OnShow(const std::any& userData) override {
        // Needs an int as user data and throws std::bad_any_cast on anything else, so a Probe must
        // be shown with an int, as the Show helper does.
        shownWith = std::any_cast<int>(userData);
        Note("show");
    }
    void OnHide(bool, const std::any&) override { Note("hide"); }
    void OnRecycle() override { Note("recycle"); }
    void OnAttached(EntityLogic& child, const std::string& path, const std::any&) override { Note("attached " + std::to_string(child.Id()) + " at '" + path + "'"); }
    void OnDetached(EntityLogic& child, const std::any&) override { Note("detached " + std::to_string(child.Id())); }
    void OnAttachTo(EntityLogic& parent, const std::string&, const std::any&) override { Note("attach-to " + std::to_string(parent.Id())); }
    void OnDetachFrom(EntityLogic& parent, const std::any&) override { Note("detach-from " + std::to_string(parent.Id())); }
    void OnUpdate(float, float) override { Note("update"); }
};
class KeepLayer final : public Probe {
public:
    bool RestoreLayer() const override { return false; }
};

class EntityManagerTest : public ::testing::Test {
protected:
    // The members are built in the order of their declaration, each after those it refers to. On
    // the way out entities is destroyed first, while the log, the events and the templates still
    // exist.
    EntityManagerTest() : resources(loader), templates(resources, registry), entities(templates, events) {
        Probe::s_Log = &log;
        // Only the root states a layer. The layer test later expects 2 on Plot0 as well.
        loader.files["Assets/Game/Entities/Scene.json"] = R"({"name": "Scene", "layer": 2, "children": [{"name": "Plots", "children": [{"name": "Plot0"}]}]})";
        loader.files["Assets/Game/Entities/Trainee.json"] = R"({"name": "Trainee", "children": [{"name": "Body"}]})";
        loader.files["Assets/Game/Entities/Broken.json"] = R"({"name": "B", "components": [{"type": "Unknown"}]})";
        entities.AddEntityGroup("Background");
        // The 2 is the number of hidden instances the group keeps for reuse, not a limit on how
        // many can be shown.
        entities.AddEntityGroup("Trainees", 2);
    }
    // One frame as the host runs it: answers, entities, then event delivery.
    void Frame() {
        // The order matters: an asset that arrives here can become a template, then a shown
        // entity, and have its event delivered, all within one call.
        resources.Update();
        templates.Update();
        entities.Update(0.033f, 0.033f);
        events.Update();
    }
    bool Show(int id, const std::string& asset, const std::string& group = "Background", int data = 0) {
        return entities.ShowEntity<Probe>(id, "Assets/Game/Entities/" + asset + ".json", group, 90, data);
    }

    std::vector<std::string> log;
    MemoryAssetLoader loader;
    ResourceManager resources{loader};
    ComponentRegistry registry;
    EventManager events;
    TemplateManager templates;
    EntityManager entities;
};

TEST_F(EntityManagerTest, ShowIsAnsweredOnALaterFrameWithTheSuccessEventAndUserData) {
    EventRecorder<ShowEntitySuccessEventArgs> shown(events);
    int shownId = 0;
    // The id is copied during delivery because the event object is valid only inside the callback.
    shown.onEvent = [&](const ShowEntitySuccessEventArgs& e) { shownId = e.Logic->Id(); };
    ASSERT_TRUE(Show(-1, "Scene", "Background", 42));
    EXPECT_TRUE(entities.IsLoadingEntity(-1));
    EXPECT_FALSE(entities.HasEntity(-1));
    EXPECT_TRUE(log.empty());
    Frame();
    ASSERT_TRUE(entities.HasEntity(-1));
    EXPECT_FALSE(entities.IsLoadingEntity(-1));
    const auto* logic = static_cast<Probe*>(entities.GetEntity(-1));
    EXPECT_EQ(logic->shownWith, 42);
    EXPECT_TRUE(logic->Visible());
    EXPECT_EQ(logic->GroupName(), "Background");
    EXPECT_EQ(logic->CachedNode().Parent()->Name(), "Entity Group - Background");
    ASSERT_EQ(shown.received.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(shown.received[0]), 42);
    EXPECT_EQ(shownId, -1);
    // An entity gets its first update in the same frame in which it is shown, after init and show.
    EXPECT_EQ(log, (std::vector<std::string>{"init -1", "show -1", "update -1"}));
}

TEST_F(EntityManagerTest, FailuresComeAsEventsWithTheReason) {
    EventRecorder<ShowEntityFailureEventArgs> failed(events);
    std::vector<std::string> errors;
    failed.onEvent = [&](const ShowEntityFailureEventArgs& e) { errors.push_back(e.ErrorMessage); };
    Show(-1, "Missing");
    Show(-2, "Broken");
    Show(-3, "Scene", "NoSuchGroup");
    Frame();
    ASSERT_EQ(errors.size(), 3u);
    // The missing group is known at once; the others when their answers come.
    EXPECT_NE(errors[0].find("NoSuchGroup"), std::string::npos);
    EXPECT_NE(errors[1].find("no such asset"), std::string::npos);
    // The message gives the asset and then the path to the faulty value inside the JSON, here the
    // type of the first component.
    EXPECT_NE(errors[2].find("Assets/Game/Entities/Broken.json: /components/0/type: unknown component type 'Unknown'"), std::string::npos);
    // A failed show leaves nothing behind, neither an entity nor a loading entry.
    EXPECT_EQ(entities.EntityCount(), 0);
    EXPECT_EQ(entities.LoadingCount(), 0);
    EXPECT_FALSE(Show(-4, "Scene") && Show(-4, "Scene"));  // the same id twice is refused
}

TEST_F(EntityManagerTest, HiddenInstancesArePooledAndReusedWithAFreshRecord) {
    Show(-1, "Trainee", "Trainees", 1);
    Frame();
    // The pointer is kept past the hide on purpose: it is compared with the next entity to prove
    // that the same object came back.
    Probe* first = static_cast<Probe*>(entities.GetEntity(-1));
    first->CachedNode().Find("Body")->SetActive(false);  // a change the logic should undo, kept as is
    entities.HideEntity(-1);
    EXPECT_FALSE(entities.HasEntity(-1));
    EXPECT_EQ(entities.PooledCount("Trainees"), 1);
    EXPECT_FALSE(first->CachedNode().ActiveSelf());

    EventRecorder<ShowEntitySuccessEventArgs> shown(events);
    Show(-2, "Trainee", "Trainees", 2);
    EXPECT_TRUE(entities.IsLoadingEntity(-2));  // still answered later, not inside the call
    Frame();
    Probe* second = static_cast<Probe*>(entities.GetEntity(-2));
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Id(), -2);
    EXPECT_EQ(second->shownWith, 2);
    // OnInit runs once for the instance and OnShow each time it is shown, so the user data is new
    // while the count stays at 1.
    EXPECT_EQ(second->inits, 1);
    EXPECT_TRUE(second->CachedNode().ActiveSelf());
    // The recorder was created after the first show had been delivered, so it sees only the
    // second.
    EXPECT_EQ(shown.received.size(), 1u);
    EXPECT_EQ(loader.requests, 1);  // the template was read once
}

TEST_F(EntityManagerTest, PoolKeepsAtMostTheGroupCapacity) {
    // Shows the four ids -1 to -4, twice what the group can pool. After hiding, two stay in the
    // pool and two are dropped.
    for (int id = -1; id >= -4; --id) Show(id, "Trainee", "Trainees", 0);
    Frame();
    entities.HideAllLoadedEntities();
    EXPECT_EQ(entities.EntityCount(), 0);
    EXPECT_EQ(entities.PooledCount("Trainees"), 2);
    Frame();  // the instances pushed out are freed on the next update
    // The children of the group node are counted to see that the two surplus instances are really
    // gone and not just missing from the pool.
    EXPECT_EQ(entities.Root().Find("Entity Group - Trainees")->ChildCount(), 2u);
}

// Hides itself from its own update, as a trainee does at the street end.
class SelfHider final : public EntityLogic {
public:
    static inline EntityManager* s_Manager = nullptr;
    static inline int s_AfterHide = 0;

protected:
    void OnUpdate(float, float) override {
        s_Manager->HideEntity(Id());
        // Three outcomes are kept apart: 0 means the update never ran, -1 that the node was still
        // active after the hide, and 1 that it was inactive yet could still be read.
        s_AfterHide = CachedNode().ActiveSelf() ? -1 : 1;  // still a live object after its hide
    }
};

TEST_F(EntityManagerTest, AnEntityCanHideItselfEvenWhenThePoolKeepsNothing) {
    // With a capacity of 0 the instance cannot go to the pool, so hiding it means it has to be
    // destroyed. That must wait until its own update has returned.
    entities.AddEntityGroup("Effects", 0);
    SelfHider::s_Manager = &entities;
    entities.ShowEntity<SelfHider>(-1, "Assets/Game/Entities/Trainee.json", "Effects", 0, 0);
    Frame();
    EXPECT_EQ(SelfHider::s_AfterHide, 1);
    EXPECT_FALSE(entities.HasEntity(-1));
    Frame();
    EXPECT_EQ(entities.Root().Find("Entity Group - Effects")->ChildCount(), 0u);
}

TEST_F(EntityManagerTest, HideWhileLoadingCancelsTheShow) {
    EventRecorder<ShowEntitySuccessEventArgs> shown(events);
    Show(-1, "Scene");
    Show(-2, "Trainee", "Trainees");
    // The two shows are cancelled in different ways, one by id and the other with everything still
    // loading.
    entities.HideEntity(-1);
    EXPECT_FALSE(entities.IsLoadingEntity(-1));
    entities.HideAllLoadingEntities();
    // Runs two frames so that a late answer has time to show up if the cancel did not hold.
    Frame();
    Frame();
    EXPECT_EQ(entities.EntityCount(), 0);
    EXPECT_TRUE(shown.received.empty());
    EXPECT_TRUE(log.empty());
    // The id is free again, and a stale answer of the first request does not leak into it.
    Show(-1, "Scene", "Background", 5);
    Frame();
    // The cancelled request carried 0 and this one 5, so the value tells which of them produced
    // the entity.
    EXPECT_EQ(static_cast<Probe*>(entities.GetEntity(-1))->shownWith, 5);
}

TEST_F(EntityManagerTest, HidingAPooledShowWhileItWaitsPutsTheInstanceBack) {
    Show(-1, "Trainee", "Trainees");
    Frame();
    entities.HideEntity(-1);
    Show(-2, "Trainee", "Trainees");
    // The instance leaves the pool as soon as the show is called, not when it is answered, so two
    // waiting shows cannot be given the same one.
    EXPECT_EQ(entities.PooledCount("Trainees"), 0);
    entities.HideEntity(-2);
    EXPECT_EQ(entities.PooledCount("Trainees"), 1);
    Frame();
    EXPECT_FALSE(entities.HasEntity(-2));
}

TEST_F(EntityManagerTest, AttachPutsTheChildUnderTheParentPathAndHidingTheParentHidesIt) {
    Show(-1, "Scene");
    Show(-2, "Trainee", "Trainees");
    Show(-3, "Trainee", "Trainees");
    Frame();
    log.clear();
    ASSERT_TRUE(entities.AttachEntity(-2, -1, "Plots/Plot0"));
    ASSERT_TRUE(entities.AttachEntity(-3, -1));
    // The unknown path is refused before anything changes: -3 stays attached where the previous
    // line put it, as the parent check below confirms.
    EXPECT_FALSE(entities.AttachEntity(-3, -1, "Plots/Nowhere"));
    EXPECT_FALSE(entities.AttachEntity(-1, -2));  // a parent under its own child
    const Engine::Node& plot = *entities.GetEntity(-1)->CachedNode().Find("Plots/Plot0");
    EXPECT_EQ(entities.GetEntity(-2)->CachedNode().Parent(), &plot);
    EXPECT_EQ(entities.GetEntity(-3)->CachedNode().Parent(), &entities.GetEntity(-1)->CachedNode());
    EXPECT_EQ(entities.GetParentEntity(-2), entities.GetEntity(-1));
    EXPECT_EQ(entities.GetChildEntities(-1).size(), 2u);
    // The child hears of the attachment first, then the parent.
    EXPECT_EQ(log[0], "attach-to -1 -2");
    EXPECT_EQ(log[1], "attached -2 at 'Plots/Plot0' -1");

    log.clear();
    entities.HideEntity(-1);
    EXPECT_EQ(entities.EntityCount(), 0);
    // Children go before their parent, in the order in which they were attached. Each one is
    // detached on both sides, then hidden and recycled, before the next is touched.
    EXPECT_EQ(log, (std::vector<std::string>{"detach-from -1 -2", "detached -2 -1", "hide -2", "recycle -2",
                                              "detach-from -1 -3", "detached -3 -1", "hide -3", "recycle -3",
                                              "hide -1", "recycle -1"}));
    // The pooled children went back to their own group, not into the pooled parent.
    EXPECT_EQ(entities.PooledCount("Trainees"), 2);
    // Counts nodes as well as pool entries, since a child left under the scene's node would come
    // back with it when the scene is reused.
    EXPECT_EQ(entities.Root().Find("Entity Group - Trainees")->ChildCount(), 2u);
}

TEST_F(EntityManagerTest, HideRestoresTheOriginalLayerUnlessTheLogicSaysNot) {
    Show(-1, "Scene");
    entities.ShowEntity<KeepLayer>(-2, "Assets/Game/Entities/Scene.json", "Background", 90, 0);
    Frame();
    // Changes each node of both trees, not just the roots, so the check on Plot0 shows whether the
    // restore goes all the way down.
    for (const int id : {-1, -2}) entities.GetEntity(id)->CachedNode().Visit([](Engine::Node& n) { n.SetLayer(7); });
    // The nodes are fetched before the hide because GetEntity no longer finds them afterwards. No
    // frame runs before they are read.
    Engine::Node& restored = entities.GetEntity(-1)->CachedNode();
    Engine::Node& kept = entities.GetEntity(-2)->CachedNode();
    entities.HideAllLoadedEntities();
    EXPECT_EQ(restored.Find("Plots/Plot0")->Layer(), 2);
    EXPECT_EQ(kept.Find("Plots/Plot0")->Layer(), 7);
}

TEST_F(EntityManagerTest, LogicTypesCanBeShownByRegisteredName) {
    entities.RegisterLogic(EntityLogicType::Of<Probe>());
    // The registered name is what typeid gives, which differs between compilers, so the test asks
    // for it instead of spelling it out.
    EXPECT_TRUE(entities.ShowEntity(-1, typeid(Probe).name(), "Assets/Game/Entities/Scene.json", "Background", 0, 3));
    EXPECT_FALSE(entities.ShowEntity(-2, "NoSuchLogic", "Assets/Game/Entities/Scene.json", "Background", 0, 3));
    Frame();
    EXPECT_NE(dynamic_cast<Probe*>(entities.GetEntity(-1)), nullptr);
}

// A logic that hides another entity from its update.
class Hider final : public EntityLogic {
public:
    static inline EntityManager* s_Manager = nullptr;

protected:
    void OnUpdate(float, float) override { s_Manager->HideEntity(-2); }
};

TEST_F(EntityManagerTest, HidingDuringUpdateSkipsTheHiddenEntity) {
    Hider::s_Manager = &entities;
    // The Hider is shown first so that its update comes before that of -2, which is then hidden
    // while the manager is still going through the frame.
    entities.ShowEntity<Hider>(-3, "Assets/Game/Entities/Scene.json", "Background", 0, 0);
    Show(-2, "Trainee", "Trainees");
    Frame();
    EXPECT_FALSE(entities.HasEntity(-2));
    // The missing log line is the real check: -2 must not be updated later in the pass that hid
    // it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "update -2"), 0);
}


TEST_F(EntityManagerTest, AnAsleepEntityIsPassedOverAndCountsTheUpdatesItMissed) {
    Show(-1, "Trainee", "Trainees");
    Show(-2, "Trainee", "Trainees");
    Frame();
    log.clear();
    entities.Sleep(-1);
    entities.Sleep(-1);  // asleep already: the count goes on
    // Calls Update directly instead of Frame() so that the two steps can have different lengths.
    // The slept record then has to report 2 missed updates and 0.03, the length of the last one,
    // not the sum of 0.05.
    entities.Update(0.02f, 0.02f);
    entities.Update(0.03f, 0.03f);
    EXPECT_EQ(log, (std::vector<std::string>{"update -2", "update -2"}));
    const EntityManager::Slept slept = entities.Wake(-1);
    EXPECT_EQ(slept.updates, 2);
    EXPECT_FLOAT_EQ(slept.lastElapsed, 0.03f);
    // The first Wake used up the count, so a second one reports 0 instead of handing out the same
    // missed updates twice.
    EXPECT_EQ(entities.Wake(-1).updates, 0);  // awake: nothing missed
    log.clear();
    entities.Update(0.02f, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"update -2", "update -1"}));
    // A hidden sleeper comes back from the pool awake.
    entities.Sleep(-2);
    entities.HideEntity(-2);
    Show(-3, "Trainee", "Trainees");
    Frame();
    log.clear();
    entities.Update(0.02f, 0.02f);
    // The instance fell asleep as -2 and is updated again as -3 without a call to Wake, so sleep
    // belongs to the shown entity and ends when it is hidden.
    EXPECT_EQ(log, (std::vector<std::string>{"update -3", "update -1"}));
}

}  // namespace
}  // namespace Korvath::Framework
