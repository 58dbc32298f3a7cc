/*
 * Checks how the asset manager queues requests, answers them from Update, caches what it loaded
 * and frees what nothing holds. Tests pass callbacks to LoadAsset, let Update or a loop tick run
 * them, and compare what the callbacks collected. One fixture reads small files from a temporary
 * folder, the other reads atlases from the build tree, and the remaining tests set up managers of
 * their own for pictures decoded ahead and for damaged atlases. A fake texture factory records
 * which textures are alive, so one leaked or made twice shows in the counts.
 */
#include "engine/assets/AssetManager.h"

#include "AssetTestFiles.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvath::Engine {
namespace {

using Testing::FakeTextureFactory;
using Testing::TempFolder;
using Testing::WriteFile;

class AssetManagerTest : public ::testing::Test {
protected:
    AssetManagerTest() : m_Assets(AssetRoots{m_Folder.Path() / "src", m_Folder.Path() / "gen"}, m_Textures) {
        // One file goes under each root, so tests that ask for both A and B also cover the lookup
        // in both. The leading "Assets/" of a name stands for the root: Assets/Game/Configs/A.txt
        // is src/Game/Configs/A.txt here.
        WriteFile(m_Folder.Path() / "src/Game/Configs/A.txt", "alpha");
        WriteFile(m_Folder.Path() / "gen/Game/Configs/B.txt", "beta");
    }

    // Requests name and records "name" on success or "!name" on failure.
    void Request(const std::string& name, int priority, AssetType type = AssetType::Text) {
        // The callbacks run in a later Update, when the caller's string may be gone, so they
        // capture the name by value.
        m_Assets.LoadAsset(name, type, priority,
                           {[this, name](const AssetHandle&, const std::any&) { m_Answers.push_back(name); },
                            [this, name](const std::string&, const std::string& error, const std::any&) {
                                m_Answers.push_back("!" + name);
                                m_LastError = error;
                            }});
    }

