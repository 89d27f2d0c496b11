#pragma once
// BucketLineConfigListener: a bucket switched on becomes the line configuration's paint, grey tones and number.

#include "platform/core/Color.h"
#include "platform/core/Component.h"

#include <vector>

namespace Platform::Paint {
class LineConfig;
}

namespace Coloring1::Modes::Number {

class BucketLineConfigListener : public Platform::Component {
public:
    Platform::Paint::LineConfig* _lineConfig = nullptr; // scene-set

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnColorChanged(Platform::Color color, const std::vector<Platform::Color>& grays, int order);
};

} // namespace Coloring1::Modes::Number
