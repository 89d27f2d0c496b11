#pragma once
// PropertyClickHandler: a tap on a strip entry snaps the strip to it and takes it.

#include "platform/core/Component.h"

namespace Platform::UI {
class Button;
}

namespace Coloring1::Coloring::Tools::ScrollPanel {

class CustomScrollRect;
class PropertyContainer;

class PropertyClickHandler : public Platform::Component {
public:
    CustomScrollRect* _scroll = nullptr; // scene-set

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    PropertyContainer* _propertyContainer = nullptr;
    Platform::UI::Button* _button = nullptr;
};

} // namespace Coloring1::Coloring::Tools::ScrollPanel
