#include "parental/ParentalZoneOpener.h"

#include "parental/ParentalGate.h"
#include "parental/ParentalGateCreator.h"
#include "parental/ParentalGateInstantiaters.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"
#include "shell/SceneFlow/SceneLoader.h"

namespace Coloring1::Menu::MainMenu {

void ParentalZoneOpener::OpenParentalZoneWithParentalGate() {
    ::Messaging::Signals::Get<ParentalGate::SignalEvents::ActivateParentalGateSignal>().Dispatch(
        [] { Common::SceneLoader::LoadSceneByName(ZONE_SCENE); });
    // The signal is answered at once: the gate just opened can offer the year gate, which also leads to
    // the zone (and only there, so no other request gets this button).
    auto* instantiaters = _gateInstantiaters.Get();
    auto* gate = instantiaters ? instantiaters->Gate() : nullptr;
    if (gate && gate->IsOpen() && _yearGate) {
        gate->OfferYearGate([yearGate = _yearGate] {
            if (auto* year = yearGate.Get()) {
                year->OpenParentalGate();
            }
        });
    }
}

} // namespace Coloring1::Menu::MainMenu
