#include "scenes/GlowColoringScene.h"

#include "scenes/ColoringFrame.h"
#include "scenes/ColoringPalette.h"
#include "scenes/StarParticles.h"

#include "audio/AudioPooling.h"
#include "audio/LoopScaler.h"
#include "audio/ParticleSoundPlayer.h"
#include "audio/StarParticlesPlayer.h"
#include "audio/VoiceLibrary.h"
#include "coloring/Audio/ColoringMusicPlayer.h"
#include "coloring/ColorContainer.h"
#include "coloring/ColoringCanvasInput.h"
#include "coloring/Effects/StarEffect.h"
#include "coloring/LevelSoundPlayer.h"
#include "modes/glow/BrushColorChanger.h"
#include "modes/glow/CleanCanvasOnOpen.h"
#include "modes/glow/ColortypeContainer.h"
#include "modes/glow/DotsPrefabInstantiater.h"
#include "modes/glow/DotsRemover.h"
#include "modes/glow/DrawingParticlesEffect.h"
#include "modes/glow/FingerPositionMover.h"
#include "modes/glow/GlowColoringGameData.h"
#include "modes/glow/GlowColoringStorage.h"
#include "modes/glow/GlowEndingBridge.h"
#include "modes/glow/ParticleBrushTool.h"
#include "modes/particle/SparklePaper.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/Collider2D.h"
#include "platform/fx/GlowEffect.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/paint/Brushes.h"
#include "platform/paint/CanvasController.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <array>

