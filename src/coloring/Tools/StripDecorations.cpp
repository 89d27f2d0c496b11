/*
 * Fits a strip's decorations to its content: one component follows the content's vertical movement
 * each frame, the other sets a size once at start.
 */
#include "coloring/Tools/StripDecorations.h"

#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Coloring1::Coloring::Tools::ScrollPanel {

void LockMovement::Start() {
    if (_content) {
        _currentContentPositionY = _content->transform().Position().y;
    }
    StartRoutine(AttachAfterFirstFrame());
}

Platform::Routine LockMovement::AttachAfterFirstFrame() {
    // The entry's position is read at the end of the frame, once the layout has had a chance to
    // place it.
    co_await Platform::EndOfFrame();
    if (_attachItemContent) {
        transform().SetPosition(_attachItemContent->Position());
    }
}

void LockMovement::Update() {
    if (!_content) {
        return;
    }
    float y = _content->transform().Position().y;
    // Only the change in height is passed on: content going from 100 to 130 lifts the decoration
    // by 30, and its x stays.
    if (y != _currentContentPositionY) {
        Platform::Vector3 position = transform().Position();
        position.y += y - _currentContentPositionY;
        transform().SetPosition(position);
        _currentContentPositionY = y;
    }
}

void BackgroundResolution::Start() {
    auto* canvas = _canvas ? _canvas : GetComponentInParent<Platform::UI::Canvas>();
    if (!_componentOfContent || !canvas) {
        return;
    }
    float height = canvas->rectTransform().rect().height;
    Platform::UI::RectTransform::Of(sceneObject())
        .SetSizeDelta({_componentOfContent->rect().width + _accuracy, height + _accuracy});
}

} // namespace Coloring1::Coloring::Tools::ScrollPanel
