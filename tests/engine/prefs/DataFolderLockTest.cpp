/*
 * Acquires a lock on a folder and tries again while the holder lives, after it was moved, and once
 * it is gone.
 */
#include "engine/prefs/DataFolderLock.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

using namespace Korvath::Engine;

TEST(DataFolderLock, OneHolderAtATimeAndFreeAgainOnceLetGo) {
    const Korvath::Testing::TempFolder folder("korvath-lock");
    const auto nested = folder / "data";
    {
        std::string error;
        std::optional<DataFolderLock> first = DataFolderLock::Acquire(nested, error);
        ASSERT_TRUE(first) << error;
        EXPECT_FALSE(DataFolderLock::Acquire(nested, error));
        EXPECT_EQ(error, "the data folder " + nested.string() + " is in use by another korvath; close that one first");
        // A moved lock is still the one lock.
        const DataFolderLock moved = std::move(*first);
        // Destroys the moved-from object while moved still holds the folder; if that released the
        // lock, the next Acquire would succeed.
        first.reset();
        EXPECT_FALSE(DataFolderLock::Acquire(nested, error));
    }
    std::string error;
    EXPECT_TRUE(DataFolderLock::Acquire(nested, error)) << "the lock goes with its holder: " << error;
}