    // Member order matters: the folder must exist before the manager's roots are built from its
    // path, and the factory must outlive the manager that was given it.
    TempFolder m_Folder;
    FakeTextureFactory m_Textures;
    AssetManager m_Assets;
    std::vector<std::string> m_Answers;
    std::string m_LastError;
};

TEST_F(AssetManagerTest, AnswersOnlyInUpdateEvenWhenCached) {
    Request("Assets/Game/Configs/A.txt", 0);
    EXPECT_TRUE(m_Answers.empty());
    m_Assets.Update();
    ASSERT_EQ(m_Answers, std::vector<std::string>{"Assets/Game/Configs/A.txt"});
    ASSERT_TRUE(m_Assets.IsLoaded("Assets/Game/Configs/A.txt", AssetType::Text));

    // The same name again, now cached: the answer still has to wait for Update, so callers can
    // rely on a callback never running inside LoadAsset.
    Request("Assets/Game/Configs/A.txt", 0);
    EXPECT_EQ(m_Answers.size(), 1u) << "a cached asset must still be answered later";
    m_Assets.Update();
    EXPECT_EQ(m_Answers.size(), 2u);
}

TEST_F(AssetManagerTest, AnswersByPriorityThenRequestOrder) {
    // The missing file at 100 comes first, so a failure keeps its place in the order. Next are the
    // two at 50 as requested, B then A, and last the two at 0, A then B.
    const std::vector<std::pair<std::string, int>> requests = {
        {"Assets/Game/Configs/A.txt", 0}, {"Assets/Game/Configs/B.txt", 50}, {"Assets/Game/Missing.txt", 100},
        {"Assets/Game/Configs/B.txt", 0}, {"Assets/Game/Configs/A.txt", 50},
    };
    for (const auto& [name, priority] : requests) Request(name, priority);
    m_Assets.Update();
    EXPECT_EQ(m_Answers, (std::vector<std::string>{"!Assets/Game/Missing.txt", "Assets/Game/Configs/B.txt",
                                                   "Assets/Game/Configs/A.txt", "Assets/Game/Configs/A.txt",
                                                   "Assets/Game/Configs/B.txt"}));
}

TEST_F(AssetManagerTest, RequestFromACallbackWaitsForTheNextFrame) {
    FrameLoop loop;
    const Subscription attached = m_Assets.AttachTo(loop);
    m_Assets.LoadAsset("Assets/Game/Configs/A.txt", AssetType::Text, 0,
                       {[this](const AssetHandle& asset, const std::any&) {
                           // This records the file's content while the nested request records its
                           // name, so the two answers can be told apart.
                           m_Answers.push_back(asset->Text());
                           Request("Assets/Game/Configs/B.txt", 0);
                       },
                        {}});
    // The nested request is made while this tick is handing out answers. Serving it in the same
    // tick would let a chain of callbacks stretch one frame without limit.
    loop.Tick(1.0 / 30);
    EXPECT_EQ(m_Answers, std::vector<std::string>{"alpha"});
    loop.Tick(1.0 / 30);
    EXPECT_EQ(m_Answers, (std::vector<std::string>{"alpha", "Assets/Game/Configs/B.txt"}));
}

TEST_F(AssetManagerTest, ContentOfEachType) {
    std::vector<AssetHandle> answers;
    for (const AssetType type : {AssetType::Text, AssetType::Bytes, AssetType::FilePath}) {
        m_Assets.LoadAsset("Assets/Game/Configs/B.txt", type, 0,
                           {[&](const AssetHandle& asset, const std::any& data) {
                               // The last argument of LoadAsset comes back unchanged as std::any.
                               // The cast must name the exact type, int, or it throws.
                               EXPECT_EQ(std::any_cast<int>(data), 7);
                               answers.push_back(asset);
                           },
                            {}},
                           7);
    }
    m_Assets.Update();
    ASSERT_EQ(answers.size(), 3u);
    // All three requests share priority 0, so the answers stand in the order of the loop: text,
    // bytes, file path.
    EXPECT_EQ(answers[0]->Text(), "beta");
    EXPECT_EQ(std::string(answers[1]->Bytes().begin(), answers[1]->Bytes().end()), "beta");
    EXPECT_EQ(answers[2]->FilePath(), m_Folder.Path() / "gen/Game/Configs/B.txt");
}

TEST_F(AssetManagerTest, FailureNamesTheAssetAndIsNotCached) {
    // The order of this list matters: the check for "not allowed" after the loop sees only the
    // error of the last name, the one with a doubled slash, and the retry further down uses the
    // first.
    const std::vector<std::string> names = {
        "Assets/Game/Configs/C.txt",     // no such file
        "Assets/Game/../Game/Configs/A.txt",  // leaves the roots
        "Game/Configs/A.txt",            // not an asset path
        "Assets/Game//Configs/A.txt",
    };
    for (const std::string& name : names) {
        m_Answers.clear();
        Request(name, 0);
        m_Assets.Update();
        ASSERT_EQ(m_Answers, std::vector<std::string>{"!" + name});
        EXPECT_NE(m_LastError.find("'" + name + "'"), std::string::npos) << m_LastError;
    }
    EXPECT_NE(m_LastError.find("not allowed"), std::string::npos) << m_LastError;

    // The file that was missing now exists. Had the manager remembered the failure, this request
    // would be answered with "!" again.
    WriteFile(m_Folder.Path() / "src/Game/Configs/C.txt", "late");
    m_Answers.clear();
    Request("Assets/Game/Configs/C.txt", 0);
    m_Assets.Update();
    EXPECT_EQ(m_Answers, std::vector<std::string>{"Assets/Game/Configs/C.txt"});
}

TEST_F(AssetManagerTest, FailureWithoutCallbackIsLogged) {
    std::vector<std::string> errors;
    // Only error lines are kept, so other logging cannot disturb the count of one.
    const int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    m_Assets.LoadAsset("Assets/Game/Nothing.txt", AssetType::Text, 0, {});
    m_Assets.Update();
    // The listener refers to the local vector, so it has to be removed before the test returns.
    Log::RemoveListener(listener);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Assets/Game/Nothing.txt"), std::string::npos);
}

TEST_F(AssetManagerTest, UnloadUnusedFreesOnlyWhatNothingHolds) {
    AssetHandle held;
    m_Assets.LoadAsset("Assets/Game/Configs/A.txt", AssetType::Text, 0,
                       {[&](const AssetHandle& asset, const std::any&) { held = asset; }, {}});
    // Request's callback keeps just the name, so once B is answered nothing outside the manager
    // holds it, while A lives on in held.
    Request("Assets/Game/Configs/B.txt", 0);
    m_Assets.Update();

    m_Assets.UnloadUnused();
    EXPECT_TRUE(m_Assets.IsLoaded("Assets/Game/Configs/A.txt", AssetType::Text));
    EXPECT_FALSE(m_Assets.IsLoaded("Assets/Game/Configs/B.txt", AssetType::Text));
    EXPECT_EQ(m_Assets.GetLoaded("Assets/Game/Configs/A.txt", AssetType::Text)->Text(), "alpha");

    // With the last outside handle gone, the next UnloadUnused may drop A.
    held.Release();
    m_Assets.UnloadUnused();
    EXPECT_FALSE(m_Assets.IsLoaded("Assets/Game/Configs/A.txt", AssetType::Text));
}

// The atlases the build packed from art/.
class GeneratedAtlasTest : public ::testing::Test {
protected:
    // Makes the request and runs Update before returning, which is why the callbacks may write to
    // a local by reference. A failure is recorded against the test and yields an empty handle, so
    // callers assert the handle before using it.
    AssetHandle Load(const std::string& name, AssetType type) {
        AssetHandle result;
        m_Assets.LoadAsset(name, type, 0, {[&](const AssetHandle& asset, const std::any&) { result = asset; },
                                           [&](const std::string&, const std::string& error, const std::any&) {
                                               ADD_FAILURE() << error;
                                           }});
        m_Assets.Update();
        return result;
    }

