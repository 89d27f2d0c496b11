/*
 * Drives one bucket's toggle, hint and exit. Switching it on broadcasts its paint, grey tones and
 * number through the static OnColorChanged, while a wrong tap reported by the canvas input makes
 * it pulse if it owns that grey. Scale and x position have a tween each, so a pulse and a slide
 * can overlap, and starting either one first kills its own predecessor. The layout's ignore flag
 * follows the slide: set when it begins, cleared by ShowBrush or HideBrushAtOnce.
 */
#include "modes/number/BucketColorChanger.h"

#include "modes/number/GrayTone.h"
#include "modes/number/NumberCanvasInput.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Toggle.h"

namespace Coloring1::Modes::Number {

using Platform::Tween;
using Platform::Vector3;

void BucketColorChanger::Awake() {
    _toggle = GetComponent<Platform::UI::Toggle>();
    _layoutElement = GetComponent<Platform::UI::LayoutElement>();
    // Added when the scene object has none, so the slide can always take the bucket out of the
    // layout.
    if (!_layoutElement) {
        _layoutElement = sceneObject().AddComponent<Platform::UI::LayoutElement>();
    }
}

void BucketColorChanger::OnEnable() {
    if (_toggle) {
        _toggle->onValueChanged.AddListener(this, &BucketColorChanger::ChangeLineConfigPropertyOnClickBrush);
    }
    if (_canvasInput) {
        _canvasInput->OnGrayColorFalseClicked.AddListener(this, &BucketColorChanger::CheckThisBrush);
    }
}

void BucketColorChanger::OnDisable() {
    if (_toggle) {
        _toggle->onValueChanged.RemoveListener(this, &BucketColorChanger::ChangeLineConfigPropertyOnClickBrush);
    }
    if (_canvasInput) {
        _canvasInput->OnGrayColorFalseClicked.RemoveListener(this, &BucketColorChanger::CheckThisBrush);
    }
}

void BucketColorChanger::ChangeLineConfigPropertyOnClickBrush(bool isOn) {
    if (isOn) {
        OnColorChanged.Invoke(_color, _grayColors, _order);
    }
}

void BucketColorChanger::CheckThisBrush(Platform::Color color) {
    for (const Platform::Color& gray : _grayColors) {
        // A grey that matches twice only restarts the pulse, because ScaleThisBrush kills the
        // running tween first.
        if (SameGray(gray, color)) {
            ScaleThisBrush();
        }
    }
}

void BucketColorChanger::ScaleThisBrush() {
    _scaleTweener.Kill();
    auto& object = sceneObject();
    auto get = [&object] { return object.transform().LocalScale(); };
    auto set = [&object](Vector3 scale) { object.transform().SetLocalScale(scale); };
    // Grows from the current scale to _scaledVector, and completion starts the way back to 1, so a
    // full pulse lasts 0.5 + 0.5 = 1 second.
    _scaleTweener = Tween::To<Vector3>(object, get, set, _scaledVector, PULSE_SECONDS).OnComplete([this, get, set] {
        _scaleTweener = Tween::To<Vector3>(sceneObject(), get, set, Vector3{1, 1, 1}, PULSE_SECONDS);
    });
}

void BucketColorChanger::MoveAndDeleteThisBrush() {
    // Switching off broadcasts no color, since ChangeLineConfigPropertyOnClickBrush ignores false.
    if (_toggle) {
        _toggle->SetIsOn(false);
    }
    _moveTweener.Kill();
    // Out of the column's layout while it slides, so the layout does not pull it back.
    if (_layoutElement) {
        _layoutElement->SetIgnoreLayout(true);
    }
    auto& object = sceneObject();
    // The target is relative to where the bucket stands now: from x = 40 it slides to 240.
    float end = object.transform().LocalPosition().x + SLIDE_DISTANCE;
    _moveTweener = Tween::To<float>(
                       object, [&object] { return object.transform().LocalPosition().x; },
                       [&object](float x) {
                           Vector3 position = object.transform().LocalPosition();
                           position.x = x;
                           object.transform().SetLocalPosition(position);
                       },
                       end, SLIDE_SECONDS)
                       .OnComplete([this] { HideBrushAtOnce(); });
}

void BucketColorChanger::ShowBrush() {
    // The slide must stop before the bucket returns, or its completion would hide the bucket
    // again. The x position is left to the layout.
    _moveTweener.Kill();
    if (_layoutElement) {
        _layoutElement->SetIgnoreLayout(false);
    }
    sceneObject().SetActive(true);
}

void BucketColorChanger::HideBrushAtOnce() {
    _moveTweener.Kill();
    _scaleTweener.Kill();
    // A killed pulse can leave the bucket partly grown, so the scale is reset for its next
    // showing.
    sceneObject().transform().SetLocalScale({1, 1, 1});
    // Back in the layout's care, so the column closes up now and places it again when it returns.
    if (_layoutElement) {
        _layoutElement->SetIgnoreLayout(false);
    }
    sceneObject().SetActive(false);
}

void BucketColorChanger::KillTheAnimations() {
    _moveTweener.Kill();
}

} // namespace Coloring1::Modes::Number
