// Boots a minimal procedure chain headless through the real host, loader and
// frame loop: launch, splash (resources and a scene), preload (a config and a
// table), main (an entity and a form, both from templates).
#include "framework/FrameworkHost.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/resource/FileAssetLoader.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"

#include "FrameworkTestSupport.h"

#include <gtest/gtest.h>

namespace Korvath::Framework {
namespace {

class DREntity final : public DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& AssetName() const { return m_AssetName; }
    // The id lies between the first two tabs and the asset name is everything after the second.
    // For "\t3\tGate", a is 0 and b is 2, so the id is 3 and the name "Gate". With no tab at all,
    // a + 1 wraps round to 0 and the second search finds nothing either, so the check covers both
    // cases before a or b is used as a position.
    bool ParseDataRow(std::string_view line, DataRowParseError& error) override {
        const auto a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string_view::npos || b == std::string_view::npos) {
            error = {2, std::string(line), "missing column"};
            return false;
        }
        m_Id = std::stoi(std::string(line.substr(a + 1, b - a - 1)));
        m_AssetName = std::string(line.substr(b + 1));
        return true;
    }
    bool ParseDataRow(std::span<const std::uint8_t>, DataRowParseError&) override { return false; }

private:
    int m_Id = 0;
    std::string m_AssetName;
};

class BootConfigs final : public Engine::Component {
public:
    // The node is handed over through a callback, so door stays null until the context resolves
    // the reference. The callback writes through this, which means the component must still be at
    // the same address when it runs.
    void Read(const nlohmann::json& fields, TemplateContext& context) {
        context.ResolveNode(fields, "door", [this](Engine::Node& n) { door = &n; });
    }
    Engine::Node* door = nullptr;
};
class BootForm final : public UIFormLogic {};
class School final : public EntityLogic {
public:
    BootConfigs* configs = nullptr;

protected:
    // The component is looked up once, on the entity's own node, and stays null if the template
    // did not put one there; the test asserts on that before it follows the pointer.
    void OnInit(const std::any&) override { configs = CachedNode().GetComponent<BootConfigs>(); }
};

// Shared by the four procedures and the test body. Zero in schoolId or barSerial means "not
// reported yet", which works for the entity because it is shown under the id -1, never 0.
struct Boot {
    FrameworkHost* host = nullptr;
    std::vector<std::string> visited;
    int schoolId = 0;
    int barSerial = 0;
};

class ProcedureMain final : public ProcedureBase {
public:
    Boot* boot = nullptr;
    // Both subscriptions are made before the requests they wait for, so neither success event can
    // be delivered before its handler exists.
    void OnEnter(ProcedureOwner& owner) override {
        boot->visited.push_back("Main");
        auto& host = *boot->host;
        m_Shown = host.Event().Subscribe<ShowEntitySuccessEventArgs>([this](const ShowEntitySuccessEventArgs& e) {
            boot->schoolId = e.Logic->Id();
        });
        m_Opened = host.Event().Subscribe<OpenUIFormSuccessEventArgs>([this](const OpenUIFormSuccessEventArgs& e) {
            boot->barSerial = e.SerialId;
        });
        // Relies on ProcedurePreload: it stored NextSceneId and saw the table load before it
        // changed state to this one.
        const auto* row = host.DataTable().GetDataTable<DREntity>()->GetDataRow(owner.Variables().GetInt("NextSceneId"));
        // A fatal assertion in a void method only returns from that method. The test goes on
        // ticking, runs out of frames and then fails on the ids that were never set.
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(host.Entity().ShowEntity<School>(-1, "Assets/Game/Entities/" + row->AssetName() + ".json", "Background", 90));
        host.UI().AddUIGroup("Default", 0);
        ASSERT_TRUE(host.UI().OpenUIForm("Assets/Game/UI/UIMain/Bar.json", "Default", 50, false).has_value());
    }
    // Main never changes state itself, so the one way out of it is the host being torn down, and
    // isShutdown must then be true.
    void OnLeave(ProcedureOwner&, bool isShutdown) override {
        EXPECT_TRUE(isShutdown);
        boot->visited.push_back("Main left");
        m_Shown.Reset();
        m_Opened.Reset();
    }

private:
    EventSubscription m_Shown, m_Opened;
};

class ProcedurePreload final : public ProcedureBase {
public:
    Boot* boot = nullptr;
    void OnEnter(ProcedureOwner&) override {
        boot->visited.push_back("Preload");
        auto& host = *boot->host;
        m_Config = host.Event().Subscribe<LoadConfigSuccessEventArgs>([this](const LoadConfigSuccessEventArgs& e) {
            // The event reaches every subscriber whoever asked for the load, so the user data is
            // compared with this to pick out the procedure's own request. The any_cast needs the
            // exact pointer type that ReadData was given, ProcedurePreload*.
            if (std::any_cast<ProcedurePreload*>(e.UserData) == this) m_ConfigDone = true;
        });
        m_Table = host.Event().Subscribe<LoadDataTableSuccessEventArgs>([this](const LoadDataTableSuccessEventArgs& e) {
            if (std::any_cast<ProcedurePreload*>(e.UserData) == this) m_TableDone = true;
        });
        host.Config().ReadData("Assets/Game/Configs/DefaultConfig.txt", 100, this);
        // The row type has to be registered first: the next line creates the table by that name
        // and dereferences the result, which is null for an unknown name.
        host.DataTable().RegisterRowType<DREntity>("Korvath.DREntity");
        host.DataTable().ReadData(*host.DataTable().CreateDataTable("Korvath.DREntity"), "Assets/Game/DataTables/Entity.txt", 100, this);
    }
    void OnUpdate(ProcedureOwner& owner, float, float) override {
        // The two loads are tracked by separate flags, so they may finish in either order or on
        // different frames.
        if (!m_ConfigDone || !m_TableDone) return;
        // Must be set before the change of state, since ProcedureMain reads it in its OnEnter.
        owner.Variables().SetInt("NextSceneId", boot->host->Config().GetInt("Scene.Main"));
        ChangeState<ProcedureMain>(owner);
    }
    void OnLeave(ProcedureOwner&, bool) override {
        m_Config.Reset();
        m_Table.Reset();
    }

private:
    EventSubscription m_Config, m_Table;
    bool m_ConfigDone = false, m_TableDone = false;
};

