#pragma once
// MultiTouch: when created, switches multi-touch off for the whole application, so only one finger counts.

#include "platform/core/Component.h"

namespace Coloring1::Common {

class MultiTouch : public Platform::Component {
protected:
    void Awake() override;
};

} // namespace Coloring1::Common
