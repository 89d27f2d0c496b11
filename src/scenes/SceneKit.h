#pragma once
// Small pieces every scene builder uses: the main camera, pictures from assets/art, a backdrop that covers
// the screen at any aspect ratio.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/input/BackKeyHandler.h"
#include "platform/render/ScreenSizeFollower.h"

#include <string>

namespace Platform {
class Camera;
class SceneObject;
class SpriteRenderer;
namespace UI {
class Button;
}
} // namespace Platform

namespace Scenes {

// Half the view's height in world units: 100 pixels per unit on a 1080-pixel screen, as the art is drawn.
constexpr float MENU_ORTHOGRAPHIC_SIZE = 5.4f;

Platform::Camera* AddMainCamera(Platform::Color background);

// A picture of assets/art/<art>.png at `position`; nullptr (and a log line) when it is missing.
Platform::SpriteRenderer* AddPicture(const std::string& name, const std::string& art, Platform::Vector3 position,
                                     int order, Platform::SceneObject* parent = nullptr);

// A 150-unit button of assets/art/<art>.png in the top-left corner of a UI canvas, 40 units in.
Platform::UI::Button* AddTopLeftButton(Platform::SceneObject& canvas, const std::string& name, const std::string& art);

// Scales its sprite so that it covers the main camera's whole view, again whenever the screen changes size.
class CoverScreen : public Platform::ScreenSizeFollower {
public:
    void Refresh() override;
};

// The back key (Escape on the desktop) on this screen ends the app, unless a dialog above holds the key;
// pending saves are flushed on the way out.
class QuitOnBack : public Platform::BackKeyHandler {
protected:
    void OnBack() override;
};

} // namespace Scenes
