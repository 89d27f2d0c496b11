/*
 * While enabled, relays bucket changes to the star effect through one subscription to the static
 * event that all buckets share.
 */
#include "modes/number/BucketStarListener.h"

#include "modes/number/BucketColorChanger.h"

#include "coloring/Effects/StarEffect.h"

namespace Coloring1::Modes::Number {

void BucketStarListener::OnEnable() {
    BucketColorChanger::OnColorChanged.AddListener(this, &BucketStarListener::OnColorChanged);
}

void BucketStarListener::OnDisable() {
    BucketColorChanger::OnColorChanged.RemoveListener(this, &BucketStarListener::OnColorChanged);
}

void BucketStarListener::OnColorChanged(Platform::Color color, const std::vector<Platform::Color>& grays, int order) {
    auto* stars = _starEffect.Get();
    // Missing, inactive or disabled stars are skipped and the change is not stored here, so they
    // get nothing until the next broadcast.
    if (stars && stars->IsActiveAndEnabled()) {
        stars->SetColorStar(color, grays, order);
    }
}

} // namespace Coloring1::Modes::Number
