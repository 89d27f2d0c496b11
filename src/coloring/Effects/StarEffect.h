#pragma once
// StarEffect: a small burst of stars where each stroke ends, in the color (and pattern) of the last strip
// entry or bucket chosen. Bursts come from a pool that grows to the number that overlap; one check every
// `_delayToRelease` seconds gives the finished ones back, so drawing makes no objects once it has grown.
// A pattern is cut to the template's star shape once, when it is chosen, so its stars are stars too.

#include "shell/Common/ObjectPool.h"

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Vector2.h"

#include <memory>
#include <optional>
#include <vector>

namespace Platform {
class ParticleSystem;
class Texture;
class Texture2D;
} // namespace Platform
namespace Platform::Paint {
class CanvasInput;
}
namespace Coloring1::Coloring::Tools::ScrollPanel {
class PropertyContainer;
}

namespace Coloring1::Paintingzone {

class StarEffect : public Platform::Component {
public:
    static constexpr float BURST_Z = 5;

    // Scene-set.
    Platform::Prefab _starParticle; // one burst; its material's texture is the stars' own
    int _poolCapacity = 3;
    float _delayToRelease = 0.1f;
    Platform::Color _color = Platform::Color::White();
    Platform::Paint::CanvasInput* _canvasInput = nullptr; // whose stroke ends burst

    // Stroke end points are canvas units of the input's canvas.
    void PlayParticle(Platform::Vector2 position);
    // None: white stars without a pattern; otherwise the entry's color and pattern.
    void SetProperty(Coloring::Tools::ScrollPanel::PropertyContainer* property);
    void TakeStripEntry(Coloring::Tools::ScrollPanel::PropertyContainer* property); // the front strip's only
    // A bucket of color by number: its color, the pattern stays.
    void SetColorStar(Platform::Color color, const std::vector<Platform::Color>& greys, int order);

    Platform::Color color() const { return _color; }
    const std::shared_ptr<Platform::Texture2D>& pattern() const { return _texture2D; }
    // What the next burst shows for the pattern: the pattern inside the stars' outline.
    const std::shared_ptr<Platform::Texture>& patternStars() const { return _patternStars; }
    // `pattern` at its own scale, with the alpha of `star` (the same size as `star`).
    static std::shared_ptr<Platform::Texture2D> StarShaped(const Platform::Texture2D& pattern,
                                                           const Platform::Texture2D& star);
    std::size_t IdleCount() const { return _objectPool ? _objectPool->AvailableCount() : 0; }
    std::size_t BurstCount() const { return _created; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::ParticleSystem* CreateBurst();
    Platform::Routine ReleaseFinished();

    std::optional<Common::Pool::ObjectPool<Platform::ParticleSystem*>> _objectPool;
    std::shared_ptr<Platform::Texture2D> _texture2D;
    std::shared_ptr<Platform::Texture> _templateTexture; // what a burst shows without a pattern
    std::shared_ptr<Platform::Texture> _patternStars;
    // Patterns already cut, by pattern: a strip has a handful, chosen again and again.
    std::vector<std::pair<std::weak_ptr<Platform::Texture2D>, std::shared_ptr<Platform::Texture>>> _cut;
    std::vector<Platform::ParticleSystem*> _playing; // bursts handed out, checked until they finish
    Platform::RoutineHandle _releaser;
    Platform::Ref<Platform::Paint::CanvasInput> _listened;
    std::size_t _created = 0;
};

} // namespace Coloring1::Paintingzone
