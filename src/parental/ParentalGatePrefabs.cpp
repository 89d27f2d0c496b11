/*
 * Builds both parental gates in code and connects their parts. The number gate is registered as
 * two prefabs that share BuildNumberGate and differ only in a GateLayout, while AddYearGate builds
 * its object at once. In each, the controller component sits on the root and is given references
 * to the texts, images and buttons it works with. Those lists are filled in index order, which the
 * controllers' lookups depend on.
 */
#include "parental/ParentalGatePrefabs.h"

#include "parental/NumberChooser.h"
#include "parental/NumberWrite.h"
#include "parental/ParentalGate.h"
#include "parental/ParentalGateCreator.h"
#include "parental/ParentalGateInstantiaters.h"
#include "parental/ParentalViews.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Coloring1::Parental {

using namespace Platform;
using namespace Views;
using Menu::ParentalGate::NumberChooser;
using Menu::ParentalGate::ParentalGateCreator;

namespace {

// The year gate takes 10 less, so a number gate is drawn above it.
constexpr int GATE_SORTING_ORDER = 100;

// Sizes in canvas units. The Y fields are distances down from the panel's top edge, while key
// returns an offset from the panel's centre. Both layouts are filled by position, so a reordered
// or inserted field must be matched in RegisterParentalGatePrefabs. As key is a plain function
// pointer, the lambdas given for it cannot capture anything.
struct GateLayout {
    bool portrait;
    Vector2 panel;
    float titleY, promptY, questionY;
    float keySize;
    // Where key k (1..9) stands.
    Vector2 (*key)(int k);
    float yearButtonY;
};

// The label gets no localization key, so the digit set here stays the same in each language.
UI::Text* AddKeyLabel(UI::Button& key, const std::string& digit, int fontSize) {
    auto* label = AddLabel(key.sceneObject(), "Digit", "", {100, 100}, {0, 4}, fontSize);
    label->SetText(digit);
    label->SetFontStyle(UI::Text::FontStyle::Bold);
    return label;
}

void BuildNumberGate(SceneObject& root, const GateLayout& layout) {
    auto* canvas = AddCanvas(root, GATE_SORTING_ORDER, layout.portrait);
    AddBackdrop(root, 0.6f);
    auto& panel = AddPanel(root, "Panel", layout.panel, {0, 0})->sceneObject();
    auto* creator = root.AddComponent<ParentalGateCreator>();
    creator->_parentalCanvas = canvas;
    for (int k = 1; k <= ParentalGateCreator::WORD_COUNT; ++k) {
        // Appended in ascending order, so "number.1" is entry 0, as MakeQuestion's digit - 1
        // lookup expects.
        creator->_numbers.emplace_back("number." + std::to_string(k));
    }

    // Positions count from the panel's centre, so a distance from the top is subtracted from half
    // the height: in landscape 840 / 2 = 420, and the title at 80 stands at 340.
    float top = layout.panel.y / 2;
    AddLabel(panel, "Title", "gate.title", {layout.panel.x - 300, 90}, {0, top - layout.titleY}, 52);
    auto* close = AddButton(panel, "Close", "button_close", {120, 120}, {layout.panel.x / 2 - 70, top - 60});
    creator->_closeButton = close;
    AddLabel(panel, "Prompt", "gate.number.prompt", {layout.panel.x - 120, 70}, {0, top - layout.promptY}, 38);
    auto* question =
        AddLabel(panel, "Question", "", {layout.panel.x - 100, 110}, {0, top - layout.questionY}, 64, BLUE);
    question->SetFontStyle(UI::Text::FontStyle::Bold);
    creator->_text = question;

    for (int k = 1; k <= ParentalGateCreator::WORD_COUNT; ++k) {
        auto* key =
            AddButton(panel, "Key " + std::to_string(k), "gate_key", {layout.keySize, layout.keySize}, layout.key(k));
        key->sceneObject().AddComponent<NumberChooser>()->_number = k;
        AddKeyLabel(*key, std::to_string(k), static_cast<int>(layout.keySize * 0.5f));
        // For a key of 124 the tick is 62 wide and sits 44.64 right of and above the key's centre.
        float corner = layout.keySize * 0.36f;
        auto* tick = AddImage(key->sceneObject(), "Tick", "gate_tick", {layout.keySize * 0.5f, layout.keySize * 0.5f},
                              {corner, corner});
        // The tick lies over the key and must not take its taps. It stays disabled until
        // OnNumberTapped accepts this digit.
        tick->SetRaycastTarget(false);
        tick->SetEnabled(false);
        creator->_images.emplace_back(tick);
    }

    auto* year =
        AddWideButton(panel, "Year Instead", "gate.year.instead", {560, 110}, {0, top - layout.yearButtonY}, 32);
    // OfferYearGate shows the button when it is given a function to run.
    year->sceneObject().SetActive(false);
    creator->_yearGateButton = year;
    // Built inactive; Init shows it.
    root.SetActive(false);
}

} // namespace

