/*
 * Turns a signal carrying an action into a number gate on screen. OnActivate picks the prefab from
 * the current orientation, instantiates it and hands the action to the gate's Init. The reference
 * kept in _pGate serves only to refuse overlapping requests and to answer Gate; the gate closes
 * and destroys itself.
 */
#include "parental/ParentalGateInstantiaters.h"

#include "parental/ParentalGateCreator.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Screen.h"

namespace Coloring1::Menu::ParentalGate {

using Platform::ScreenOrientation;

ParentalGateCreator* ParentalGateInstantiaters::Gate() const {
    return _pGate.IsLive() ? _pGate.Get() : nullptr;
}

void ParentalGateInstantiaters::OnActivate(std::function<void()> action) {
    // A gate that exists but is no longer open does not block a new request.
    if (auto* open = Gate(); open && open->IsOpen()) {
        Platform::Log::Warning("Parental gate: a second request while the gate is open is dropped", this);
        return;
    }
    auto orientation = Platform::Screen::orientation();
    bool landscape =
        orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
    auto prefab = Platform::Resources::LoadPrefab(landscape ? HORIZONTAL : VERTICAL);
    if (!prefab) {
        return; // LoadPrefab said which
    }
    auto* gate = Platform::Instantiate<ParentalGateCreator>(prefab, Platform::Vector3{0, 0, 0},
                                                            Platform::Quaternion::Identity());
    if (!gate) {
        Platform::Log::Error("Parental gate: the pop-up has no ParentalGateCreator", this);
        return;
    }
    // Init may close the gate at once if it cannot make a question; IsOpen is then false, so the
    // next request still goes through.
    _pGate = gate;
    gate->Init(std::move(action));
}

void ParentalGateInstantiaters::OnEnable() {
    ::Messaging::Signals::Get<SignalEvents::ActivateParentalGateSignal>().AddListener(
        this, &ParentalGateInstantiaters::OnActivate);
}

void ParentalGateInstantiaters::OnDisable() {
    ::Messaging::Signals::Get<SignalEvents::ActivateParentalGateSignal>().RemoveListener(
        this, &ParentalGateInstantiaters::OnActivate);
}

} // namespace Coloring1::Menu::ParentalGate
