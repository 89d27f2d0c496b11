/*
 * Keeps a button dimmed and unpressable until the page may be ended, then turns its click into
 * GameAutomaticEndingSignal. The first stroke start wakes the button, or Awake does when
 * _activeAtStart is set.
 */
#include "coloring/FinishPageButton.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/SceneObject.h"
#include "platform/paint/CanvasInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace Coloring1::Paintingzone {

using Coloring1::PaintingZone::SignalEvents::GameAutomaticEndingSignal;

void FinishPageButton::Awake() {
    _button = GetComponent<Platform::UI::Button>();
    // The button must be fetched first, since SetActive does nothing without one.
    SetActive(_activeAtStart);
}

void FinishPageButton::OnEnable() {
    if (_button) {
        _button->onClick.AddListener(this, &FinishPageButton::Finish);
    }
    _listened = _canvasInput;
    if (auto* input = _listened.Get()) {
        input->OnDrawStart.AddListener(this, &FinishPageButton::OnDrawStart);
    }
}

void FinishPageButton::OnDisable() {
    if (_button) {
        _button->onClick.RemoveListener(this, &FinishPageButton::Finish);
    }
    if (auto* input = _listened.Get()) {
        input->OnDrawStart.RemoveListener(this, &FinishPageButton::OnDrawStart);
    }
    _listened = nullptr;
}

// Runs at every stroke start; after the first one it only sets the same state again.
void FinishPageButton::OnDrawStart(Platform::Vector2) {
    SetActive(true);
}

void FinishPageButton::SetActive(bool active) {
    if (!_button) {
        return;
    }
    _button->SetInteractable(active);
    if (auto* graphic = GetComponent<Platform::UI::Graphic>()) {
        Platform::Color color = graphic->color();
        color.a = active ? 1.0f : 0.45f;
        graphic->SetColor(color);
    }
}

void FinishPageButton::Finish() {
    if (_finished) {
        return; // one ending per visit
    }
    // Set before the dispatch, so a listener that calls Finish again during the signal returns at
    // once. Nothing here resets it.
    _finished = true;
    ::Messaging::Signals::Get<GameAutomaticEndingSignal>().Dispatch();
}

} // namespace Coloring1::Paintingzone