namespace Scenes {

using namespace Platform;
using namespace Coloring1::PaintingZone::Glowing;
using Coloring1::PaintingZone::ColorType;

namespace {

// The render layer the painted strokes are moved to, so the bloom takes them alone.
constexpr int GLOW_LAYER = 8;
constexpr int CANVAS_SORTING_ORDER = 10; // the frame's page: back 10, painted 11, outline 12
constexpr int BLOOM_SORTING_ORDER = 12;
constexpr int SHINE_SORTING_ORDER = 16;
constexpr int REWARD_SORTING_ORDER = 30;

constexpr float TOGGLE_SIZE = 100;
constexpr float TOGGLE_SPACING = 116;
constexpr float TOGGLE_X = -100;
// Canvas units.
constexpr float COLLECTOR_RADIUS = 70;
constexpr float SHINE_SIZE = 260;
constexpr Vector3 PARKING_PLACE{0, -6000, 0};
// The kit's particle brush at the mode's half scale, drawn this much bigger so a stroke reads as a glowing band.
constexpr float GLOW_BRUSH_SIZE = 4.5f;

constexpr std::array<ColorType, 8> GLOW_COLORS{ColorType::Red,  ColorType::Orange, ColorType::Yellow, ColorType::Green,
                                               ColorType::Blue, ColorType::Purple, ColorType::Pink,   ColorType::Brown};

const PaletteColor* PaletteEntry(ColorType type) {
    for (const auto& color : StripColors()) {
        if (color.type == type) {
            return &color;
        }
    }
    return nullptr;
}

// Moves the painted strokes onto the glowing layer once the canvas has made its layers.
class PaintedLayerGlow : public Component {
public:
    Paint::CanvasController* _canvasController = nullptr;

protected:
    void Start() override {
        if (auto* painted = _canvasController ? _canvasController->paintedRenderer() : nullptr) {
            painted->SetLayer(GLOW_LAYER);
        }
    }
};

ParticleSystem* AddRewardStars() {
    auto* stars = AddStarParticles(*SceneObject::Create("Reward Stars"), "Reward Stars",
                                   {.duration = 0.3f,
                                    .lifetime = {0.7f, 1.2f},
                                    .speed = {3, 7},
                                    .size = {0.4f, 0.9f},
                                    .color = MinMaxColor(Color{1, 0.9f, 0.35f, 1}, Color{1, 1, 1, 1}),
                                    .gravity = 0.5f,
                                    .maxParticles = 80,
                                    .radius = 0.2f,
                                    .bursts = {{0, {24, 30}, 1, 0.01f}},
                                    .spin = 220,
                                    .endSize = 0.3f,
                                    .fadeFrom = 0.6f,
                                    .blend = BlendMode::Additive}); // light on the dark paper, as the ring
    stars->SetSortingOrder(REWARD_SORTING_ORDER + 1);
    return stars;
}

void BuildRing(SceneObject& root) {
    auto* ring = root.AddComponent<SpriteRenderer>();
    ring->SetSprite(Resources::Load<Sprite>("art/reward_ring"));
    ring->SetSortingOrder(REWARD_SORTING_ORDER);
    // Light, not paint: added onto the dark paper and blooming with the strokes, it stays bright while it
    // fades (drawn over the paper, a fading white ring read as grey).
    ring->SetColor(Color{1, 0.85f, 0.4f, 1});
    ring->material().blend = BlendMode::Additive;
    ring->SetLayer(GLOW_LAYER);
    root.transform().SetLocalScale({0.5f, 0.5f, 1}); // grows from a quarter of its end size
}

void AddRewards(SceneObject& zone) {
    auto* rewards = SceneObject::Create("Figure Rewards", &zone);
    auto* rings = rewards->AddComponent<Coloring1::Utils::Particles::LoopScaler>();
    rings->_sprite = Prefab{"Reward Ring", BuildRing};
    auto* sound = rewards->AddComponent<Coloring1::Utils::Particles::ParticleSoundPlayer>();
    sound->_audioSource = rewards->AddComponent<AudioSource>();
    sound->_clip = Resources::Load<AudioClip>("effects/choice");
    rewards->AddComponent<Coloring1::Utils::Particles::StarParticlesPlayer>()->_particle = AddRewardStars();
}

SpriteRenderer* AddShine(SceneObject& canvas) {
    auto* object = SceneObject::Create("Glow Sprite", &canvas);
    auto* shine = object->AddComponent<SpriteRenderer>();
    auto sprite = Resources::Load<Sprite>("art/glow");
    shine->SetSprite(sprite);
    shine->SetSortingOrder(SHINE_SORTING_ORDER);
    if (sprite && sprite->size().x > 0) {
        float scale = SHINE_SIZE / sprite->size().x;
        object->transform().SetLocalScale({scale, scale, 1});
    }
    object->SetActive(false);
    return shine;
}

std::vector<ColortypeContainer*> AddColorToggles(ColoringFrame& frame,
                                                 Coloring1::Paintingzone::ColorContainer& colors) {
    auto* panel = SceneObject::Create("Glow Colors", frame.ui);
    auto& panelRect = UI::RectTransform::Of(*panel);
    panelRect.SetAnchors({0, 0}, {1, 1});
    panelRect.SetSizeDelta({0, 0});
    auto* group = panel->AddComponent<UI::ToggleGroup>();
    auto brush = Paint::Brushes::Particles();
    brush->shape().diameter *= GLOW_BRUSH_SIZE;
    std::vector<ColortypeContainer*> containers;
    const float top = (static_cast<float>(GLOW_COLORS.size()) - 1) * 0.5f * TOGGLE_SPACING;
    for (std::size_t i = 0; i < GLOW_COLORS.size(); ++i) {
        const PaletteColor* entry = PaletteEntry(GLOW_COLORS[i]);
        Color color = entry ? entry->color : Color::White();
        float y = top - static_cast<float>(i) * TOGGLE_SPACING;
        std::string name = std::string("Glow ") + (entry ? entry->name : "Color");
        auto* object = UiObject(*panel, name, 1, 0.5f, TOGGLE_X, y, TOGGLE_SIZE, TOGGLE_SIZE);
        AddUiImage(*object, "");
        object->GetComponent<UI::Image>()->SetColor(Color{1, 1, 1, 0}); // the whole square answers a tap
        auto* selected = UiObject(*object, "Selected", 0.5f, 0.5f, 0, 0, TOGGLE_SIZE * 1.25f, TOGGLE_SIZE * 1.25f);
        AddUiImage(*selected, "tool_selected", false);
        auto* dot = UiObject(*object, "Color", 0.5f, 0.5f, 0, 0, TOGGLE_SIZE, TOGGLE_SIZE);
        AddUiImage(*dot, "tool_swatch", false);
        dot->GetComponent<UI::Image>()->SetColor(color);

        auto* toggle = object->AddComponent<UI::Toggle>();
        toggle->SetGraphic(selected->GetComponent<UI::Image>());
        toggle->SetTargetGraphic(dot->GetComponent<UI::Image>());
        toggle->SetGroup(group);
        auto* container = object->AddComponent<ColortypeContainer>();
        container->_colortype = GLOW_COLORS[i];
        container->_toggle = toggle;
        auto* tool = object->AddComponent<ParticleBrushTool>();
        tool->_color = color;
        tool->_brush = brush;
        tool->_lineConfig = frame.lineConfig;
        tool->_colortype = container;
        tool->_audioPooling = frame.pooling;
        tool->_colorContainer = &colors;
        containers.push_back(container);
    }
    return containers;
}

} // namespace

void BuildGlowColoring(Scene&) {
    GlowColoringGameData::Register();
    ColoringFrameOptions options;
    options.paintingType = Paint::PaintingType::GlowPainting;
    options.background = "background_glow";
    options.undoableClear = false; // a clear brings the figure's dots back; there is no tracing to undo
    ColoringFrame frame = BuildColoringFrame(options);
    if (frame.stars) {
        // The stroke stars are light on the dark paper too: a fading white star drawn over it reads as grey.
        Prefab burst = frame.stars->_starParticle;
        frame.stars->_starParticle = Prefab{burst.name, [burst](SceneObject& root) {
                                                burst.build(root);
                                                if (auto* system = root.GetComponent<ParticleSystem>()) {
                                                    system->material().blend = BlendMode::Additive;
                                                }
                                            }};
    }
    std::vector<SceneObject*> buttons;
    for (SceneObject* button : frame.buttons) {
        const std::string& name = button->Name();
        if (name == "Undo Button" || name == "Done Button" || name == "Camera Button") {
            button->SetActive(false); // the page ends after its last figure; a traced letter is not a picture to keep
        } else {
            buttons.push_back(button);
        }
    }
    frame.buttons = buttons;
    SceneObject& zone = *frame.zoneObject;
    if (auto* music = zone.GetComponent<Coloring1::Paintingzone::ColoringMusicPlayer>()) {
        music->_musicSongs.clear();
        music->_musicSongNames = {"music/glow_loop"};
    }

    // Dark paper, and the strokes on a layer of their own that blooms.
    frame.canvasObject->AddComponent<Coloring1::Modes::Particle::SparklePaper>()->_canvasController = frame.controller;
    frame.canvasObject->AddComponent<PaintedLayerGlow>()->_canvasController = frame.controller;
    frame.canvasObject->AddComponent<CleanCanvasOnOpen>()->_canvasController = frame.controller;
    auto* bloomObject = SceneObject::Create("Glow Effect");
    auto* bloom = bloomObject->AddComponent<GlowEffect>();
    bloom->layers = 1u << GLOW_LAYER;
    bloom->SetLayer(GLOW_LAYER);
    bloom->SetSortingOrder(BLOOM_SORTING_ORDER);
    bloom->settings = {0.2f, 2.2f, 22}; // strong enough to read as light on the dark paper

    // The spoken names of the colors, and the column of glow colors.
    auto* colors = zone.AddComponent<Coloring1::Paintingzone::ColorContainer>();
    for (ColorType type : GLOW_COLORS) {
        if (const PaletteColor* entry = PaletteEntry(type)) {
            colors->_colors.emplace_back(type, entry->color, GrayOf(entry->color),
                                         Coloring1::Common::Audio::VoiceLibrary::Get(entry->voice));
        }
    }
    auto* toolbox = zone.AddComponent<BrushToolsContianer>();
    toolbox->_brushes = AddColorToggles(frame, *colors);
    auto* changer = zone.AddComponent<BrushColorChanger>();
    changer->_colorContainer = colors;
    changer->_brush = toolbox;

    // The collector under the finger, parked off the page between figures.
    auto* parking = SceneObject::Create("Dot Default Position", frame.canvasObject);
    parking->transform().SetLocalPosition(PARKING_PLACE);
    auto* collector = SceneObject::Create("Dots Remover", frame.canvasObject);
    collector->transform().SetLocalPosition(PARKING_PLACE);
    auto* trigger = collector->AddComponent<CircleCollider2D>();
    trigger->isTrigger = true;
    trigger->radius = COLLECTOR_RADIUS;
    auto* body = collector->AddComponent<Rigidbody2D>();
    body->isKinematic = true;
    body->continuous = true;
    auto* remover = collector->AddComponent<DotsRemover>();
    remover->_collider = trigger;
    zone.AddComponent<FingerPositionMover>()->_object = &collector->transform();

    // The figures, one after another, and the page's end after the last.
    auto* storage = zone.AddComponent<GlowColoringStorage>();
    auto* figures = zone.AddComponent<DotsPrefabInstantiater>();
    figures->_storage = storage;
    figures->_canvasController = frame.controller;
    figures->_brushColorChanger = changer;
    figures->_dotsRemover = trigger;
    figures->_dotDefaultPosition = &parking->transform();
    figures->_dotsAnimator = remover;
    figures->_figureParent = frame.canvasObject;
    auto* names = SceneObject::Create("Figure Names", &zone);
    names->AddComponent<Coloring1::Paintingzone::LevelSoundPlayer>()->_source = names->AddComponent<AudioSource>();
    zone.AddComponent<GlowEndingBridge>();

    // The glow that rides on the drawing point, and the rewards of a traced figure.
    auto* shine = zone.AddComponent<DrawingParticlesEffect>();
    shine->_shiningImage = AddShine(*frame.canvasObject);
    shine->_canvasInput = frame.input;
    AddRewards(zone);

    FinishColoringFrame(frame);
}

} // namespace Scenes
