/*
 * Loads an icon's pictures, drops them again, and opens its page on a tap. ShowPictures marks the
 * icon as holding and RequestPictures builds one request for IconPictures, whose callbacks put the
 * sprites on the target image, possibly several frames later. GiveUpPictures undoes this by
 * cancelling the request, dropping the wait for a save and putting the shared icon back. The
 * callbacks reach the icon through a Ref and check it, since it may be gone by then.
 */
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
    if (!_picturesFollowView) {
        ShowPictures(true);
    }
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
    // Page and category are stored before the scene load is asked for. ScrollTweener reads the
    // category back in its Awake to open the strip on it.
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
    // With an error code the file check returns false on failure instead of throwing, so an
    // unreadable path counts as no file.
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

void IconController::ShowPictures(bool inView) {
    if (_holding) {
        return;
    }
    // Stays true even when there turns out to be nothing to load; otherwise IconWindow, which asks
    // again for icons not holding, would repeat the request every frame.
    _holding = true;
    RequestPictures(inView, true);
}

void IconController::GiveUpPictures() {
    if (!_holding) {
        return;
    }
    _holding = false;
    if (_cancel) {
        // The request shares this flag, so a picture still queued is dropped instead of landing on
        // the icon after the shared one is back.
        _cancel->store(true);
        _cancel.reset();
    }
    _saveWait.Disconnect();
    // Cleared so that the plain icon can show again on the next load.
    _savedShown = false;
    ForgetPictures();
    if (auto* image = TargetImage()) {
        image->SetSprite(_sharedIcon);
    }
}

void IconController::ShowPlain(const std::shared_ptr<Platform::Texture2D>& texture, bool) {
    if (auto* image = TargetImage()) {
        image->SetSprite(Platform::Sprite::Create(texture)); // the whole picture, pivot in the middle
    }
}

void IconController::RequestPictures(bool first, bool withPlain) {
    namespace Paint = Platform::Paint;
    IconPictures::Request request;
    if (withPlain && !_sharedIcon && Page) {
        request.plainPath = Page->IconPath();
    }
    // While a save is pending, this request carries no saved path and brings at most the plain
    // icon; the listener asks for the saved picture in a second request.
    if (Page && ShowsSaved() && Paint::PictureSaver::StateOf(Page->UniqueId()) == Paint::SaveState::Pending) {
        // The page just left is still saving: its icon on disk is the old one, or none yet.
        Platform::Ref<IconController> self(this);
        _saveWait = Paint::PictureSaver::OnStateChanged.Connect([self](const std::string& id, Paint::SaveState state) {
            auto* icon = self.Get();
            if (!icon || !icon->Page || id != icon->Page->UniqueId() || state == Paint::SaveState::Pending) {
                return;
            }
            // Disconnected before the new request, because that one may store a fresh connection
            // in the same member.
            icon->_saveWait.Disconnect();
            if (icon->_holding) {
                icon->RequestPictures(true, false);
            }
        });
    } else if (Page && ShowsSaved()) {
        request.savedPath = SavedIconPath();
    }
    if (!request.savedPath.empty()) {
        request.picturePath = Paint::SavedPictures::GetPath(*Page, Paint::SavedTextureType::Outline);
        request.outline = dynamic_cast<const Paint::ColoringPageConfig*>(Page.get()) != nullptr;
        // The plain path is still empty for an icon with a shared picture or for the request after
        // a save, yet the outline has to be decoded from it.
        if (request.outline && request.plainPath.empty() && Page) {
            request.plainPath = Page->IconPath(); // for its lines only
        }
    }
    if (request.plainPath.empty() && request.savedPath.empty()) {
        return; // the shared icon the scene gave it
    }
    const bool colored = !request.savedPath.empty();
    Platform::Ref<IconController> self(this);
    // Left unset in the request after a save, so the plain icon is then decoded for its outline
    // without being shown.
    if (withPlain) {
        request.plain = [self, path = request.plainPath, colored](std::shared_ptr<Platform::Texture2D> texture,
                                                                  const std::string& error) {
            auto* icon = self.Get();
            if (!texture) {
                Log::Warning("Icon '" + path.string() + "' not shown: " + error);
            } else if (icon && !icon->_savedShown) {
                icon->ShowPlain(texture, colored);
            }
        };
    }
    if (colored) {
        request.saved = [self, path = request.savedPath](std::shared_ptr<Platform::Texture2D> texture,
                                                         const std::string& error) {
            if (!texture) {
                Log::Warning("Saved icon '" + path.string() + "' not shown: " + error);
                return;
            }
            auto* icon = self.Get();
            auto* image = icon ? icon->TargetImage() : nullptr;
            if (image) {
                // Keeps out a plain icon that arrives later: the request made after a save goes to
                // the front of the queue and can overtake the first one.
                icon->_savedShown = true;
                image->SetSprite(Platform::Sprite::Create(texture));
            }
        };
    }
    // The request is moved away here, so the callbacks above took their own copies of the paths.
    // Without background decoding they have already run when Load returns.
    _cancel = IconPictures::Load(std::move(request), first);
}

Platform::UI::Image* IconController::TargetImage() const {
    // Null when the button's graphic is not an Image, so callers check the result.
    return _button ? dynamic_cast<Platform::UI::Image*>(_button->targetGraphic()) : GetComponent<Platform::UI::Image>();
}

} // namespace Coloring1::Menu::SubMenu
