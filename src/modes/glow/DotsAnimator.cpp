/*
 * Builds one dot per line point and a looping scale animation over them. Start, if
 * `_createOnStart` is set, or a cleared canvas leads to CreateDots, which gathers the points,
 * announces their number, places the dots and fills the sequence. CreateDots appends to
 * `_linePoints`, so that list must be empty when it is called again; DeleteAllDots sees to this
 * before it rebuilds.
 */
#include "modes/glow/DotsAnimator.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"

#include <cmath>

namespace Coloring1::PaintingZone::Glowing {

using CanvasCleared = SignalEvents::CanvasClearedSignal;
using DotPointsCreated = SignalEvents::DotPointsCreatedSignal;
using GameEnd = PaintingZone::SignalEvents::GameEndSignal;

void DotsAnimator::OnEnable() {
    ::Messaging::Signals::Get<CanvasCleared>().AddListener(this, &DotsAnimator::DeleteAllDots);
    ::Messaging::Signals::Get<GameEnd>().AddListener(this, &DotsAnimator::SetGameEndState);
}

void DotsAnimator::OnDisable() {
    ::Messaging::Signals::Get<CanvasCleared>().RemoveListener(this, &DotsAnimator::DeleteAllDots);
    ::Messaging::Signals::Get<GameEnd>().RemoveListener(this, &DotsAnimator::SetGameEndState);
}

void DotsAnimator::OnDestroy() {
    // The sequence loops without end and would otherwise outlive the figure whose dots it scales.
    _dotsAnimationSequence.Kill();
}

void DotsAnimator::Start() {
    // Line widths are world units; the guide's width was given in the figure's (canvas) units.
    for (auto* line : _lines) {
        if (line) {
            // A mirrored figure has a negative x scale, but a width must be positive: a scale of
            // -0.5 gives 0.5.
            line->widthMultiplier = std::abs(line->transform().LossyScale().x);
        }
    }
    if (_createOnStart) {
        CreateDots();
    }
}

void DotsAnimator::CreateDots() {
    // A clear after the end of the game still removes the old dots, but this return keeps new ones
    // from being built.
    if (_gameEnd) {
        return;
    }
    std::vector<std::size_t> strokeStarts;
    for (auto* line : _lines) {
        if (!line || line->positionCount() == 0) {
            continue;
        }
        // The index of the stroke's first point is noted before its points are added: strokes of 4
        // and 3 points start at 0 and 4.
        strokeStarts.push_back(_linePoints.size());
        for (int i = 0; i < line->positionCount(); ++i) {
            _linePoints.push_back(line->GetPosition(i));
        }
    }
    ShowGuides(true);
    ::Messaging::Signals::Get<DotPointsCreated>().Dispatch(Quantity());
    // The dots come after the count has gone out, so the collector already holds this figure's
    // number when it touches one.
    ShowInstantiateDots(_linePoints);
    // Each stroke's first dot shows where the finger goes down.
    for (std::size_t start : strokeStarts) {
        auto* dot = start < _usedPoints.size() ? _usedPoints[start].Get() : nullptr;
        if (auto* picture = dot ? dot->GetComponentInChildren<Platform::SpriteRenderer>() : nullptr) {
            picture->SetColor(_startColor);
        }
    }
    CreateSequence();
    for (const auto& dot : _usedPoints) {
        DotAnimation(*dot.Get());
    }
    // The pause is part of the sequence and is therefore repeated with each loop.
    _dotsAnimationSequence.AppendInterval(_loopDelay);
    _dotsAnimationSequence.SetLoops(-1, Platform::LoopType::Restart);
}

void DotsAnimator::ShowInstantiateDots(const std::vector<Platform::Vector3>& positions) {
    // This only forgets earlier dots; destroying them is left to DeleteAllDots.
    _usedPoints.clear();
    _usedPoints.reserve(positions.size());
    for (const auto& position : positions) {
        auto* dot = Platform::Instantiate(_dotPrefab, &sceneObject());
        if (!dot) {
            continue;
        }
        dot->transform().SetLocalPosition(position);
        dot->transform().SetLocalScale({_scale, _scale, 1});
        _usedPoints.push_back(dot);
    }
}

void DotsAnimator::CreateSequence() {
    _dotsAnimationSequence.Kill();
    _dotsAnimationSequence = Platform::Sequence::Create();
}

void DotsAnimator::DotAnimation(Platform::SceneObject& dot) {
    auto& transform = dot.transform();
    // Join starts together with the tween added last, here the previous dot's shrinking. With 0.5
    // s per step, three dots take 0.5 * 4 = 2 s, and the default pause makes a loop of 3 s.
    _dotsAnimationSequence.Join(
        Platform::TransformTweens::Scale(transform, {_showScale, _showScale, 1}, _scaleDuration));
    _dotsAnimationSequence.Append(Platform::TransformTweens::Scale(transform, {_scale, _scale, 1}, _scaleDuration));
}

void DotsAnimator::ShowGuides(bool shown) {
    for (auto* line : _lines) {
        if (line) {
            line->SetEnabled(shown);
        }
    }
}

void DotsAnimator::DeleteAllDots() {
    // The tweens act on the dots' transforms, so they are ended before the dots are destroyed.
    _dotsAnimationSequence.Kill();
    for (const auto& dot : _usedPoints) {
        if (auto* object = dot.Get()) {
            Platform::Destroy(object);
        }
    }
    _usedPoints.clear();
    _linePoints.clear();
    CreateDots();
}

} // namespace Coloring1::PaintingZone::Glowing
