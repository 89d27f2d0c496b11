/*
 * Runs a three-frame session and judges it by its exit code and by the picture it leaves: the size
 * must match the options and a pixel near the top must be opaque and strongly blue.
 */
#include "app/HeadlessSession.h"

#include "platform/render/ImageCodec.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(HeadlessSession, RunsTheSplashAndWritesTheLastFrame) {
    auto path = std::filesystem::temp_directory_path() / "cg-headless-shot.png";
    // A picture left by an earlier run would otherwise let the test pass without a new one.
    std::filesystem::remove(path);
    App::Options options;
    options.headless = true;
    options.width = 320;
    options.height = 240;
    options.frames = 3;
    options.screenshot = path;
    ASSERT_EQ(App::RunHeadlessSession(options), 0);
    auto decoded = Platform::ImageCodec::DecodeFile(path);
    ASSERT_FALSE(decoded.IsError()) << decoded.GetError().Message();
    EXPECT_EQ(decoded.Value().width(), 320);
    EXPECT_EQ(decoded.Value().height(), 240);
    // The sky of the splash at the top, not the black of an empty frame.
    auto sky = decoded.Value().GetPixel(300, 5);
    EXPECT_GT(sky.b, 200);
    EXPECT_EQ(sky.a, 255);
    std::filesystem::remove(path);
}
