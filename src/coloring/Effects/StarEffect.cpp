/*
 * Plays a pooled particle burst at the end of a stroke, tinted and textured from the current
 * choice. Strip and brush events feed SetProperty, which stores the color and prepares a
 * star-shaped texture; PlayParticle later applies both to a burst from the pool. Bursts in flight
 * wait in _playing until the ReleaseFinished routine finds them stopped and hands them back.
 */
#include "coloring/Effects/StarEffect.h"

#include "coloring/Tools/BrushTool.h"
#include "coloring/Tools/CustomScrollRect.h"
#include "coloring/Tools/PropertyContainer.h"
#include "coloring/Tools/ScrollBrushSwitcher.h"

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/CanvasInput.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

#include <algorithm>

namespace Coloring1::Paintingzone {

using Coloring::Tools::Brush::BrushTool;
using Coloring::Tools::ScrollPanel::CustomScrollRect;
using Coloring::Tools::ScrollPanel::PropertyContainer;

void StarEffect::Awake() {
    if (!_starParticle) {
        Platform::Log::Warning("StarEffect has no star burst template: strokes spark nothing", this);
        return;
    }
    // The pool exists only when there is a template, and PlayParticle tests for it before use. A
    // negative capacity from the scene counts as 0.
    _objectPool.emplace([this] { return CreateBurst(); }, std::max(_poolCapacity, 0));
    _playing.reserve(static_cast<std::size_t>(std::max(_poolCapacity, 1)) * 2);
}

Platform::ParticleSystem* StarEffect::CreateBurst() {
    auto* burst = Platform::Instantiate<Platform::ParticleSystem>(_starParticle, &sceneObject());
    if (!burst) {
        return nullptr;
    }
    ++_created;
    burst->main.playOnAwake = false;
    burst->Stop(Platform::ParticleStopBehavior::StopEmittingAndClear);
    // The first burst's texture is read before PlayParticle can put a pattern on it, so this is
    // the stars' own picture. It serves as the cutting mask and as the look without a pattern.
    if (_created == 1) {
        _templateTexture = burst->sharedMaterial()->mainTexture;
    }
    return burst;
}

void StarEffect::OnEnable() {
    _listened = _canvasInput;
    if (auto* input = _listened.Get()) {
        input->OnDrawEnd.AddListener(this, &StarEffect::PlayParticle);
    }
    CustomScrollRect::OnPropertyChanged.AddListener(this, &StarEffect::TakeStripEntry);
    BrushTool::OnPropertyChanged.AddListener(this, &StarEffect::SetProperty);
    // Color by number's buckets reach SetColorStar through their own listener (this layer knows no buckets).
    if (!_playing.empty() && !_releaser) {
        // Bursts handed out before a disable may still be in _playing; without a running check
        // they would not return to the pool until another stroke started one.
        _releaser = StartRoutine(ReleaseFinished());
    }
}

void StarEffect::OnDisable() {
    if (auto* input = _listened.Get()) {
        input->OnDrawEnd.RemoveListener(this, &StarEffect::PlayParticle);
    }
    _listened = nullptr;
    CustomScrollRect::OnPropertyChanged.RemoveListener(this, &StarEffect::TakeStripEntry);
    BrushTool::OnPropertyChanged.RemoveListener(this, &StarEffect::SetProperty);
}

void StarEffect::TakeStripEntry(PropertyContainer* property) {
    if (property && Coloring::Tools::ScrollPanel::IsOnFrontStrip(*property)) {
        SetProperty(property);
    }
}

void StarEffect::SetProperty(PropertyContainer* property) {
    if (!property) {
        _color = Platform::Color::White();
        _texture2D = nullptr;
        _patternStars = nullptr;
        return;
    }
    _color = property->color();
    _texture2D = property->texture2D();
    _patternStars = nullptr;
    if (!_texture2D) {
        return;
    }
    // The weak pointers don't keep old patterns alive. An expired one locks to null and can't
    // match, since _texture2D is set here.
    for (const auto& [pattern, cut] : _cut) {
        if (pattern.lock() == _texture2D) {
            _patternStars = cut;
            return;
        }
    }
    auto star = std::dynamic_pointer_cast<Platform::Texture2D>(_templateTexture);
    // If the template's texture is not a Texture2D there are no pixels to cut with, so the pattern
    // is used whole; that result is remembered too.
    _patternStars = star ? std::shared_ptr<Platform::Texture>(StarShaped(*_texture2D, *star)) : _texture2D;
    _cut.emplace_back(_texture2D, _patternStars);
}

std::shared_ptr<Platform::Texture2D> StarEffect::StarShaped(const Platform::Texture2D& pattern,
                                                            const Platform::Texture2D& star) {
    auto shape = star.GetPixels32();
    auto fill = pattern.GetPixels32();
    const int w = star.width(), h = star.height(), pw = pattern.width(), ph = pattern.height();
    // An empty pattern would make the modulo below divide by zero; it is skipped, and the result
    // is a plain copy of the star.
    if (pw > 0 && ph > 0) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Platform::Color32& out = shape[static_cast<std::size_t>(y) * w + x];
                // The pattern repeats when it is smaller than the star: with a pattern 48 pixels
                // wide, column 50 of the star reads column 2.
                const Platform::Color32& in = fill[static_cast<std::size_t>(y % ph) * pw + x % pw];
                // The color comes from the pattern and the two alphas multiply: 128 and 128 give
                // 128 * 128 / 255 = 64. The star's alpha must be read before this write replaces
                // it.
                out = {in.r, in.g, in.b, static_cast<std::uint8_t>(out.a * in.a / 255)};
            }
        }
    }
    auto cut = std::make_shared<Platform::Texture2D>(w, h);
    cut->SetPixels32(shape);
    cut->Apply();
    cut->SetName(pattern.name() + " stars");
    return cut;
}

