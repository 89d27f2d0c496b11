#include "menu/SubMenu/IconController.h"

#include "menu/SubMenu/CategoryContainerType.h"
#include "menu/SubMenu/IconPictures.h"
#include "shell/SceneFlow/AppData.h"
#include "shell/SceneFlow/CategoryData.h"
#include "shell/SceneFlow/SceneLoader.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/paint/SavedPictures.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Coloring1::Menu::SubMenu {

using Platform::Log;

void IconController::Awake() {
    _button = GetComponent<Platform::UI::Button>();
}

void IconController::OnEnable() {
    if (_button) {
        _button->onClick.AddListener(this, &IconController::OnButtonClick);
    }
}

void IconController::OnDisable() {
    if (_button) {
        _button->onClick.RemoveListener(this, &IconController::OnButtonClick);
    }
}

void IconController::Start() {
    ShowIconPicture();
}

void IconController::OnButtonClick() {
    // Two fingers can tap two icons in one frame: the second would change the page of the scene the first
    // one is already opening.
    if (Common::SceneLoader::IsLoading()) {
        return;
    }
    if (!Page) {
        Log::Warning("Icon '" + sceneObject().Name() + "' has no page");
        return;
    }
    Common::AppData::SelectedPageConfig = Page;
    Platform::AnalyticsClient::Instance().LogEvent(Page->Name() + " image");
    if (_categoryContainer) {
        CategoryData::categoryType = _categoryContainer->CategoryType();
    }
    Common::SceneLoader::LoadSceneByName(_sceneName);
}

std::filesystem::path IconController::SavedIconPath() const {
    if (!Page || Page->Name().empty()) {
        return {};
    }
    auto path = Platform::Paint::SavedPictures::GetPath(*Page, Platform::Paint::SavedTextureType::Icon);
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error) ? path : std::filesystem::path();
}

void IconController::ShowIconPicture() {
    if (auto path = SavedIconPath(); !path.empty()) {
        ShowSaved(path);
    }
    if (Page && dynamic_cast<const Platform::Paint::ColoringPageConfig*>(Page.get())) {
        ShowOutline();
    }
}

Platform::UI::Image* IconController::TargetImage() const {
    return _button ? dynamic_cast<Platform::UI::Image*>(_button->targetGraphic()) : GetComponent<Platform::UI::Image>();
}

void IconController::ShowSaved(const std::filesystem::path& path) {
    Platform::Ref<IconController> self(this);
    IconPictures::LoadSaved(path, [self, path](std::shared_ptr<Platform::Texture2D> texture, const std::string& error) {
        if (!texture) {
            Log::Warning("Saved icon '" + path.string() + "' not shown: " + error);
            return;
        }
        auto* icon = self.Get();
        auto* image = icon ? icon->TargetImage() : nullptr;
        if (image) {
            image->SetSprite(Platform::Sprite::Create(texture)); // the whole picture, pivot in the middle
        }
    });
}

void IconController::ShowOutline() {
    if (sceneObject().ChildCount() == 0 || Page->IconPath().empty()) {
        return;
    }
    Platform::Ref<IconController> self(this);
    auto iconPath = Page->IconPath();
    IconPictures::LoadOutline(iconPath,
                              [self, iconPath](std::shared_ptr<Platform::Texture2D> texture, const std::string& error) {
                                  if (!texture) {
                                      Log::Warning("Outline of icon '" + iconPath.string() + "' not shown: " + error);
                                      return;
                                  }
                                  auto* icon = self.Get();
                                  if (!icon) {
                                      return;
                                  }
                                  auto* child = icon->sceneObject().GetChild(0);
                                  auto* image = child ? child->GetComponent<Platform::UI::Image>() : nullptr;
                                  if (image) {
                                      image->SetSprite(Platform::Sprite::Create(texture));
                                      child->SetActive(true);
                                  }
                              });
}

} // namespace Coloring1::Menu::SubMenu
