/*
 * Keeps the side buttons placed for the current screen shape and runs the closing sequence of a
 * page. Awake records the buttons' places, and CheckLeftPart works from that record at the start
 * and on each size change. GameAutomaticEndingSignal leads to OnCloseScene, which saves, notifies
 * and starts the PlayBigStar routine that finally changes the scene.
 */
#include "coloring/PaintingZone.h"

#include "parental/SkillSaver.h"
#include "rateus/RateUsPrefs.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"
#include "shell/SceneFlow/SceneLoader.h"

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Screen.h"

namespace Coloring1::Paintingzone {

using Coloring1::PaintingZone::SignalEvents::GameAutomaticEndingSignal;

void PaintingZone::Awake() {
    for (Platform::SceneObject* button : _buttons) {
        // An empty slot still adds an entry, so index i means the same button in both vectors.
        _buttonHome.push_back(button ? button->transform().LocalPosition() : Platform::Vector3{});
    }
}

void PaintingZone::Start() {
    CheckLeftPart();
}

void PaintingZone::OnEnable() {
    ::Messaging::Signals::Get<GameAutomaticEndingSignal>().AddListener(this, &PaintingZone::OnCloseScene);
    Platform::Screen::sizeChanged.AddListener(this, &PaintingZone::OnSizeChanged);
}

void PaintingZone::OnDisable() {
    ::Messaging::Signals::Get<GameAutomaticEndingSignal>().RemoveListener(this, &PaintingZone::OnCloseScene);
    Platform::Screen::sizeChanged.RemoveListener(this, &PaintingZone::OnSizeChanged);
}

void PaintingZone::OnSizeChanged(int, int) {
    CheckLeftPart();
}

void PaintingZone::CheckLeftPart() {
    const float height = static_cast<float>(Platform::Screen::height());
    // 2400x1200 gives 2.0 and counts as wide; 1920x1080 gives about 1.78 and does not. A height of
    // 0 is never divided by and counts as not wide.
    const bool wide = height > 0 && static_cast<float>(Platform::Screen::width()) / height > WIDE_SCREEN_RATIO;
    for (std::size_t i = 0; i < _buttons.size() && i < _buttonHome.size(); ++i) {
        if (!_buttons[i]) {
            continue;
        }
        // From the place the scene gave it, so a window that changes size never shifts a button twice.
        Platform::Vector3 home = _buttonHome[i];
        _buttons[i]->transform().SetLocalPosition({home.x + (wide ? WIDE_SCREEN_SHIFT : 0), home.y, 0});
    }
}

void PaintingZone::OnCloseScene() {
    if (_skillSaver) {
        _skillSaver->SaveSkills();
    } else {
        Platform::Log::Warning("The painting zone has no skill saver: the page's skills are not counted", this);
    }
    // Set before the event goes out, so a listener that asks IsEnding already gets true.
    _ending = true;
    OnSceneClose.Invoke();
    StartRoutine(PlayBigStar());
    RateUs::RateUsPrefs::GamePlayed();
}

Platform::Routine PaintingZone::PlayBigStar() {
    co_await Platform::WaitForSeconds(BIG_STARS_DELAY);
    if (_bigStars) {
        _bigStars->Play();
    }
    // Counted from the burst, not from the start of the routine.
    co_await Platform::WaitForSeconds(SUB_MENU_DELAY);
    Common::SceneLoader::LoadSceneByName("SubMenu");
}

} // namespace Coloring1::Paintingzone
