#pragma once
// InputCaret: draws an input field's caret (blinking) and its selection over the field's text. The field
// adds it on an object under its text component, stretched over the text's rect, so that the text's
// caret places are its own.

#include "platform/core/Color.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

class InputField;

class InputCaret final : public Graphic {
public:
    Color caretColor = Color{0.2f, 0.2f, 0.2f, 1};
    Color selectionColor = Color{0.65f, 0.8f, 1, 0.6f};

    void SetField(InputField* field) { _field = field; }
    // The caret shows at once (after a tap or a typed character) and blinks from then on.
    void RestartBlink();
    bool CaretVisible() const;

    void PopulateQuads(UiQuads& out) override;

protected:
    void Awake() override { SetRaycastTarget(false); }

private:
    Ref<InputField> _field;
    double _blinkStart = 0;
};

} // namespace Platform::UI
