#pragma once
// The application's signals. Each class adds nothing to its base; the type is the signal.
// Inside Coloring1 the bus is spelled ::Messaging, because Coloring1::Messaging (a signal namespace) hides it.

#include "shell/Messaging/ASignal.h"
#include "shell/Types/BrushPanelType.h"

#include "platform/core/Vector2.h"

#include <functional>
#include <memory>

namespace Platform {
class AudioClip;
class RenderTexture;
} // namespace Platform

namespace Coloring1::Menu::ParentalGate::SignalEvents {
// Payload: the action to run once the number gate is passed.
class ActivateParentalGateSignal : public ::Messaging::ASignal<std::function<void()>> {};
// The number gate closed, passed or not.
class ParentalGateCloseSignal : public ::Messaging::ASignal<> {};
} // namespace Coloring1::Menu::ParentalGate::SignalEvents

namespace Coloring1::Parental::SignalEvents {
// The year gate's panel has slid out.
class OnParentalGateClosedSignal : public ::Messaging::ASignal<> {};
} // namespace Coloring1::Parental::SignalEvents

namespace Coloring1::Messaging::Coloring::Tools {
class BrushPanelSelectedSignal : public ::Messaging::ASignal<Coloring1::Coloring::Tools::BrushPanelType> {};
} // namespace Coloring1::Messaging::Coloring::Tools

namespace Coloring1::PaintingZone::SignalEvents {
// A page is complete (color by number, water coloring).
class GameAutomaticEndingSignal : public ::Messaging::ASignal<> {};
// Glow coloring finished its last figure.
class GameEndSignal : public ::Messaging::ASignal<> {};
// Payload: the spoken name of the finished figure.
class LevelEndSignal : public ::Messaging::ASignal<std::shared_ptr<Platform::AudioClip>> {};
// The spoken name has finished playing.
class LevelCompleteSignal : public ::Messaging::ASignal<> {};
// Payload: the finished picture.
class WaterColoringEndingSignal : public ::Messaging::ASignal<std::shared_ptr<Platform::RenderTexture>> {};
} // namespace Coloring1::PaintingZone::SignalEvents

namespace Coloring1::PaintingZone::Glowing::SignalEvents {
class CanvasClearedSignal : public ::Messaging::ASignal<> {};
// Payload: the number of dots of the figure.
class DotPointsCreatedSignal : public ::Messaging::ASignal<int> {};
} // namespace Coloring1::PaintingZone::Glowing::SignalEvents

namespace Coloring1::Utils::Particles {
// Payload: where the reward effects play.
class ParticleShowSignal : public ::Messaging::ASignal<Platform::Vector2> {};
} // namespace Coloring1::Utils::Particles

namespace Coloring1::RateUs {
class RateShowSignal : public ::Messaging::ASignal<> {};
class RateUsNativeShowSignal : public ::Messaging::ASignal<> {};
// Payload: true when the prompt opens, false when it has closed.
class RateShowedSignal : public ::Messaging::ASignal<bool> {};
} // namespace Coloring1::RateUs
