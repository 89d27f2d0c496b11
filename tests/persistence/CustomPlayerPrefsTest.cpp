/*
 * Checks the flags that two CustomPlayerPrefs classes keep as integers in PlayerPrefs: what an
 * absent key gives, which number counts as true, and how a full store is reported. The steps share
 * one store, so their order matters.
 */
#include "persistence/CustomPlayerPrefs.h"
#include "platform/core/Log.h"
#include "platform/device/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(CustomPlayerPrefsTest, FlagsAreOneOrZeroAndAFullStoreIsAFalseResult) {
    using Corvelle::Utils::State::CustomPlayerPrefs;
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("ChildDataSendStatus", true));
    EXPECT_FALSE(CustomPlayerPrefs::GetBool("ChildDataSendStatus", false));
    EXPECT_TRUE(CustomPlayerPrefs::SetBool("ChildDataSendStatus", true));
    EXPECT_EQ(PlayerPrefs::GetInt("ChildDataSendStatus"), 1);
    EXPECT_TRUE(Coloring1::Tools::CustomPlayerPrefs::GetBool("ChildDataSendStatus"));
    EXPECT_FALSE(Coloring1::Tools::CustomPlayerPrefs::GetBool("Unknown"));
    PlayerPrefs::SetInt("Two", 2);
    EXPECT_FALSE(CustomPlayerPrefs::GetBool("Two", true)) << "only 1 is true";

    // Leaves at most 100 bytes free. The 200-character value throws when set directly, while
    // SetBool, whose key alone is too long, turns the same condition into false.
    PlayerPrefs::SetString("big", std::string(PlayerPrefs::MAX_BYTES - 100, 'x'));
    EXPECT_THROW(PlayerPrefs::SetString("more", std::string(200, 'y')), PlayerPrefsError);
    LogCapture log;
    EXPECT_FALSE(Coloring1::Tools::CustomPlayerPrefs::SetBool(std::string(200, 'k'), true));
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string(200, 'k')));
    EXPECT_EQ(log.Count("Flag kkk"), 1) << "a flag that is not stored says so in the log";
}

} // namespace
} // namespace Platform
