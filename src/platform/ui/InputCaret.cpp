/*
 * Draws either the selection or a blinking caret for a focused field, and nothing for an unfocused
 * one. Positions come from the text component, and the blink is worked out from the time since
 * RestartBlink, with no state of its own to advance.
 */
#include "platform/ui/InputCaret.h"

#include "platform/core/Time.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

void InputCaret::RestartBlink() {
    _blinkStart = Time::unscaledTime();
    SetVerticesDirty();
}

bool InputCaret::CaretVisible() const {
    auto* field = _field.Get();
    if (!field || !field->isFocused()) {
        return false;
    }
    if (field->caretBlinkRate <= 0) {
        return true;
    }
    double period = 1.0 / field->caretBlinkRate;
    // Shown in the first half of a period: at rate 2 that is 0.25 of every 0.5 seconds.
    return std::fmod(Time::unscaledTime() - _blinkStart, period) < period * 0.5;
}

void InputCaret::PopulateQuads(UiQuads& out) {
    auto* field = _field.Get();
    auto* text = field ? field->textComponent() : nullptr;
    if (!text || !field->isFocused()) {
        return;
    }
    Rect line = text->LineBox();
    int anchor = field->selectionAnchorPosition();
    int focus = field->selectionFocusPosition();
    if (anchor != focus) {
        for (auto [a, b] : text->SelectionSpans(anchor, focus)) {
            out.push_back(
                AlignedQuad(&WhiteTexture(), {a, line.y, b - a, line.height}, {0, 0, 1, 1}, selectionColor * tint()));
        }
        return;
    }
    if (CaretVisible()) {
        // At least 2 wide, growing with the font: size 42 gives 3.
        float width = std::max(2.0f, static_cast<float>(text->fontSize()) / 14.0f);
        float x = text->CaretX(focus);
        out.push_back(AlignedQuad(&WhiteTexture(), {x - width * 0.5f, line.y, width, line.height}, {0, 0, 1, 1},
                                  caretColor * tint()));
    }
}

} // namespace Platform::UI
