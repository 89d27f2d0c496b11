/*
 * Covers where the program keeps its folders and how the clock can be fixed for tests. The path
 * test points the XDG variables and HOME at a temporary root, clears the overrides and then adds
 * them back one at a time to show which setting wins. The clock test sets a UTC time and an
 * offset, moves it on, and returns to real time.
 */
#include "platform/core/Clock.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace Platform;

namespace {

// Sets environment variables for one test and restores them after.
class EnvGuard {
public:
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        // The old value is copied at once, because the pointer from getenv may not survive the
        // setenv below. No value means the variable was unset, which differs from being set to
        // empty.
        _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvGuard() {
        // Going backwards matters when a name was set twice: the value saved first is restored
        // last and so remains.
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

} // namespace

TEST(Paths, FollowXdgFoldersWithoutOverride) {
    auto root = std::filesystem::temp_directory_path() / ("cg-paths-" + std::to_string(::getpid()));
    EnvGuard env;
    env.Set("XDG_DATA_HOME", (root / "data").string());
    env.Set("XDG_CACHE_HOME", (root / "cache").string());
    env.Set("XDG_CONFIG_HOME", (root / "config").string());
    env.Set("HOME", (root / "home").string());
    ::unsetenv("XDG_PICTURES_DIR");
    std::filesystem::create_directories(root / "config");
    // The folder name differs from the usual English one, so a match below proves that this file
    // was read and $HOME expanded.
    std::ofstream(root / "config" / "user-dirs.dirs") << "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // Overrides take precedence over the environment, so any left in place would hide the
    // variables set above.
    Paths::ClearOverrides();

    EXPECT_EQ(Paths::PersistentDataPath(), root / "data" / "crayon-garden");
    EXPECT_EQ(Paths::TemporaryCachePath(), root / "cache" / "crayon-garden");
    EXPECT_EQ(Paths::PicturesPath(), root / "home" / "Bilder");
    EXPECT_TRUE(std::filesystem::is_directory(root / "data" / "crayon-garden"));

    Paths::SetPersistentDataOverride(root / "custom");
    EXPECT_EQ(Paths::PersistentDataPath(), root / "custom");
    // Without a setting of its own, the cache follows the data override into a subfolder.
    EXPECT_EQ(Paths::TemporaryCachePath(), root / "custom" / "cache");
    Paths::SetCacheOverride(root / "elsewhere");
    EXPECT_EQ(Paths::TemporaryCachePath(), root / "elsewhere") << "the cache's own setting wins";
    EXPECT_EQ(Paths::PersistentDataPath(), root / "custom");
    Paths::ClearOverrides();
    std::filesystem::remove_all(root);
}

TEST(Clock, TestSeamFixesUtcAndLocalTime) {
    using namespace std::chrono;
    auto newYear = sys_days{year{2026} / January / 1} + hours{23} + minutes{30};
    Clock::SetForTest(newYear, hours{2});
    EXPECT_EQ(Clock::UtcNow(), newYear);
    std::tm local = Clock::LocalNow();
    EXPECT_EQ(local.tm_year + 1900, 2026);
    EXPECT_EQ(local.tm_mday, 2) << "23:30 UTC is already the next day at UTC+2";
    EXPECT_EQ(local.tm_hour, 1);
    Clock::AdvanceForTest(hours{24});
    EXPECT_EQ(Clock::UtcNow(), newYear + hours{24});
    Clock::ClearForTest();
    // Real time is back, and the check counts on it being later than the fixed moment in January
    // 2026.
    EXPECT_GT(Clock::UtcNow(), newYear);
}