    // Declared before the manager so that it is destroyed after it; the manager's textures belong
    // to this factory.
    FakeTextureFactory m_Textures;
    AssetManager m_Assets{AssetRoots::ForTrees(KORVATH_SOURCE_DIR, KORVATH_BINARY_DIR), m_Textures};
};

TEST_F(GeneratedAtlasTest, SpritesCarryTheirMetadataAndKeepTheTextureAlive) {
    AssetHandle ui = Load("Assets/Game/SpriteAtlas/UI.spriteatlas", AssetType::SpriteAtlas);
    ASSERT_TRUE(ui);
    const auto& atlas = ui->Atlas();
    EXPECT_EQ(atlas->Name(), "UI");
    EXPECT_EQ(atlas->GetSprite("NoSuchSprite"), nullptr);
    std::shared_ptr<const Sprite> panel = atlas->GetSprite("U_Panel");  // lives in a subfolder of art/UI
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->texture, atlas->GetTexture().Id());
    EXPECT_EQ(panel->Size(), (Vector2{160, 160}));
    EXPECT_EQ(panel->borderLeft, 48);
    EXPECT_EQ(panel->textureWidth, atlas->GetTexture().Width());

    AssetHandle role = Load("Assets/Game/SpriteAtlas/Role.spriteatlas", AssetType::SpriteAtlas);
    ASSERT_TRUE(role);
    EXPECT_NEAR(role->Atlas()->GetSprite("Trainee1_Leg")->pivot.y, 50.0f / 66.0f, 1e-4f);  // the hip, 50 of 66 px up
    EXPECT_EQ(m_Textures.live.size(), 2u);

    // A sprite in a renderer holds its atlas: nothing is freed until it goes too.
    ui.Release();
    role.Release();
    m_Assets.UnloadUnused();
    EXPECT_TRUE(m_Assets.IsLoaded("Assets/Game/SpriteAtlas/UI.spriteatlas", AssetType::SpriteAtlas));
    // Role had only its handle and is gone. UI also lost its handle, but panel shares ownership
    // with the atlas, so one texture remains.
    EXPECT_EQ(m_Textures.live.size(), 1u);
    panel.reset();
    m_Assets.UnloadUnused();
    EXPECT_TRUE(m_Textures.live.empty());
}

