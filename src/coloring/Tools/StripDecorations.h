#pragma once
// Pieces around a strip: LockMovement keeps a decoration on the entry it sits on while the strip moves;
// BackgroundResolution sizes the strip's backing to its content's width and the canvas's height.

#include "platform/core/Component.h"

namespace Platform::UI {
class Canvas;
class RectTransform;
} // namespace Platform::UI

namespace Coloring1::Coloring::Tools::ScrollPanel {

class LockMovement : public Platform::Component {
public:
    // Scene-set.
    Platform::UI::RectTransform* _content = nullptr;
    Platform::Transform* _attachItemContent = nullptr;
    bool _isUpLock = false;

protected:
    void Start() override;
    void Update() override;

private:
    Platform::Routine AttachAfterFirstFrame();
    float _currentContentPositionY = 0;
};

class BackgroundResolution : public Platform::Component {
public:
    // Scene-set.
    Platform::UI::RectTransform* _componentOfContent = nullptr;
    Platform::UI::Canvas* _canvas = nullptr;
    float _accuracy = 10;

protected:
    void Start() override;
};

} // namespace Coloring1::Coloring::Tools::ScrollPanel