void RegisterParentalGatePrefabs() {
    Resources::RegisterPrefab(Menu::ParentalGate::ParentalGateInstantiaters::HORIZONTAL, [](SceneObject& root) {
        BuildNumberGate(root, GateLayout{false,
                                         {1340, 840},
                                         80,
                                         200,
                                         310,
                                         124,
                                         [](int k) {
                                             // Key 5 is centred, with key 1 at -560 and key 9 at
                                             // 560. The step of 140 leaves 16 between keys of 124.
                                             return Vector2{(k - 5) * 140.0f, -100};
                                         },
                                         730});
    });
    Resources::RegisterPrefab(Menu::ParentalGate::ParentalGateInstantiaters::VERTICAL, [](SceneObject& root) {
        BuildNumberGate(root, GateLayout{true,
                                         {980, 1560},
                                         80,
                                         220,
                                         380,
                                         210,
                                         [](int k) {
                                             // Rows fill left to right and run downwards: k = 6
                                             // gives column 2, row 1, so {250, -270}.
                                             int column = (k - 1) % 3, row = (k - 1) / 3;
                                             return Vector2{(column - 1) * 250.0f, -20 - row * 250.0f};
                                         },
                                         1420});
    });
}

// Unlike the number gate, the root stays active; the gate is hidden by its panel's position and a
// backdrop of alpha 0.
ParentalGate* AddYearGate() {
    auto* root = SceneObject::Create("Year Gate");
    AddCanvas(*root, GATE_SORTING_ORDER - 10);
    auto* background = AddBackdrop(*root, 0);
    // Though transparent, the backdrop covers the whole screen and would otherwise swallow the
    // taps meant for the scene below.
    background->SetRaycastTarget(false);

    constexpr Vector2 PANEL{1340, 860};
    auto* panelImage = AddPanel(*root, "Year Panel", PANEL, {0, 0});
    auto& panel = panelImage->sceneObject();
    auto* write = root->AddComponent<NumberWrite>();
    write->_audioSource = root->AddComponent<AudioSource>();
    write->_sound = Resources::Load<AudioClip>("effects/tap");
    auto* gate = root->AddComponent<ParentalGate>();
    gate->_gate = &UI::RectTransform::Of(panel);
    gate->_background = background;
    // A parent who typed the year waits for nothing but the slide: the zone loads as the panel leaves.
    gate->_duration = 0.2f;
    gate->_delay = 0.3f;
    // Starts the panel in the gate's own closed pose. Tilted by 20 degrees, it reaches about 633
    // above its centre, so at -1400 its highest corner is near -767, below the -540 edge of a
    // canvas 1080 high.
    UI::RectTransform::Of(panel).SetAnchoredPosition(gate->_gatePosition);
    panel.transform().SetLocalEulerAngles(gate->_gateRotation);

    float top = PANEL.y / 2;
    AddLabel(panel, "Title", "gate.title", {PANEL.x - 300, 90}, {0, top - 80}, 52);
    auto* close = AddButton(panel, "Close", "button_close", {120, 120}, {PANEL.x / 2 - 70, top - 60});
    // The listener holds a Ref and checks it on each click, so a gate that is gone is skipped
    // instead of being reached through a raw pointer.
    Ref<ParentalGate> gateRef(gate);
    close->onClick.AddListener([gateRef] {
        if (auto* g = gateRef.Get()) {
            g->CloseParentalGate();
        }
    });
    AddLabel(panel, "Prompt", "gate.year.prompt", {PANEL.x - 120, 70}, {0, top - 200}, 40);

    for (int i = 0; i < 4; ++i) {
        // Subtracting 1.5 centres the four cells: -225, -75, 75 and 225. They are added left to
        // right, so entry 0 of _yearText is the leftmost.
        auto* cell =
            AddImage(panel, "Cell " + std::to_string(i + 1), "gate_key", {130, 130}, {(i - 1.5f) * 150.0f, 90});
        cell->SetColor(Color(1, 1, 1, 0.8f));
        cell->SetRaycastTarget(false);
        auto* digit = AddLabel(cell->sceneObject(), "Digit", "", {110, 110}, {0, 4}, 72, BLUE);
        digit->SetFontStyle(UI::Text::FontStyle::Bold);
        write->_yearText.emplace_back(digit);
    }

    Ref<NumberWrite> writeRef(write);
    for (int i = 0; i < 10; ++i) {
        int digit = (i + 1) % 10; // 1..9 then 0, as on a phone pad
        // Ten keys centred around 4.5 run from -531 to 531, with a gap of 14 between keys of 104.
        auto* key =
            AddButton(panel, "Key " + std::to_string(digit), "gate_key", {104, 104}, {(i - 4.5f) * 118.0f, -110});
        AddKeyLabel(*key, std::to_string(digit), 56);
        // The digit is captured by value, so each key keeps its own after the loop moves on.
        key->onClick.AddListener([writeRef, digit] {
            if (auto* w = writeRef.Get()) {
                w->WriteNumber(std::to_string(digit));
            }
        });
    }
    auto* erase = AddWideButton(panel, "Delete", "gate.year.delete", {420, 110}, {0, -290});
    erase->onClick.AddListener([writeRef] {
        if (auto* w = writeRef.Get()) {
            w->DeleteNumberCells(1);
        }
    });
    return gate;
}

} // namespace Coloring1::Parental
