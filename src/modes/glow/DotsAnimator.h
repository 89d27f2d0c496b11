#pragma once
// DotsAnimator: one figure on screen. When it starts it places a dot on every point of its lines (line by
// line, point by point), tells the collector how many there are, and runs the dot wave: each dot in turn
// grows and shrinks back while the next one grows, then the wave pauses and starts over. A cleared canvas
// brings every dot back; once the mode has ended no dots are built.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Sequence.h"

#include <vector>

namespace Platform {
class LineRenderer;
class SceneObject;
} // namespace Platform

namespace Coloring1::PaintingZone::Glowing {

class DotsAnimator : public Platform::Component {
public:
    // Scene-set.
    std::vector<Platform::LineRenderer*> _lines;
    Platform::Prefab _dotPrefab;
    float _loopDelay = 1;
    float _showScale = 1.5f;
    float _scale = 1;
    float _scaleDuration = 0.5f;
    bool _createOnStart = true;
    Platform::Color _startColor{1, 0.78f, 0.2f, 1}; // the first dot of each stroke

    void CreateDots();
    void ShowInstantiateDots(const std::vector<Platform::Vector3>& positions);
    void CreateSequence();
    void DeleteAllDots();
    void SetGameEndState() { _gameEnd = true; }
    // A traced figure shows only what the child drew; the dots coming back bring the guides back.
    void ShowGuides(bool shown);

    int Quantity() const { return static_cast<int>(_linePoints.size()); }
    // The placed dots, in path order (hidden ones included; empty entries once destroyed).
    const std::vector<Platform::Ref<Platform::SceneObject>>& UsedPoints() const { return _usedPoints; }
    bool IsGameEnd() const { return _gameEnd; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DotAnimation(Platform::SceneObject& dot);

    std::vector<Platform::Vector3> _linePoints;
    Platform::Sequence _dotsAnimationSequence;
    std::vector<Platform::Ref<Platform::SceneObject>> _usedPoints;
    bool _gameEnd = false;
};

} // namespace Coloring1::PaintingZone::Glowing
