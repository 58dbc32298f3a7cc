#include "testing/TempFolder.h"

#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/platform/BackgroundFlush.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace Korvath::Engine;

namespace {

SDL_Event Event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

}  // namespace

TEST(BackgroundFlush, FlushesWhenTheAppLeavesTheForegroundOrIsEndedOnly) {
    MemoryPreferenceStore store;
    BackgroundFlush flush(store);
    for (const Uint32 other : {SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND, SDL_APP_LOWMEMORY, SDL_KEYDOWN})
        flush.HandleEvent(Event(other));
    // The count must still be 0 here, so that the two events below account for exactly one save
    // each.
    EXPECT_EQ(store.SaveCount(), 0);
    flush.HandleEvent(Event(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_EQ(store.SaveCount(), 1);
    flush.HandleEvent(Event(SDL_APP_TERMINATING));
    EXPECT_EQ(store.SaveCount(), 2);
}

// The whole path on a real store: the event reaches the running application, and
// afterwards the database file alone (its write-ahead log left behind, as a kill
// right then would leave it unread) already holds the progress.
TEST(BackgroundFlush, GoingToTheBackgroundPutsTheProgressInTheStoreFile) {
    const Korvath::Testing::TempFolder data("korvath-flush");
    const Korvath::Testing::TempFolder copy("korvath-flush-copy");
    ApplicationOptions options{.screenshotPath = (data / "frame.png").string(), .screenshotAt = 0,
                               .screenshotWidth = 54, .screenshotHeight = 96, .dataDir = (data / "saves").string(),
                               .assetsDir = KORVATH_SOURCE_DIR "/assets"};
    Application app(options);
    ASSERT_EQ(app.Start(), 0);
    app.Services().Preferences().SetString("CoinCount", "1234");
    SDL_Event background = Event(SDL_APP_WILLENTERBACKGROUND);
    ASSERT_EQ(SDL_PushEvent(&background), 1) << SDL_GetError();
    // Back in front, the run goes on to its frame (no frame runs in the background).
    SDL_Event foreground = Event(SDL_APP_DIDENTERFOREGROUND);
    ASSERT_EQ(SDL_PushEvent(&foreground), 1) << SDL_GetError();
    ASSERT_EQ(app.Run(), 0);

    std::filesystem::copy_file(data / "saves" / SqlitePreferenceStore::FileName,
                               copy / SqlitePreferenceStore::FileName);
    EXPECT_EQ(SqlitePreferenceStore::Open(copy.Path())->GetString("CoinCount"), "1234");
}
