/*
 * Leads the page through its queue of figures. AssetsPrepared fills the queue and shows the first
 * figure, OnDrawed brings LevelEnd, which sends out the figure's sound, and LevelCompleteSignal
 * calls CreateDotsAnimator for the next one. A call that finds the queue empty ends the game.
 */
#include "modes/glow/DotsPrefabInstantiater.h"

#include "modes/glow/BrushColorChanger.h"
#include "modes/glow/DotsAnimator.h"
#include "modes/glow/DotsRemover.h"
#include "modes/glow/GlowColoringStorage.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/Collider2D.h"
#include "platform/paint/CanvasController.h"

namespace Coloring1::PaintingZone::Glowing {

using namespace PaintingZone::SignalEvents;

void DotsPrefabInstantiater::OnEnable() {
    // All three are heard while enabled, so an instantiater enabled again hears them again. The storage
    // raises its event in Start, after every OnEnable of the scene.
    _listenedStorage = _storage;
    if (auto* storage = _listenedStorage.Get()) {
        storage->AssetsPrepared.AddListener(this, &DotsPrefabInstantiater::GetDotsPrefabsList);
    }
    ::Messaging::Signals::Get<LevelCompleteSignal>().AddListener(this, &DotsPrefabInstantiater::CreateDotsAnimator);
    _listenedRemover = _dotsAnimator;
    if (auto* remover = _listenedRemover.Get()) {
        remover->OnDrawed.AddListener(this, &DotsPrefabInstantiater::LevelEnd);
    }
}

void DotsPrefabInstantiater::OnDisable() {
    // The listeners come off the objects remembered in OnEnable, not the scene-set fields, which
    // may have been changed since; a destroyed object yields null and is skipped.
    if (auto* storage = _listenedStorage.Get()) {
        storage->AssetsPrepared.RemoveListener(this, &DotsPrefabInstantiater::GetDotsPrefabsList);
    }
    _listenedStorage = nullptr;
    ::Messaging::Signals::Get<LevelCompleteSignal>().RemoveListener(this, &DotsPrefabInstantiater::CreateDotsAnimator);
    if (auto* remover = _listenedRemover.Get()) {
        remover->OnDrawed.RemoveListener(this, &DotsPrefabInstantiater::LevelEnd);
    }
    _listenedRemover = nullptr;
}

void DotsPrefabInstantiater::GetDotsPrefabsList() {
    if (!_storage) {
        return;
    }
    _dotsAnimators = _storage->DotsPrefabs();
    // The queue is a copy that shrinks as figures are shown; `_dotsAnimators` keeps the whole
    // list.
    _queue.assign(_dotsAnimators.begin(), _dotsAnimators.end());
    CreateDotsAnimator();
}

void DotsPrefabInstantiater::CreateDotsAnimator() {
    if (_dotsDeletedSignaled) {
        return;
    }
    if (_queue.empty()) {
        // The flag is set before the signal goes out, so a listener that leads back here cannot
        // end the game twice.
        _dotsDeletedSignaled = true;
        ::Messaging::Signals::Get<GameEndSignal>().Dispatch();
        return;
    }
    if (auto* last = _lastPrefab.Get()) {
        // Destroy waits for the end of the frame; inactive now, the old figure no longer hears the clear below.
        last->SetActive(false);
        Platform::Destroy(last);
    }
    if (_dotsRemover) {
        auto& collector = _dotsRemover->sceneObject();
        if (_dotDefaultPosition) {
            collector.transform().SetPosition(_dotDefaultPosition->Position());
        }
        // The path is reset while the trigger is still off from the last figure, so the jump to
        // the parking place is not taken for a stroke over dots.
        if (auto* body = collector.GetComponent<Platform::Rigidbody2D>()) {
            body->ResetPath();
        }
        // DotsRemover switches its trigger off when a figure is done. It must be on before the new
        // figure reports its dots, because a count of zero completes the figure only with the
        // trigger enabled.
        _dotsRemover->SetEnabled(true);
    }
    // Clearing comes before the new figure exists, which would otherwise answer by building its
    // dots again.
    if (_canvasController) {
        _canvasController->Clear();
    }

    // The entry is moved out first, since pop_front destroys the one in the queue.
    GlowPrefab figure = std::move(_queue.front());
    _queue.pop_front();
    // Kept until LevelEnd, when the figure's entry is long gone; null if the figure has no word
    // sound.
    _currentSound = figure.WordName();
    auto* object = Platform::Instantiate(figure.DotsAnimator(), _figureParent);
    if (object) {
        object->transform().SetLocalPosition({0, 0, 0});
        object->transform().SetLocalRotation(Platform::Quaternion::Identity());
    }
    _lastPrefab = object;
    if (_brushColorChanger) {
        _brushColorChanger->ChangeBrushColor(figure.Color());
    }
}

void DotsPrefabInstantiater::LevelEnd() {
    // The signal below goes out even without a figure, because the next figure waits for the
    // answer to it.
    if (auto* figure = _lastPrefab.Get() ? _lastPrefab.Get()->GetComponent<DotsAnimator>() : nullptr) {
        figure->ShowGuides(false);
    }
    ::Messaging::Signals::Get<LevelEndSignal>().Dispatch(_currentSound);
}

} // namespace Coloring1::PaintingZone::Glowing
