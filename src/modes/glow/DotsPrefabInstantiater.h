#pragma once
// DotsPrefabInstantiater: shows the page's figures one after another. For each it parks and arms the
// collector, clears the canvas, places the figure and switches the brush to its color; a traced figure's
// name is spoken (LevelEndSignal), and when that is done (LevelCompleteSignal) the next one follows. After
// the last one GameEndSignal is sent, once.

#include "modes/glow/GlowTracingAsset.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <deque>
#include <memory>
#include <vector>

namespace Platform {
class AudioClip;
class Collider2D;
class SceneObject;
class Transform;
} // namespace Platform
namespace Platform::Paint {
class CanvasController;
}

namespace Coloring1::PaintingZone::Glowing {

class BrushColorChanger;
class DotsRemover;
class GlowColoringStorage;

class DotsPrefabInstantiater : public Platform::Component {
public:
    // Scene-set.
    GlowColoringStorage* _storage = nullptr;
    Platform::Paint::CanvasController* _canvasController = nullptr;
    BrushColorChanger* _brushColorChanger = nullptr;
    Platform::Collider2D* _dotsRemover = nullptr;
    Platform::Transform* _dotDefaultPosition = nullptr;
    DotsRemover* _dotsAnimator = nullptr;
    Platform::SceneObject* _figureParent = nullptr; // the canvas: figures are placed at its origin

    void GetDotsPrefabsList();
    void CreateDotsAnimator();
    void LevelEnd();

    Platform::SceneObject* LastPrefab() const { return _lastPrefab.Get(); }
    std::size_t FiguresLeft() const { return _queue.size(); }
    bool IsEnded() const { return _dotsDeletedSignaled; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<GlowColoringStorage> _listenedStorage;
    Platform::Ref<DotsRemover> _listenedRemover;
    std::vector<GlowPrefab> _dotsAnimators;
    std::deque<GlowPrefab> _queue;
    Platform::Ref<Platform::SceneObject> _lastPrefab;
    bool _dotsDeletedSignaled = false;
    std::shared_ptr<Platform::AudioClip> _currentSound;
};

} // namespace Coloring1::PaintingZone::Glowing