void StarEffect::SetColorStar(Platform::Color color, const std::vector<Platform::Color>&, int) {
    _color = color;
}

void StarEffect::PlayParticle(Platform::Vector2 position) {
    if (!_objectPool) {
        return;
    }
    // This comes before the texture is chosen below, because creating the first burst is what
    // fills _templateTexture.
    Platform::ParticleSystem* burst = _objectPool->GetItem();
    if (!burst) {
        return;
    }
    burst->main.startColor = _color;
    // A pooled burst keeps what it was last given: without a pattern it shows the template's stars again.
    std::shared_ptr<Platform::Texture> texture = _patternStars ? _patternStars : _templateTexture;
    Platform::Material& material = burst->material();
    if (material.mainTexture != texture) {
        material.mainTexture = std::move(texture);
    }
    Platform::Vector3 world{position.x, position.y, 0};
    auto* input = _listened.Get();
    if (input && input->_canvasController) {
        // Turns canvas units into world units. Without an input or its controller the position is
        // taken as world units already. Either way the depth is replaced by BURST_Z.
        world = input->_canvasController->transform().TransformPoint(world);
    }
    burst->transform().SetPosition({world.x, world.y, BURST_Z});
    burst->Play();
    _playing.push_back(burst);
    // One routine serves all bursts, and it ends when _playing runs empty, so a stroke after a
    // pause has to start it again.
    if (!_releaser) {
        _releaser = StartRoutine(ReleaseFinished());
    }
}

Platform::Routine StarEffect::ReleaseFinished() {
    // One check for every burst in flight: a routine per burst would make a new one at every stroke.
    while (!_playing.empty()) {
        co_await Platform::WaitForSeconds(_delayToRelease);
        std::size_t kept = 0;
        for (Platform::ParticleSystem* burst : _playing) {
            if (burst->isPlaying()) {
                // Packs the bursts still playing to the front, in order: of A, B, C with B
                // finished, A and C take slots 0 and 1, and the resize to 2 drops the rest.
                _playing[kept++] = burst;
            } else {
                _objectPool->ReleaseItem(burst);
            }
        }
        _playing.resize(kept);
    }
}

} // namespace Coloring1::Paintingzone
