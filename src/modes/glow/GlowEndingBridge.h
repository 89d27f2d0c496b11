#pragma once
// GlowEndingBridge: when the last figure is traced, the page ends as every finished page does (skills,
// celebration, back to the pictures): GameEndSignal becomes one GameAutomaticEndingSignal.

#include "platform/core/Component.h"

namespace Coloring1::PaintingZone::Glowing {

class GlowEndingBridge : public Platform::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameEnd();

    bool _ended = false;
};

} // namespace Coloring1::PaintingZone::Glowing
