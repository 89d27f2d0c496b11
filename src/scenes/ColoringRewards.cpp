/*
 * Hangs the stroke stars, the sounds, the music and the screenshot button onto a frame that is
 * already built. It reads the frame's zone, controller, input, interface object and audio pool, so
 * these must be set before the call. It gives back the star effect in frame.stars and appends its
 * two buttons to frame.buttons, so it has to run before the frame's buttons are handed on. The
 * click handlers run long after the build and reach their components through Ref handles that they
 * test first.
 */
#include "scenes/ColoringRewards.h"

#include "scenes/ColoringFrame.h"

#include "coloring/AmplitudeEventsinColoring.h"
#include "coloring/Audio/ColoringMusicPlayer.h"
#include "coloring/Audio/ColoringSoundPlayer.h"
#include "coloring/Audio/CompleteSound.h"
#include "coloring/Audio/ImageSwitcher.h"
#include "coloring/ColoringCanvasInput.h"
#include "coloring/Effects/StarEffect.h"
#include "coloring/Effects/StarsSound.h"
#include "coloring/Screenshot/ScreenShotPreparing.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/Gradient.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/paint/CanvasController.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Scenes {

using namespace Platform;
using namespace Coloring1::Paintingzone;

namespace {

constexpr float SIDE_BUTTON_X = 110;
constexpr float SMALL_BUTTON_SIZE = 124;
constexpr int STARS_ABOVE_PAGE = 15; // sorting orders above the page, below the big stars
constexpr int FLASH_SORTING_ORDER = 100;

std::shared_ptr<AudioClip> Clip(const std::string& name) {
    return Resources::Load<AudioClip>(name);
}

// One burst: a dozen small stars that spring up, tumble and fade within a second.
void BuildStarBurst(SceneObject& root, int sortingOrder) {
    auto* stars = root.AddComponent<ParticleSystem>();
    stars->main.looping = false;
    stars->main.duration = 0.2f;
    // The burst waits to be played instead of going off when the object is created.
    stars->main.playOnAwake = false;
    // Stars already in the air keep their own path, even if the object that threw them moves.
    stars->main.simulationSpace = ParticleSimulationSpace::World;
    stars->main.startLifetime = {0.6f, 1.0f};
    stars->main.startSpeed = {2.5f, 5.5f};
    stars->main.startSize = {0.35f, 0.7f};
    stars->main.startRotation = {0, 360};
    stars->main.gravityModifier = 0.6f;
    stars->main.maxParticles = 24;
    stars->shape.type = ParticleShapeType::Circle;
    stars->shape.radius = 0.15f;
    // Nothing is emitted over time: all the stars come from the one burst of 10 to 14, which stays
    // under the cap of 24.
    stars->emission.rateOverTime = 0;
    stars->emission.bursts = {{0, {10, 14}, 1, 0.01f}};
    stars->rotationOverLifetime.enabled = true;
    stars->rotationOverLifetime.angularVelocity = {-240, 240};
    stars->sizeOverLifetime.enabled = true;
    stars->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.3f);
    stars->colorOverLifetime.enabled = true;
    // Only the alpha changes: a star that lives 1 second is fully visible for 0.6 seconds and
    // fades out over the last 0.4.
    stars->colorOverLifetime.color = Gradient{{0, Color::White()}, {0.6f, Color::White()}, {1, Color{1, 1, 1, 0}}};
    // If the picture can't be loaded, the burst keeps the particle system's own material and the
    // scene still builds.
    if (auto texture = Texture2D::Load(Paths::AssetsPath() / "art" / "particle_star.png")) {
        auto material = std::make_shared<Material>("Stroke Stars");
        material->mainTexture = std::move(texture);
        stars->SetSharedMaterial(std::move(material));
    }
    stars->SetSortingOrder(sortingOrder);
}

// Anchored to the middle of the left edge, with y counted upward from there: 285 is above the
// middle, -215 below it. The image has to be added before GetComponent fetches it.
SceneObject* AddSideButton(SceneObject& parent, const std::string& name, const std::string& art, float y) {
    auto* object = UiObject(parent, name, 0, 0.5f, SIDE_BUTTON_X, y, SMALL_BUTTON_SIZE, SMALL_BUTTON_SIZE);
    AddUiImage(*object, art);
    object->GetComponent<UI::Image>()->SetPreserveAspect(true);
    auto* button = object->AddComponent<UI::Button>();
    button->transition = UI::Selectable::Transition::Scale;
    return object;
}

AudioSource* AddSource(const std::string& name, SceneObject* parent) {
    return SceneObject::Create(name, parent)->AddComponent<AudioSource>();
}

} // namespace

