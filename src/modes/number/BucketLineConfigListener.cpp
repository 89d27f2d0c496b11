/*
 * While enabled, passes the paint, grey tones and number of a bucket that was switched on to
 * LineConfig::ChangeColor. The event is a static member of BucketColorChanger, so one subscription
 * hears every bucket; with no line configuration set, the change is dropped.
 */
#include "modes/number/BucketLineConfigListener.h"

#include "modes/number/BucketColorChanger.h"

#include "platform/paint/LineConfig.h"

namespace Coloring1::Modes::Number {

void BucketLineConfigListener::OnEnable() {
    BucketColorChanger::OnColorChanged.AddListener(this, &BucketLineConfigListener::OnColorChanged);
}

void BucketLineConfigListener::OnDisable() {
    BucketColorChanger::OnColorChanged.RemoveListener(this, &BucketLineConfigListener::OnColorChanged);
}

void BucketLineConfigListener::OnColorChanged(Platform::Color color, const std::vector<Platform::Color>& grays,
                                              int order) {
    if (_lineConfig) {
        _lineConfig->ChangeColor(color, grays, order);
    }
}

} // namespace Coloring1::Modes::Number
