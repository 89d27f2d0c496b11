#include "platform/ui/Text.h"

namespace Platform::UI {

void Text::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        SetLayoutDirty();
    }
}

void Text::SetFont(std::string family) {
    if (family != _font) {
        _font = std::move(family);
        SetLayoutDirty();
    }
}

void Text::SetFontSize(int size) {
    SetAndRelayout(_fontSize, size < 1 ? 1 : size);
}

int Text::DrawnFontSize() const {
    return _fontSize;
}

float Text::preferredWidth() const {
    return -1;
}

float Text::preferredHeight() const {
    return -1;
}

} // namespace Platform::UI
