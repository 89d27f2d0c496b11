/*
 * Connects the menu's parents button to the gates and the parental zone, and prepares the offer of
 * the other app. AddParentalEntry creates a spawner object that holds the gate instantiaters and
 * the offer's displayer, then puts the opener on the button, so a tap goes to the opener and from
 * there to a gate. The offer is a separate canvas, kept inactive until the displayer shows it.
 */
#include "scenes/ParentalZoneSceneEntry.h"

#include "menu/MoreApps/MoreAppDisplayer.h"
#include "parental/ParentalGate.h"
#include "parental/ParentalGateInstantiaters.h"
#include "parental/ParentalGatePrefabs.h"
#include "parental/ParentalViews.h"
#include "parental/ParentalZoneOpener.h"

#include "platform/core/SceneObject.h"
#include "platform/input/BackKeyHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Scenes {

using namespace Platform;
namespace Gate = Coloring1::Menu::ParentalGate;
namespace Views = Coloring1::Parental::Views;
using Coloring1::Menu::MainMenu::MoreApps::MoreAppDisplayer;

namespace {

constexpr int OFFER_SORTING_ORDER = 80; // over the menu, under the gates

// The other-app offer: hidden, its pop-up at scale zero until the displayer shows it.
void AddMoreAppOffer(SceneObject& owner) {
    auto* offer = SceneObject::Create("More Apps");
    Views::AddCanvas(*offer, OFFER_SORTING_ORDER);
    Views::AddBackdrop(*offer, 0.55f);
    constexpr Vector2 PANEL{1100, 700};
    auto& popup = Views::AddPanel(*offer, "More Apps Popup", PANEL, {0, 0})->sceneObject();
    popup.transform().SetLocalScale({0, 0, 1});
    Views::AddLabel(popup, "Heading", "parental.moreApps", {PANEL.x - 300, 90}, {0, PANEL.y / 2 - 80}, 48);
    Views::AddImage(popup, "Icon", "icon_more_apps", {220, 220}, {-340, 10})->SetPreserveAspect(true);
    Views::AddLabel(popup, "Title", "moreApps.title", {600, 90}, {140, 100}, 46, Views::BLUE);
    Views::AddLabel(popup, "Text", "moreApps.text", {600, 120}, {140, -10}, 34);
    auto* install = Views::AddWideButton(popup, "Install", "moreApps.install", {440, 120}, {140, -200}, 38);
    auto* close = Views::AddButton(popup, "Close", "button_close", {120, 120}, {PANEL.x / 2 - 70, PANEL.y / 2 - 60});
    // Hidden at first, and handed to the displayer below. Its active state also decides what the
    // back key does.
    close->sceneObject().SetActive(false);

    // The displayer sits on the owner and not on the offer, since the offer is switched off at the
    // end of this function and could not start itself.
    auto* displayer = owner.AddComponent<MoreAppDisplayer>();
    displayer->_moreApp = offer;
    displayer->_moreAppPopup = &popup;
    displayer->_closeButton = &close->sceneObject();
    Ref<MoreAppDisplayer> ref(displayer);
    install->onClick.AddListener([ref] {
        if (auto* d = ref.Get()) {
            d->InstallClick();
        }
    });
    close->onClick.AddListener([ref] {
        if (auto* d = ref.Get()) {
            d->CloseMoreApp();
        }
    });
    // Back does not leave the menu behind the offer; once the close button shows, it closes the offer.
    Ref<SceneObject> closeObject(&close->sceneObject());
    offer->AddComponent<BackKeyHandler>()->onBack = [ref, closeObject] {
        auto* d = ref.Get();
        // While the close button is hidden the key press is taken and nothing happens. ActiveSelf
        // reads the button's own switch, which is the one set above.
        if (d && closeObject && closeObject->ActiveSelf()) {
            d->CloseMoreApp();
        }
    };
    offer->SetActive(false);
}

} // namespace

// Call once for each menu built: every call creates another spawner, year gate and offer.
void AddParentalEntry(SceneObject& parentsButton) {
    auto* spawner = SceneObject::Create("Parental Gate Spawner");
    auto* instantiaters = spawner->AddComponent<Gate::ParentalGateInstantiaters>();
    auto* yearGate = Coloring1::Parental::AddYearGate();

    auto* opener = parentsButton.AddComponent<Coloring1::Menu::MainMenu::ParentalZoneOpener>();
    // The opener is given both kinds of gate, so they are created before it.
    opener->_gateInstantiaters = instantiaters;
    opener->_yearGate = yearGate;
    // Without a Button component the opener is still added, but no tap reaches it. The listener
    // holds a plain pointer, which suits here because button and opener sit on the same object.
    if (auto* button = parentsButton.GetComponent<UI::Button>()) {
        button->onClick.AddListener(opener,
                                    &Coloring1::Menu::MainMenu::ParentalZoneOpener::OpenParentalZoneWithParentalGate);
    }
    AddMoreAppOffer(*spawner);
}

} // namespace Scenes
