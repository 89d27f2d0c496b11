/*
 * Turns a button click on a strip entry into a snap of its strip, listening only while the
 * component is enabled.
 */
#include "coloring/Tools/PropertyClickHandler.h"

#include "coloring/Tools/CustomScrollRect.h"
#include "coloring/Tools/PropertyContainer.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace Coloring1::Coloring::Tools::ScrollPanel {

void PropertyClickHandler::Awake() {
    _propertyContainer = GetComponent<PropertyContainer>();
    _button = GetComponent<Platform::UI::Button>();
}

void PropertyClickHandler::OnEnable() {
    if (_button) {
        _button->onClick.AddListener(this, &PropertyClickHandler::OnClick);
    }
}

void PropertyClickHandler::OnDisable() {
    if (_button) {
        _button->onClick.RemoveListener(this, &PropertyClickHandler::OnClick);
    }
}

void PropertyClickHandler::OnClick() {
    if (_scroll) {
        // The index is read at the click and not kept from Awake, because an endless list reorders
        // its children as it wraps.
        _scroll->LerpByContentItemId(sceneObject().GetSiblingIndex(), true);
    }
}

} // namespace Coloring1::Coloring::Tools::ScrollPanel
