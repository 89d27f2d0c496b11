#pragma once
// BrushTool: one tool toggle. Switched on, it hands its brush and line scale to the line configuration,
// brings its strip to the front and gives back the strip entry it last took; every entry its own strip
// reports becomes its own and tints its swatch (also a snap that ends after the child picked another tool).

#include "shell/Types/BrushPanelType.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tween/Tween.h"

#include <memory>

namespace Platform::Paint {
class Brush;
}
namespace Platform::UI {
class Image;
class Toggle;
} // namespace Platform::UI
namespace Coloring1::Coloring::Tools::ScrollPanel {
class PropertyContainer;
}

namespace Coloring1::Coloring::Tools::Brush {

using ScrollPanel::PropertyContainer;

class BrushTool : public Platform::Component {
public:
    static constexpr float SWATCH_TWEEN_SECONDS = 0.5f;

    // Scene-set.
    float _size = 1; // 0.1 .. 2
    std::shared_ptr<Platform::Paint::Brush> _brush;
    BrushPanelType _brushPanelType = BrushPanelType::Pencil;
    Platform::UI::Image* _selectedImage = nullptr;
    PropertyContainer* _previousProperty = nullptr; // the first entry; then the last one taken

    static inline Platform::Event<std::shared_ptr<Platform::Paint::Brush>, float> OnBrushSelected;
    static inline Platform::Event<PropertyContainer*> OnPropertyChanged;

    void SetBrushProperties(bool isOn);
    void SetProperty(PropertyContainer* property);
    void ChangeLineConfigPropertyOnClickBrush(bool isOn);

    Platform::UI::Toggle* toggle() const { return _toggle; }
    PropertyContainer* previousProperty() const { return _previousProperty; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Tween _colorTweener;
    Platform::UI::Toggle* _toggle = nullptr;
};

} // namespace Coloring1::Coloring::Tools::Brush
