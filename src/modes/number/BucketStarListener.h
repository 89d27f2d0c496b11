#pragma once
// BucketStarListener: a bucket switched on gives the stroke stars its paint (their pattern stays). The stars
// belong to every coloring scene and know nothing of buckets, so color by number wires them here.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace Coloring1::Paintingzone {
class StarEffect;
}

namespace Coloring1::Modes::Number {

class BucketStarListener : public Platform::Component {
public:
    Platform::Ref<Paintingzone::StarEffect> _starEffect; // scene-set

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnColorChanged(Platform::Color color, const std::vector<Platform::Color>& grays, int order);
};

} // namespace Coloring1::Modes::Number