TEST_F(GeneratedAtlasTest, PngAsASingleTexture) {
    AssetHandle texture = Load("Assets/Game/SpriteAtlas/Scene.png", AssetType::Texture);
    ASSERT_TRUE(texture);
    // The atlas of the same picture supplies the expected size, so repacking the art does not
    // break the test.
    AssetHandle atlas = Load("Assets/Game/SpriteAtlas/Scene.spriteatlas", AssetType::SpriteAtlas);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(texture->GetTexture()->Width(), atlas->Atlas()->GetTexture().Width());
    EXPECT_EQ(texture->GetTexture()->Height(), atlas->Atlas()->GetTexture().Height());
}

TEST_F(GeneratedAtlasTest, PicturesAreDecodedOnlyForAFactoryThatKeepsPixels) {
    for (const bool keeps : {true, false}) {
        // A new factory for each round keeps the recorded sizes and bytes of one case out of the
        // other.
        FakeTextureFactory textures;
        textures.keepsPixels = keeps;
        AssetManager assets(AssetRoots::ForTrees(KORVATH_SOURCE_DIR, KORVATH_BINARY_DIR), textures);
        AssetHandle atlas;
        assets.LoadAsset("Assets/Game/SpriteAtlas/UI.spriteatlas", AssetType::SpriteAtlas, 0,
                         {[&](const AssetHandle& asset, const std::any&) { atlas = asset; }, {}});
        assets.Update();
        ASSERT_TRUE(atlas) << keeps;
        const Texture& texture = atlas->Atlas()->GetTexture();
        EXPECT_EQ(textures.lastSize, (std::pair{texture.Width(), texture.Height()})) << "the size is always read";
        // Four bytes per pixel: a 256 x 128 picture would hand over 131072 bytes. A factory that
        // keeps no pixels must receive none. The cast comes first so the product is computed in
        // size_t.
        EXPECT_EQ(textures.lastPixelBytes, keeps ? static_cast<std::size_t>(texture.Width()) * texture.Height() * 4 : 0u);
        EXPECT_NE(atlas->Atlas()->GetSprite("U_Panel"), nullptr) << "the sprites are there either way";
    }
}

TEST_F(GeneratedAtlasTest, ALargePictureArrivesWholeBandByBand) {
    // Must be set before loading, because the factory copies pixels only as they arrive.
    m_Textures.keepsCopies = true;
    AssetHandle ui = Load("Assets/Game/SpriteAtlas/UI.spriteatlas", AssetType::SpriteAtlas);
    ASSERT_TRUE(ui);
    // At least three writes, so the comparison below really covers the joins between bands.
    EXPECT_GT(m_Textures.bandsWritten, 2);
    // Decoded separately in one piece as the reference; a band written at the wrong row would make
    // the bytes differ.
    const PngImage whole = LoadPngImage(m_Assets.Roots().generated / "Game/SpriteAtlas/UI.png");
    EXPECT_TRUE(m_Textures.pixels[ui->Atlas()->GetTexture().Id()] == whole.rgba);
}

