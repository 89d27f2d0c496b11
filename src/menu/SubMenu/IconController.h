#pragma once
// IconController: one picture icon of the sub-menu. It shows the child's saved picture of its page when
// there is one (the plain icon until it is decoded), and a tap opens the page in its coloring scene.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/paint/PageConfig.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Platform {
class Texture2D;
}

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

    void OnButtonClick();
    // The saved icon's file when there is one to show: the page has a name and the file exists.
    static std::filesystem::path SavedIconOf(const Platform::Paint::PageConfig& page);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The saved icon's file when there is one to show: the page has a name and the file exists.
    std::filesystem::path SavedIconPath() const;
    // Starts decoding the saved icon, if there is one, with the outline over it (coloring pages).
    void ShowIconPicture();

    Platform::UI::Button* _button = nullptr;

private:
    Platform::UI::Image* TargetImage() const;
    bool _savedShown = false;
    // Held while the page's save is still being written: its files are read once it has finished.
    Platform::ScopedConnection _saveWait;
};

} // namespace Coloring1::Menu::SubMenu
