#pragma once
// IconController: one picture icon of the sub-menu. It shows the child's saved picture of its page when
// there is one (the plain icon until it is decoded), and a tap opens the page in its coloring scene. An
// icon far from the view can give its pictures up and load them again as it comes near (IconWindow).

#include "menu/SubMenu/IconPictures.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/paint/PageConfig.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Platform {
class Sprite;
class Texture2D;
} // namespace Platform

namespace Platform::UI {
class Button;
class Image;
} // namespace Platform::UI

namespace Coloring1::Menu::SubMenu {

class CategoryContainerType;

class IconController : public Platform::Component {
public:
    std::shared_ptr<Platform::Paint::PageConfig> Page;
    std::string _sceneName;
    CategoryContainerType* _categoryContainer = nullptr;
    // A picture shared by many icons (a blank page's), shown instead of the page's plain icon and kept
    // while the icon is far from the view.
    std::shared_ptr<Platform::Sprite> _sharedIcon;
    // Set when an IconWindow decides when the pictures load; otherwise they load at Start.
    bool _picturesFollowView = false;

    void OnButtonClick();
    // The saved icon's file when there is one to show: the page has a name and the file exists.
    static std::filesystem::path SavedIconOf(const Platform::Paint::PageConfig& page);

    // Loads the icon's pictures unless it holds them; `inView` puts them before those waiting.
    void ShowPictures(bool inView);
    // Drops its textures (and any decode still waiting); the cell keeps only the shared icon.
    void GiveUpPictures();
    bool HoldsPictures() const { return _holding; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The saved icon's file when there is one to show: the page has a name and the file exists.
    std::filesystem::path SavedIconPath() const;
    // Whether a saved picture replaces the plain icon (a glow page keeps its own).
    virtual bool ShowsSaved() const { return true; }
    // The page's plain icon has been decoded; `colored` when a saved picture will follow.
    virtual void ShowPlain(const std::shared_ptr<Platform::Texture2D>& texture, bool colored);
    // The pictures were given up: let go of what the kind keeps of them.
    virtual void ForgetPictures() {}

    Platform::UI::Image* TargetImage() const;
    Platform::UI::Button* _button = nullptr;

private:
    // One decode of the plain icon (`withPlain`) and the saved picture; a save still being written is
    // waited for.
    void RequestPictures(bool first, bool withPlain);

    bool _holding = false;
    bool _savedShown = false;
    IconPictures::Cancel _cancel;
    // Held while the page's save is still being written: its files are read once it has finished.
    Platform::ScopedConnection _saveWait;
};

} // namespace Coloring1::Menu::SubMenu
