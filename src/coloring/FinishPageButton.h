#pragma once
// FinishPageButton: free coloring has no rule that ends a page, so the child ends it with the big "done"
// button: it wakes up after the first stroke (or at once on a page colored before) and ends the page as
// any finished page ends.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform::Paint {
class CanvasInput;
}
namespace Platform::UI {
class Button;
}

namespace Coloring1::Paintingzone {

class FinishPageButton : public Platform::Component {
public:
    Platform::Paint::CanvasInput* _canvasInput = nullptr; // scene-set
    bool _activeAtStart = false;                          // scene-set: the page has a saved picture

    void Finish();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDrawStart(Platform::Vector2 position);
    void SetActive(bool active);

    Platform::UI::Button* _button = nullptr;
    Platform::Ref<Platform::Paint::CanvasInput> _listened;
    bool _finished = false;
};

} // namespace Coloring1::Paintingzone
