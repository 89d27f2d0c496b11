#include "scenes/ParentalZoneSceneEntry.h"

#include "parental/ParentalGate.h"
#include "parental/ParentalGateInstantiaters.h"
#include "parental/ParentalGatePrefabs.h"
#include "parental/ParentalZoneOpener.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace Scenes {

using namespace Platform;
namespace Gate = Coloring1::Menu::ParentalGate;

void AddParentalEntry(SceneObject& parentsButton) {
    auto* spawner = SceneObject::Create("Parental Gate Spawner");
    auto* instantiaters = spawner->AddComponent<Gate::ParentalGateInstantiaters>();
    auto* yearGate = Coloring1::Parental::AddYearGate();

    auto* opener = parentsButton.AddComponent<Coloring1::Menu::MainMenu::ParentalZoneOpener>();
    opener->_gateInstantiaters = instantiaters;
    opener->_yearGate = yearGate;
    if (auto* button = parentsButton.GetComponent<UI::Button>()) {
        button->onClick.AddListener(opener,
                                    &Coloring1::Menu::MainMenu::ParentalZoneOpener::OpenParentalZoneWithParentalGate);
    }
}

} // namespace Scenes
