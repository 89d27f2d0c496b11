/*
 * Gives LocalizedText the key and a callback that writes each reported value into the mesh,
 * provided the mesh still exists when the callback runs.
 */
#include "menu/MainMenu/Text/LocalizedTitle.h"

#include "platform/core/Object.h"
#include "platform/ui/TextMesh.h"

namespace Coloring1::Menu::MainMenu::Text {

void LocalizedTitle::Awake() {
    Platform::Ref<Platform::UI::TextMesh> mesh(GetComponent<Platform::UI::TextMesh>());
    _text = std::make_unique<Platform::LocalizedText>(_key, [mesh](const std::string& value) {
        if (auto* text = mesh.Get()) {
            text->SetText(value);
        }
    });
}

} // namespace Coloring1::Menu::MainMenu::Text