class ProcedureSplash final : public ProcedureBase {
public:
    Boot* boot = nullptr;
    void OnEnter(ProcedureOwner&) override {
        boot->visited.push_back("Splash");
        m_Scene = boot->host->Event().Subscribe<LoadSceneSuccessEventArgs>([this] { m_Loaded = true; });
        // The scene is requested from the completion callback, so nothing is loaded before the
        // resources are initialised. The subscription above is already in place by then.
        boot->host->Resource().InitResources([this] { boot->host->Scene().LoadScene("Assets/Game/Scenes/Splash.json", 0, this); });
    }
    void OnUpdate(ProcedureOwner& owner, float, float) override {
        if (!m_Loaded) return;
        owner.Variables().SetString("CurrentSceneName", "Assets/Game/Scenes/Splash.json");
        ChangeState<ProcedurePreload>(owner);
    }
    void OnLeave(ProcedureOwner&, bool) override { m_Scene.Reset(); }

private:
    EventSubscription m_Scene;
    bool m_Loaded = false;
};

class ProcedureLaunch final : public ProcedureBase {
public:
    Boot* boot = nullptr;
    void OnEnter(ProcedureOwner&) override { boot->visited.push_back("Launch"); }
    void OnUpdate(ProcedureOwner& owner, float, float) override { ChangeState<ProcedureSplash>(owner); }
};

// Each procedure keeps a plain pointer to boot, so boot has to outlive the host that takes
// ownership of the procedures.
template <typename T>
std::unique_ptr<ProcedureBase> Make(Boot& boot) {
    auto p = std::make_unique<T>();
    p->boot = &boot;
    return p;
}

TEST(FrameworkHost, BootsAProcedureChainThatShowsAnEntityAndOpensAFormFromTemplates) {
    Engine::FrameLoop loop;
    FileAssetLoader assets(std::filesystem::path(KORVATH_SOURCE_DIR) / "tests/framework/fixtures");
    Testing::RecordingAudioPlayer audio;
    Boot boot;
    {
        // The host lives in an inner block so that it is destroyed before boot, loop, assets and
        // audio. Its shutdown still writes to boot.visited, which is checked after the block.
        FrameworkHost host(loop, assets, audio);
        boot.host = &host;
        host.Components().Register<BootConfigs>("BootConfigs");
        host.Components().Register<BootForm>("BootForm");
        host.Base().SetFrameRate(30);
        std::vector<std::unique_ptr<ProcedureBase>> procedures;
        procedures.push_back(Make<ProcedureLaunch>(boot));
        procedures.push_back(Make<ProcedureSplash>(boot));
        procedures.push_back(Make<ProcedurePreload>(boot));
        procedures.push_back(Make<ProcedureMain>(boot));
        host.Procedure().Initialize(std::move(procedures));
        host.Procedure().StartProcedure<ProcedureLaunch>();

        // Stops as soon as both the entity and the form have been reported. The limit of 20 frames
        // turns a boot that hangs into failed expectations instead of an endless loop. At a frame
        // rate of 30 each tick advances by 1/30 of a second.
        for (int frame = 0; frame < 20 && (boot.schoolId == 0 || boot.barSerial == 0); ++frame) loop.Tick(1.0 / host.Base().FrameRate());

        EXPECT_EQ(boot.visited, (std::vector<std::string>{"Launch", "Splash", "Preload", "Main"}));
        EXPECT_TRUE(host.Scene().SceneIsLoaded("Assets/Game/Scenes/Splash.json"));
        ASSERT_EQ(boot.schoolId, -1);
        const auto* school = static_cast<School*>(host.Entity().GetEntity(-1));
        ASSERT_NE(school->configs, nullptr);
        // Compares node pointers, so the reference must have been resolved to the door inside this
        // very instance, not to an equal node elsewhere.
        EXPECT_EQ(school->configs->door, school->CachedNode().Find("Street/Door"));
        ASSERT_NE(boot.barSerial, 0);
        EXPECT_NE(dynamic_cast<BootForm*>(host.UI().GetUIForm(boot.barSerial)), nullptr);
        EXPECT_EQ(host.Entity().PooledCount("Trainees"), 0);
        EXPECT_TRUE(host.Sound().HasSoundGroup("UISound"));

        // Uses a speed other than 1 so that the last check can tell a resume that restores the
        // earlier speed from one that merely resets it.
        host.Base().SetGameSpeed(2);
        EXPECT_DOUBLE_EQ(loop.Clock().TimeScale(), 2);
        host.Base().PauseGame();
        EXPECT_TRUE(host.Base().IsGamePaused());
        host.Base().ResumeGame();
        EXPECT_FLOAT_EQ(host.Base().GameSpeed(), 2);
    }
    EXPECT_EQ(boot.visited.back(), "Main left");
}

}  // namespace
}  // namespace Korvath::Framework
