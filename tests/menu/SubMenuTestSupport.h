#pragma once
// A sub-menu scene for tests: a fresh persistent folder (so saved icons are the test's own), the scene
// opened on a category, and ways to find its blocks and icons.

#include "app/BuildList.h"
#include "menu/SubMenu/CategoryContainerType.h"
#include "menu/SubMenu/IconController.h"
#include "notify/LoggerFactory.h"
#include "shell/SceneFlow/AppData.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumName.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/paint/PageConfig.h"
#include "platform/paint/SavedPictures.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace SubMenuTesting {

using namespace Platform;
using Coloring1::Menu::CategoryType;

// A saved icon as the painting kit writes it: the page's picture, 330 px square, JPEG.
inline void SaveIcon(const std::string& pageId, Color32 color) {
    Image icon(Paint::ICON_SIZE, Paint::ICON_SIZE, TextureFormat::RGB24);
    icon.Fill(color);
    auto encoded = ImageCodec::EncodeJpeg(icon, 95);
    ASSERT_FALSE(encoded.IsError());
    const auto& bytes = encoded.Value();
    auto path = Paint::SavedPictures::GetPath(pageId, Paint::SavedTextureType::Icon);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void OpenSubMenu(CategoryType category) {
    Coloring1::Menu::CategoryData::categoryType = category;
    AudioMixer::Init(AudioMode::Silent);
    App::RegisterScenes();
    SceneManager::LoadScene("SubMenu");
}

inline SceneObject* FindIn(SceneObject& object, const std::string& name) {
    if (object.Name() == name) {
        return &object;
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (auto* found = FindIn(*object.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

// An object of the loaded scenes by name, active or not.
inline SceneObject* Find(const std::string& name) {
    for (auto* scene : SceneManager::LoadedScenesAndPersistent()) {
        for (auto* root : scene->RootObjects()) {
            if (auto* found = FindIn(*root, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

inline Coloring1::Menu::SubMenu::IconController* Icon(const std::string& pageId) {
    auto* object = Find("Icon " + pageId);
    return object ? object->GetComponent<Coloring1::Menu::SubMenu::IconController>() : nullptr;
}

inline UI::Image* IconImage(const std::string& pageId) {
    auto* object = Find("Icon " + pageId);
    return object ? object->GetComponent<UI::Image>() : nullptr;
}

// Once the opening glide is over, stands the strip with the block of `category` at the left of the view.
inline void StandAt(Testing::Robot& robot, CategoryType category) {
    robot.StepSeconds(1.5);
    auto* block = Find("Block " + std::string(EnumName(category)));
    auto* content = Find("Content");
    auto* strip = Find("Strip");
    ASSERT_TRUE(block && content && strip);
    auto& rect = UI::RectTransform::Of(*block);
    float left = rect.anchoredPosition().x - rect.sizeDelta().x / 2;
    UI::RectTransform::Of(*content).SetAnchoredPositionX(-UI::RectTransform::Of(*strip).rect().width / 2 - left);
    robot.StepFrames(2);
}

// The middle pixel of what an icon's image shows.
inline Color32 SpriteMiddle(const UI::Image& image) {
    auto& pixels = image.sprite()->texture()->DrawPixels();
    return pixels.GetPixel(pixels.width() / 2, pixels.height() / 2);
}

} // namespace SubMenuTesting
