/*
 * Tests the cache that answers requests for atlases, sprites and templates. Requests pass from the
 * cache through the ResourceManager to a fake loader, which holds them until Update is called. A
 * test can therefore gather several waiters before the answer, or destroy the cache first. The
 * loader's requested list shows which requests really reached it, and so tells a new load from a
 * shared or cached one.
 */
#include "game/util/ResourceCacheComponent.h"

#include "engine/assets/AtlasManifest.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <map>

using namespace Korvath;

namespace {

// Answers on Update like the real loader; assets are given as the values the
// engine adapter would hand over (atlases, text).
class FakeLoader final : public Framework::AssetLoader {
public:
    // Looked up during Update and not at the time of the request; a name that is absent then is
    // answered as a failure.
    std::map<std::string, std::any> assets;
    // Grows with each LoadAsset call and is never emptied, so tests compare the whole list or its
    // size before and after.
    std::vector<std::string> requested;

    // Only stores the request, so no callback can run before LoadAsset returns.
    void LoadAsset(const std::string& name, int, Framework::LoadAssetCallbacks callbacks, std::any userData) override {
        requested.push_back(name);
        m_Pending.push_back({name, std::move(callbacks), std::move(userData)});
    }
    void UnloadUnusedAssets() override {}
    void Update() override {
        // The batch is taken out first because a callback may request another asset, which appends
        // to m_Pending; looping over that vector directly could then break the iteration. Such new
        // requests wait for the next Update.
        auto batch = std::move(m_Pending);
        m_Pending.clear();
        for (auto& r : batch) {
            const auto it = assets.find(r.name);
            if (it == assets.end()) {
                // The failure callback may be absent and is checked, while success is called
                // without a check. The words "no such file" are what the failure test looks for.
                if (r.callbacks.failure) r.callbacks.failure(r.name, r.name + ": no such file", r.userData);
            } else {
                r.callbacks.success(r.name, it->second, 0, r.userData);
            }
        }
    }

private:
    struct Request {
        std::string name;
        Framework::LoadAssetCallbacks callbacks;
        std::any userData;
    };
    std::vector<Request> m_Pending;
};

// The sprites carry nothing but a name, which is enough for finding them by name.
std::shared_ptr<const Engine::SpriteAtlas> MakeAtlas(std::string name, std::vector<std::string> sprites) {
    Engine::AtlasManifest manifest;
    manifest.name = std::move(name);
    for (auto& s : sprites) {
        Engine::Sprite sprite;
        sprite.name = s;
        manifest.sprites.push_back(sprite);
    }
    return Engine::SpriteAtlas::Create(std::move(manifest), nullptr);
}

// The full path the cache must build from the short name UI; LoadSpriteFromUI has to arrive at the
// same one.
const std::string UIPath = "Assets/Game/SpriteAtlas/UI.spriteatlas";

struct ResourceCacheTest : ::testing::Test {
    // The console switch is static and shared by all tests in the process, so TearDown turns it on
    // again.
    void SetUp() override { Engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { Engine::Log::SetConsoleEnabled(true); }
    // The order counts: each of the three is built on the one before, and they are destroyed in
    // reverse.
    FakeLoader loader;
    Framework::ResourceManager resources{loader};
    ResourceCacheComponent cache{resources};
    std::vector<std::string> answers;
};

}  // namespace

TEST_F(ResourceCacheTest, WaitingRequestersShareOneLoadAndAreAnsweredInOrderThenCachedAnswersAreSynchronous) {
    loader.assets[UIPath] = MakeAtlas("UI", {"I_Coin"});
    cache.LoadSpriteAtlas("UI", [&](const std::string& path, const auto& atlas, const std::string& error) {
        answers.push_back("first " + path + (atlas ? " atlas" : " none") + error);
    });
    cache.LoadSpriteAtlas("UI", nullptr);  // a null callback is skipped
    // The sprite comes from the atlas already on its way, so this request joins the waiters
    // instead of starting a load.
    cache.LoadSpriteFromUI("I_Coin", [&](const std::string& name, const auto& sprite, const std::string& error) {
        answers.push_back("sprite " + name + (sprite ? " found" : " none") + error);
    });
    EXPECT_TRUE(answers.empty()) << "a load is never answered inside the request";
    loader.Update();
    EXPECT_EQ(loader.requested, std::vector<std::string>{UIPath});
    // The error text is appended to each answer, so an exact match also proves that it was empty.
    // Atlas requests are answered with the path, sprite requests with the sprite's name.
    EXPECT_EQ(answers, (std::vector<std::string>{"first " + UIPath + " atlas", "sprite I_Coin found"}));

    answers.clear();
    // The atlas is there but lacks this sprite: the answer is a null sprite without an error, so
    // callers have to check the pointer and not just the error.
    cache.LoadSpriteFromUI("Missing", [&](const std::string& name, const auto& sprite, const std::string& error) {
        answers.push_back("sprite " + name + (sprite ? " found" : " none") + (error.empty() ? "" : " error"));
    });
    EXPECT_EQ(answers, std::vector<std::string>{"sprite Missing none"}) << "cached: answered before the call returns";
    EXPECT_EQ(loader.requested.size(), 1u);
    EXPECT_EQ(cache.CachedSpriteAtlas().count(UIPath), 1u);
}

TEST_F(ResourceCacheTest, FailedLoadsAnswerEveryWaiterWithTheErrorAndAreRetriedLater) {
    struct Case {
        const char* what;
        // Gives the three load calls one shape: done receives whether anything was delivered, and
        // the error, so the loop below can treat them alike.
        std::function<void(std::function<void(bool, const std::string&)>)> request;
    };
    const std::vector<Case> cases{
        {"atlas", [&](auto done) {
             cache.LoadSpriteAtlas("Role", [done](const std::string&, const auto& a, const std::string& e) { done(a != nullptr, e); });
         }},
        {"sprite", [&](auto done) {
             cache.LoadSpriteFromRole("Head", [done](const std::string&, const auto& s, const std::string& e) { done(s != nullptr, e); });
         }},
        {"template", [&](auto done) {
             cache.LoadTemplate("Assets/Game/UI/UIItems/Row.template.json",
                                [done](const std::string&, const auto& t, const std::string& e) { done(t != nullptr, e); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int answered = 0;
        // Two requests wait for the same answer, and a failure has to reach both.
        for (int i = 0; i < 2; ++i)
            c.request([&](bool found, const std::string& error) {
                ++answered;
                EXPECT_FALSE(found);
                EXPECT_NE(error.find("no such file"), std::string::npos) << error;
            });
        // Taken after the first two requests, so the comparison below counts the retry alone.
        const std::size_t before = loader.requested.size();
        loader.Update();
        EXPECT_EQ(answered, 2);
        c.request([&](bool, const std::string&) { ++answered; });
        EXPECT_EQ(loader.requested.size(), before + 1) << "nothing cached: the next request loads again";
        // The retry is answered as well, which raises answered from 2 to 3.
        loader.Update();
        EXPECT_EQ(answered, 3);
    }
}

TEST_F(ResourceCacheTest, TemplatesAreParsedOnceCachedAndRemovable) {
    const std::string path = "Assets/Game/UI/UIItems/Row.template.json";
    const std::string broken = "Assets/Game/UI/UIItems/Broken.template.json";
    loader.assets[path] = Framework::TextAsset(std::make_shared<const std::string>(R"({"name":"Row"})"));
    // This load succeeds and only the parsing fails, so the cache itself has to turn it into an
    // error.
    loader.assets[broken] = Framework::TextAsset(std::make_shared<const std::string>("{ not json"));
    std::string brokenError;
    cache.LoadTemplate(path, [&](const std::string&, const auto& t, const std::string&) { answers.push_back(t ? (*t)["name"].template get<std::string>() : "none"); });
    cache.LoadTemplate(broken, [&](const std::string&, const auto& t, const std::string& e) { brokenError = t ? "" : e; });
    loader.Update();
    EXPECT_EQ(answers, std::vector<std::string>{"Row"});
    // The error must contain the path, so that the damaged file can be found.
    EXPECT_NE(brokenError.find(broken), std::string::npos) << brokenError;
    EXPECT_TRUE(cache.HasCachedTemplate(path));
    // A text that did not parse leaves no entry behind.
    EXPECT_FALSE(cache.HasCachedTemplate(broken));
    EXPECT_NE(cache.GetCachedTemplate(path), nullptr);

    cache.RemoveCachedTemplate(path, false);
    EXPECT_FALSE(cache.HasCachedTemplate(path));
    // For a path that is not cached the getter returns null and starts no load.
    EXPECT_EQ(cache.GetCachedTemplate(path), nullptr);
}

TEST(ResourceCache, AnswersArrivingAfterDestructionAreDropped) {
    FakeLoader loader;
    Framework::ResourceManager resources{loader};
    loader.assets[UIPath] = MakeAtlas("UI", {});
    bool answered = false;
    {
        ResourceCacheComponent cache{resources};
        cache.LoadSpriteAtlas("UI", [&](const std::string&, const auto&, const std::string&) { answered = true; });
    }
    // The loader still holds the callbacks of a cache that no longer exists, so the answer must
    // stop before it touches the cache or calls the requester.
    loader.Update();
    EXPECT_FALSE(answered);
}
