/*
 * Answers palette lookups by color type. The four getters share Find, and those for the panel
 * entry and the sound fall back on First when the type is missing, while the two color getters
 * fall back on white.
 */
#include "coloring/ColorContainer.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace Coloring1::Paintingzone {

// Scans in list order, so with duplicate types the first model wins. The pointer leads into
// _colors and holds only until that vector changes.
const ColorModel* ColorContainer::Find(ColorType type) const {
    for (const ColorModel& model : _colors) {
        if (model.colorType() == type) {
            return &model;
        }
    }
    return nullptr;
}

const ColorModel* ColorContainer::First() const {
    if (_colors.empty()) {
        Platform::Log::Error("The palette has no colors", this);
        return nullptr;
    }
    return &_colors.front();
}

Platform::Color ColorContainer::GetColorByType(ColorType type) const {
    const ColorModel* model = Find(type);
    return model ? model->color() : Platform::Color::White();
}

Platform::Color ColorContainer::GetGrayColorByType(ColorType type) const {
    const ColorModel* model = Find(type);
    return model ? model->grayColor() : Platform::Color::White();
}

PropertyContainer* ColorContainer::GetPropertyByType(ColorType type) const {
    const ColorModel* model = Find(type);
    if (!model) {
        model = First();
    }
    return model ? model->propertyContainer() : nullptr;
}

std::shared_ptr<Platform::AudioClip> ColorContainer::GetSoundByColorType(ColorType type) const {
    const ColorModel* model = Find(type);
    if (!model) {
        model = First();
    }
    return model ? model->colorSound() : nullptr;
}

} // namespace Coloring1::Paintingzone
