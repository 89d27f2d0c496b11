/*
 * Ties the localized string to the text component on the same object; the callback holds a Ref, so
 * a value that arrives after the text is gone is dropped.
 */
#include "parental/LocalizedLabel.h"

#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Coloring1::Parental {

void LocalizedLabel::Awake() {
    Platform::Ref<Platform::UI::Text> label(GetComponent<Platform::UI::Text>());
    _text = std::make_unique<Platform::LocalizedText>(_key, [label](const std::string& value) {
        if (auto* text = label.Get()) {
            text->SetText(value);
        }
    });
}

} // namespace Coloring1::Parental
