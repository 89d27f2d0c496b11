#include "menu/SubMenu/IconController.h"

#include "menu/SubMenu/CategoryContainerType.h"
#include "menu/SubMenu/IconPictures.h"
#include "shell/SceneFlow/AppData.h"
#include "shell/SceneFlow/CategoryData.h"
#include "shell/SceneFlow/SceneLoader.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/paint/SavedIcon.h"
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

std::filesystem::path IconController::SavedIconOf(const Platform::Paint::PageConfig& page) {
    if (page.Name().empty()) {
        return {};
    }
    using Platform::Paint::SavedPictures;
    using Platform::Paint::SavedTextureType;
    auto path = SavedPictures::GetPath(page, SavedTextureType::Icon);
    std::error_code error;
    if (path.empty()) {
        return {};
    }
    // A picture whose icon a cut-short save did not write still has an icon to show: it is made from it.
    if (SavedPictures::Unsaved(path) || std::filesystem::is_regular_file(path, error) ||
        Platform::Paint::SavedIcon::OutOfStep(path, SavedPictures::GetPath(page, SavedTextureType::Outline))) {
        return path;
    }
    return {};
}

std::filesystem::path IconController::SavedIconPath() const {
    return Page ? SavedIconOf(*Page) : std::filesystem::path();
}

void IconController::ShowIconPicture() {
    // The page just left may still be saving: its icon on disk is the old one, or none yet.
    namespace Paint = Platform::Paint;
    if (Page && Paint::PictureSaver::StateOf(Page->UniqueId()) == Paint::SaveState::Pending) {
        if (auto* image = TargetImage(); image && !image->sprite()) {
            image->SetSprite(IconPictures::PlainIcon(*Page));
        }
        Platform::Ref<IconController> self(this);
        _saveWait = Paint::PictureSaver::OnStateChanged.Connect([self](const std::string& id, Paint::SaveState state) {
            auto* icon = self.Get();
            if (!icon || !icon->Page || id != icon->Page->UniqueId() || state == Paint::SaveState::Pending) {
                return;
            }
            icon->_saveWait.Disconnect();
            icon->ShowIconPicture();
        });
        return;
    }
    auto path = SavedIconPath();
    if (path.empty()) {
        return; // the plain icon the scene gave it
    }
    std::filesystem::path outline;
    if (dynamic_cast<const Platform::Paint::ColoringPageConfig*>(Page.get())) {
        outline = Page->IconPath();
    }
    Platform::Ref<IconController> self(this);
    auto show = [self](const std::shared_ptr<Platform::Texture2D>& texture) {
        auto* icon = self.Get();
        auto* image = icon ? icon->TargetImage() : nullptr;
        if (image) {
            image->SetSprite(Platform::Sprite::Create(texture)); // the whole picture, pivot in the middle
        }
    };
    IconPictures::LoadSaved(
        path, Platform::Paint::SavedPictures::GetPath(*Page, Platform::Paint::SavedTextureType::Outline), outline,
        [self, show, outline](std::shared_ptr<Platform::Texture2D> texture, const std::string& error) {
            auto* icon = self.Get();
            if (!texture) {
                Platform::Log::Warning("Icon '" + outline.string() + "' not shown: " + error);
            } else if (icon && !icon->_savedShown) {
                show(texture);
            }
        },
        [self, show, path](std::shared_ptr<Platform::Texture2D> texture, const std::string& error) {
            if (!texture) {
                Platform::Log::Warning("Saved icon '" + path.string() + "' not shown: " + error);
                return;
            }
            if (auto* icon = self.Get()) {
                icon->_savedShown = true;
                show(texture);
            }
        },
        // The strip opens on the chosen category: its pictures come first.
        _categoryContainer && _categoryContainer->CategoryType() == CategoryData::categoryType);
}

Platform::UI::Image* IconController::TargetImage() const {
    return _button ? dynamic_cast<Platform::UI::Image*>(_button->targetGraphic()) : GetComponent<Platform::UI::Image>();
}

} // namespace Coloring1::Menu::SubMenu