void AddColoringRewards(ColoringFrame& frame) {
    SceneObject& zone = *frame.zoneObject;

    // Stars and their sparkle at every stroke's end.
    auto* starsObject = SceneObject::Create("Stroke Stars");
    auto* stars = starsObject->AddComponent<StarEffect>();
    // The order is worked out once, here, so the page's sorting order must be final by now; a
    // later change would not reach the stars.
    int starsOrder = frame.controller->_sortingOrder + STARS_ABOVE_PAGE;
    // The builder captures the order by value because it runs after this function has returned.
    stars->_starParticle = Prefab{"Star Burst", [starsOrder](SceneObject& root) { BuildStarBurst(root, starsOrder); }};
    stars->_canvasInput = frame.input;
    frame.stars = stars;
    auto* starsSound = zone.AddComponent<StarsSound>();
    starsSound->_sound = Clip("effects/star_sparkle");
    starsSound->_audioPooling = frame.pooling;
    starsSound->_canvasInput = frame.input;

    // The win sound, the buttons' sounds and the jingle of a finished page.
    auto* soundsObject = SceneObject::Create("Coloring Sounds", &zone);
    soundsObject->AddComponent<AudioSource>();
    auto* sounds = soundsObject->AddComponent<ColoringSoundPlayer>();
    sounds->_completedSound = Clip("effects/win");
    sounds->_brushSound = Clip("effects/brush_stroke");
    sounds->_UISound = Clip("effects/tap");
    sounds->_drawSound = Clip("effects/brush_stroke");
    auto* jingle = AddSource("Complete Jingle", &zone);
    jingle->SetClip(Clip("effects/complete_jingle"));
    // The jingle's source starts switched off; CompleteSound holds the pointer to it.
    jingle->SetEnabled(false);
    zone.AddComponent<CompleteSound>()->_audioSource = jingle;

    // The music and its button.
    auto* music = zone.AddComponent<ColoringMusicPlayer>();
    music->_musicSongNames = {"music/coloring_loop"}; // decoded off the frame that builds the page
    music->_musicPlayer = AddSource("Music", &zone);
    auto* musicButton = AddSideButton(*frame.ui, "Music Button", "button_music_on", -215);
    // The "off" picture lies over the button's own at the same size. It takes no touches, so taps
    // still land on the button below.
    auto* offImage = UiObject(*musicButton, "Off", 0.5f, 0.5f, 0, 0, SMALL_BUTTON_SIZE, SMALL_BUTTON_SIZE);
    AddUiImage(*offImage, "button_music_off", false);
    offImage->GetComponent<UI::Image>()->SetPreserveAspect(true);
    auto* switcher = musicButton->AddComponent<ImageSwitcher>();
    switcher->_offImage = offImage;
    // Refs instead of raw pointers: the handlers outlive this function, and a component that is
    // gone by the time of a tap is skipped while the rest of the handler still runs.
    Ref<ColoringMusicPlayer> musicRef = music;
    Ref<ImageSwitcher> switcherRef = switcher;
    Ref<ColoringSoundPlayer> soundsRef = sounds;
    // Volume and picture are switched by two separate calls within one tap. Keep them together, or
    // the button could show the opposite of what is heard.
    musicButton->GetComponent<UI::Button>()->onClick.AddListener([musicRef, switcherRef, soundsRef] {
        if (auto* player = soundsRef.Get()) {
            player->PlayTapSound();
        }
        if (auto* player = musicRef.Get()) {
            player->SwitchVolume();
        }
        if (auto* image = switcherRef.Get()) {
            image->SwitchImage();
        }
    });

    // The camera button and its flash, on a canvas of its own that a screen read can leave out.
    auto* flashObject = SceneObject::Create("Capture Flash");
    flashObject->AddComponent<UI::CanvasScaler>()->matchWidthOrHeight = 1;
    auto* flashCanvas = flashObject->AddComponent<UI::Canvas>();
    flashCanvas->FitToScreen();
    flashCanvas->SetSortingOrder(FLASH_SORTING_ORDER);
    flashCanvas->SetLayer(ScreenShotPreparing::CAPTURE_EFFECT_LAYER);
    auto* flash = SceneObject::Create("Flash", flashObject);
    auto& flashRect = UI::RectTransform::Of(*flash);
    flashRect.StretchOverParent();
    auto* flashImage = flash->AddComponent<UI::Image>();
    // Fully transparent until ScreenShotPreparing, which gets this image below, changes it.
    flashImage->SetColor(Color{1, 1, 1, 0});
    // The flash stretches over the whole screen above the interface, so as a touch target it would
    // swallow the taps meant for the page and the buttons, even while invisible.
    flashImage->SetRaycastTarget(false);

    auto* screenshot = zone.AddComponent<ScreenShotPreparing>();
    screenshot->_captureEffectImage = flashImage;
    screenshot->_canvasController = frame.controller;
    // Copied from the input at this moment, so the input must already have its painting type.
    screenshot->_paintingType = frame.input->_paintingType;
    // The glow scene finds this button by its object name to hide it, so a new name has to be
    // changed there too.
    auto* camera = AddSideButton(*frame.ui, "Camera Button", "button_save", 285);
    Ref<ScreenShotPreparing> screenshotRef = screenshot;
    camera->GetComponent<UI::Button>()->onClick.AddListener([screenshotRef, soundsRef] {
        if (auto* player = soundsRef.Get()) {
            player->PlayTapSound();
        }
        if (auto* grab = screenshotRef.Get()) {
            grab->OnSaveScreenshotPress();
        }
    });
    frame.buttons.push_back(camera);
    frame.buttons.push_back(musicButton);

    zone.AddComponent<AmplitudeEventsinColoring>();
}

} // namespace Scenes
