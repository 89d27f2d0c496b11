/*
 * Counts a figure's dots down to zero. The points signal sets the number, tagged dots entering the
 * trigger lower it, and Complete closes the round. Counting needs an enabled trigger, so whoever
 * shows the next figure must switch it on again.
 */
#include "modes/glow/DotsRemover.h"

#include "modes/glow/GlowFigurePrefab.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Coloring1::PaintingZone::Glowing {

using DotPointsCreated = SignalEvents::DotPointsCreatedSignal;

void DotsRemover::OnEnable() {
    ::Messaging::Signals::Get<DotPointsCreated>().AddListener(this, &DotsRemover::GetPoints);
}

void DotsRemover::OnDisable() {
    ::Messaging::Signals::Get<DotPointsCreated>().RemoveListener(this, &DotsRemover::GetPoints);
}

void DotsRemover::GetPoints(int quantity) {
    _quantity = quantity;
    _quantityCache = quantity;
    if (quantity <= 0 && _collider && _collider->enabled()) {
        // Nothing to trace would leave the figure waiting for ever.
        Platform::Log::Warning("A glow figure has no dots; it counts as traced", this);
        Complete();
    }
}

void DotsRemover::OnTriggerEnter2D(Platform::Collider2D& other) {
    auto& dot = other.sceneObject();
    // A hidden dot may still be reported, and counting it again would finish the figure too early.
    if (dot.Tag() != DOT_TAG || !_collider || !_collider->enabled() || !dot.ActiveSelf()) {
        return;
    }
    dot.SetActive(false);
    --_quantity;
    if (_quantity > 0) {
        return;
    }
    Complete();
}

void DotsRemover::Complete() {
    // Off before the event: a listener may arm the trigger again, and that must not be undone
    // afterwards.
    _collider->SetEnabled(false);
    OnDrawed.Invoke();
    auto position = transform().Position();
    ::Messaging::Signals::Get<Utils::Particles::ParticleShowSignal>().Dispatch({position.x, position.y});
}

} // namespace Coloring1::PaintingZone::Glowing