TEST(AssetManagerAhead, PicturesDecodedAheadAreMadeWhenAdoptedAndAnsweredFromThere) {
    const AssetRoots roots = AssetRoots::ForTrees(KORVATH_SOURCE_DIR, KORVATH_BINARY_DIR);
    const std::string ui = "Assets/Game/SpriteAtlas/UI.spriteatlas", role = "Assets/Game/SpriteAtlas/Role.spriteatlas",
                      sheet = "Assets/Game/SpriteAtlas/Scene.png", missing = "Assets/Game/SpriteAtlas/Gone.spriteatlas";
    for (const bool keeps : {true, false}) {
        FakeTextureFactory textures;
        textures.keepsPixels = keeps;
        // The missing name sits in the middle of the list, so the pictures after it must still be
        // prepared.
        PicturesAhead ahead(roots, {ui, missing, sheet, role});
        AssetManager assets(roots, textures);
        assets.Adopt(std::move(ahead));
        // Made at once while pixels are kept; headless, nothing was wanted.
        EXPECT_EQ(assets.IsLoaded(ui, AssetType::SpriteAtlas), keeps);
        EXPECT_EQ(assets.IsLoaded(sheet, AssetType::Texture), keeps);
        // Three textures for four names: ui, sheet and role. The missing one makes none, and its
        // error waits until somebody requests it.
        EXPECT_EQ(textures.live.size(), keeps ? 3u : 0u);

        std::map<std::string, std::string> answers;
        for (const std::string& name : {ui, role, missing}) {
            // The name is captured by value because the callbacks run in Update, after the loop
            // variable is gone.
            assets.LoadAsset(name, AssetType::SpriteAtlas, 0,
                             {[&, name](const AssetHandle& asset, const std::any&) { answers[name] = asset->Atlas()->Name(); },
                              [&, name](const std::string&, const std::string& error, const std::any&) { answers[name] = error; }});
        }
        assets.Update();
        EXPECT_EQ(answers[ui], "UI") << keeps;
        EXPECT_EQ(answers[role], "Role") << keeps;
        EXPECT_NE(answers[missing].find(missing), std::string::npos) << "a name not found is its request's failure: " << answers[missing];
        // With pixels kept, the requests reuse the three adopted textures. Without, only ui and
        // role were made, on request; sheet was never asked for, which leaves two.
        EXPECT_EQ(textures.live.size(), keeps ? 3u : 2u) << keeps << ": each picture made once";
    }
}

TEST(AssetManagerAtlas, DamagedAtlasIsAFailureNamingTheFile) {
    TempFolder folder;
    const auto generated = AssetRoots::ForTrees(KORVATH_SOURCE_DIR, KORVATH_BINARY_DIR).generated;
    const auto dir = folder.Path() / "Game/SpriteAtlas";
    std::filesystem::create_directories(dir);
    // A real picture, so that the wrong-size case gets past finding and reading the sheet and
    // fails on the size alone.
    std::filesystem::copy_file(generated / "Game/SpriteAtlas/Battle.png", dir / "Sheet.png");
    const std::string sprite = R"("sprites": [{"name": "A", "x": 0, "y": 0, "w": 4, "h": 4}])";
    WriteFile(dir / "WrongSize.json", R"({"name": "W", "texture": "Sheet.png", "width": 64, "height": 64, )" + sprite + "}");
    WriteFile(dir / "NoSheet.json", R"({"name": "N", "texture": "Gone.png", "width": 64, "height": 64, )" + sprite + "}");
    // The text stops before the value of "texture", so the JSON itself cannot be parsed.
    WriteFile(dir / "Broken.json", R"({"name": "B", "texture": )");

    FakeTextureFactory textures;
    // The first root does not exist, so everything has to be found under the second.
    AssetManager assets(AssetRoots{folder.Path() / "none", folder.Path()}, textures);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"WrongSize", "says 64 x 64"}, {"NoSheet", "Gone.png"}, {"Broken", "Broken.json"}, {"Sheet.png", "ends in"}};
    for (const auto& [name, expected] : cases) {
        // Sheet.png keeps its ending, which asks for a plain picture as an atlas; the others
        // become, for example, Assets/Game/SpriteAtlas/WrongSize.spriteatlas.
        const std::string asset = "Assets/Game/SpriteAtlas/" +
                                  (name.ends_with(".png") ? name : name + ".spriteatlas");
        std::string error;
        assets.LoadAsset(asset, AssetType::SpriteAtlas, 0,
                         {[](const AssetHandle&, const std::any&) { ADD_FAILURE(); },
                          [&](const std::string&, const std::string& text, const std::any&) { error = text; }});
        assets.Update();
        EXPECT_NE(error.find(asset), std::string::npos) << error;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
    // No failed load may leave a texture behind, even if the fault only showed after the sheet had
    // been opened.
    EXPECT_TRUE(textures.live.empty());
}

}  // namespace
}  // namespace Korvath::Engine
