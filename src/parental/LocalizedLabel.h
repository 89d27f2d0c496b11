#pragma once
// LocalizedLabel: keeps the text label on its object in the current language.

#include "platform/core/Component.h"
#include "platform/device/localization/LocalizedString.h"

#include <memory>

namespace Coloring1::Parental {

class LocalizedLabel : public Platform::Component {
public:
    Platform::LocalizedString _key; // scene-set

protected:
    void Awake() override;

private:
    std::unique_ptr<Platform::LocalizedText> _text;
};

} // namespace Coloring1::Parental
