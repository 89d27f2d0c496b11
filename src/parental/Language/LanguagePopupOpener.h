#pragma once
// LanguagePopupOpener: while enabled, its button shows the language pop-up and its close button hides it.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class SceneObject;
namespace UI {
class Button;
}
} // namespace Platform

namespace Corvelle::ParentalZone::UI {

class LanguagePopupOpener : public Platform::Component {
public:
    // Scene-set.
    Platform::Ref<Platform::SceneObject> _popup;
    Platform::Ref<Platform::UI::Button> _button;
    Platform::Ref<Platform::UI::Button> _closeButton;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Open();
    void Close();
};

} // namespace Corvelle::ParentalZone::UI
