/*
 * Runs one scene load end to end with background decoding on: a PNG is written to a temporary
 * asset folder, a scene builder loads it as a sprite, and frames are stepped until the load
 * reports done. The sprite exists at once with its final size, while the scene may count as loaded
 * only when no resource is pending. The assets override and the loaders must be in place before
 * the load starts.
 */
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

using namespace Platform;

TEST(BackgroundDecoding, SceneWaitsForItsPicturesWhichArriveWhole) {
    auto assets = Paths::PersistentDataPath() / "decode-assets";
    std::filesystem::create_directories(assets / "art");
    Image picture(64, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            picture.SetPixel(x, y, {200, 40, 40, 255});
        }
    }
    auto encoded = ImageCodec::EncodePng(picture);
    ASSERT_FALSE(encoded.IsError());
    std::ofstream(assets / "art" / "red.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(encoded.Value().data()),
               static_cast<std::streamsize>(encoded.Value().size()));
    Paths::SetAssetsOverride(assets);
    RenderResources::RegisterLoaders();
    RenderResources::SetBackgroundDecoding(true);

    std::shared_ptr<Sprite> seen;
    SceneManager::SetBuildList({"Scenes/Red.scene"});
    SceneManager::RegisterScene("Scenes/Red.scene", [&](Scene&) {
        seen = Resources::Load<Sprite>("art/red");
        SceneObject::Create("Holder");
    });
    auto load = SceneManager::LoadSceneAsync("Red");
    Engine::StepFrames(1);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->texture()->width(), 64) << "the size is known before the pixels";
    // At most 200 rounds of 2 ms each, so a decode that never finishes fails the check below
    // instead of hanging the test.
    for (int i = 0; i < 200 && !load->IsDone(); ++i) {
        // Both at once would mean a scene shown with pictures still missing.
        EXPECT_FALSE(SceneManager::IsSceneLoaded("Red") && Resources::PendingCount() > 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Engine::StepFrames(1);
    }
    EXPECT_TRUE(load->IsDone());
    auto* texture = dynamic_cast<Texture2D*>(seen->texture().get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetPixel(10, 10).r, 200);
    // The setting is global, so it is switched back for tests that run later in the same process.
    RenderResources::SetBackgroundDecoding(false);
}
