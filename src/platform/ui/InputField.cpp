/*
 * Edits a line or block of text with a caret, a selection and rules for the characters taken. The
 * text is held twice, as code points in _chars, which _anchor and _focus index, and as UTF-8 in
 * _text, which listeners receive; a change has to update both. Typing, deleting and pasting go
 * through Insert, while text set from code goes through SetText and Filter, and both paths ask
 * Validate about a character. Activation and deactivation bracket an edit, keeping focus, the back
 * key and the event system's selection in step.
 */
#include "platform/ui/InputField.h"

#include "platform/io/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputCaret.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Platform::UI {

namespace {

bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char32_t c) {
    // Letters of every script: what is neither ASCII punctuation, a digit, a space nor a control.
    return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0xFFFD);
}
// The at sign and the dot are left out because Validate has position rules for them.
constexpr std::u32string_view EMAIL_SPECIALS = U"!#$%&'*+-/=?^_`{|}~";

} // namespace

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // The edit ends before the base class disables, so onEndEdit fires first.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    UpdateLabel();
    EnsureCaret();
}

void InputField::EnsureCaret() {
    auto* text = _textComponent.Get();
    if (!text) {
        return;
    }
    // Called on each activation, so a caret already under this text is kept. After a change of
    // text component the parent differs and a new caret is made.
    if (auto* caret = _caret.Get(); caret && caret->sceneObject().Parent() == &text->sceneObject()) {
        return;
    }
    auto* object = SceneObject::Create("Caret", &text->sceneObject());
    auto& rect = RectTransform::Of(*object);
    // Stretched over the text with the text's pivot: the same local space.
    rect.SetPivot(text->rectTransform().pivot());
    rect.StretchOverParent();
    auto* caret = object->AddComponent<InputCaret>();
    caret->SetField(this);
    _caret = caret;
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    // Zero means no limit, and negative values become zero. Setting the text again applies the new
    // limit at once: "12345" with limit 3 becomes "123" and listeners are told.
    _characterLimit = std::max(0, limit);
    SetText(_text, true);
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    SetText(_text, true);
}

// Decides on one character about to go in at position, where text doesn't contain it yet. Returns
// the character to insert, which may differ from ch, or 0 to refuse it. The position must lie
// within 0 to the text's size, since neighbours are read from it.
char32_t InputField::Validate(const std::u32string& text, int position, char32_t ch) const {
    if (ch == '\n' || ch == '\r') {
        return _lineType == LineType::MultiLineNewline && _contentType == ContentType::Standard ? U'\n' : 0;
    }
    if (ch < 0x20 || ch == 0x7F) {
        return 0;
    }
    auto pos = static_cast<std::size_t>(position);
    switch (_contentType) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
        return ch;
    case ContentType::IntegerNumber:
    case ContentType::DecimalNumber: {
        if (IsDigit(ch)) {
            // Nothing goes before a minus sign.
            return pos == 0 && !text.empty() && text[0] == '-' ? 0 : ch;
        }
        if (ch == '-') {
            return pos == 0 && (text.empty() || text[0] != '-') ? ch : 0;
        }
        // Either separator is stored as a dot and a second one is refused: "1,5,2" becomes "1.52".
        if (_contentType == ContentType::DecimalNumber && (ch == '.' || ch == ',')) {
            bool hasPoint = text.find(U'.') != std::u32string::npos || text.find(U',') != std::u32string::npos;
            return hasPoint ? 0 : U'.';
        }
        return 0;
    }
    case ContentType::Pin:
        return IsDigit(ch) ? ch : 0;
    case ContentType::Alphanumeric:
        return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
    case ContentType::Name: {
        // The start of the text counts as following a space, so its first letter is raised too. An
        // apostrophe starts no new word: "anna o'neil" becomes "Anna O'neil".
        char32_t before = pos > 0 ? text[pos - 1] : U' ';
        if (IsLetter(ch)) {
            bool wordStart = before == U' ';
            if (wordStart && ch >= 'a' && ch <= 'z') {
                return ch - 'a' + 'A';
            }
            return ch;
        }
        if (ch == ' ' || ch == '\'') {
            char32_t after = pos < text.size() ? text[pos] : U'\n';
            return pos > 0 && before != ' ' && before != '\'' && after != ' ' && after != '\'' ? ch : 0;
        }
        return 0;
    }
    case ContentType::EmailAddress: {
        if (IsAsciiLetter(ch) || IsDigit(ch)) {
            return ch;
        }
        if (ch == '@') {
            return pos > 0 && text.find(U'@') == std::u32string::npos ? ch : 0;
        }
        if (EMAIL_SPECIALS.find(ch) != std::u32string_view::npos) {
            return ch;
        }
        if (ch == '.') {
            char32_t before = pos > 0 ? text[pos - 1] : U' ';
            char32_t after = pos < text.size() ? text[pos] : U'\n';
            // Refuses a dot at the start, beside another dot or right after the at sign: "a@.b" is
            // taken as "a@b".
            return pos > 0 && before != '.' && after != '.' && before != '@' ? ch : 0;
        }
        return 0;
    }
    }
    return 0;
}

// Replays the input as if typed at the end of an empty field. The limit counts accepted code
// points, so refused characters use none of it: a Pin with limit 2 turns "1a2b3" into "12".
std::u32string InputField::Filter(std::u32string_view input) const {
    std::u32string out;
    for (char32_t ch : input) {
        if (_characterLimit > 0 && static_cast<int>(out.size()) >= _characterLimit) {
            break;
        }
        if (char32_t accepted = Validate(out, static_cast<int>(out.size()), ch)) {
            out.push_back(accepted);
        }
    }
    return out;
}

void InputField::SetText(std::string_view text, bool notify) {
    // Decoded before _text is assigned, because callers such as SetContentType pass a view of
    // _text itself.
    std::u32string filtered = Filter(Utf8::Decode(text));
    std::string encoded = Utf8::Encode(filtered);
    bool changed = encoded != _text;
    _chars = std::move(filtered);
    _text = std::move(encoded);
    int size = static_cast<int>(_chars.size());
    // A focused field keeps its caret and selection as far as the new length allows; an unfocused
    // one puts the caret at the end.
    _anchor = std::min(_anchor, size);
    _focus = std::min(_focus, size);
    if (!_focused) {
        _anchor = _focus = size;
    }
    // Runs even when the text is the same, since a new content type may change how it is shown.
    // Listeners are called last, when text, caret and label already agree.
    UpdateLabel();
    if (changed && notify) {
        Commit();
    }
}

void InputField::Commit() {
    if (_notifying) {
        return; // a handler rewriting the text: taken above, not announced again
    }
    _notifying = true;
    try {
        onValueChanged.Invoke(_text);
    } catch (...) {
        _notifying = false;
        throw;
    }
    _notifying = false;
}

void InputField::UpdateLabel() {
    if (auto* placeholder = _placeholder.Get()) {
        placeholder->SetEnabled(_chars.empty());
    }
    auto* label = _textComponent.Get();
    if (!label) {
        return;
    }
    if (_contentType == ContentType::Password || _contentType == ContentType::Pin) {
        // One star per code point, not per byte, so caret positions in the label match indices
        // into _chars.
        label->SetText(std::string(_chars.size(), '*'));
    } else {
        label->SetText(_text);
    }
    if (auto* caret = _caret.Get()) {
        caret->RestartBlink();
    }
}

void InputField::SetCaretPosition(int position) {
    SetSelection(position, position);
}

// The anchor is the fixed end and the focus the moving one, so the anchor may be the larger. Both
// are clamped to the text, and equal values mean a plain caret.
void InputField::SetSelection(int anchor, int focus) {
    int size = static_cast<int>(_chars.size());
    _anchor = std::clamp(anchor, 0, size);
    _focus = std::clamp(focus, 0, size);
    if (auto* caret = _caret.Get()) {
        caret->RestartBlink();
    }
}

std::string InputField::SelectedText() const {
    int from = std::min(_anchor, _focus);
    int to = std::max(_anchor, _focus);
    return Utf8::Encode(
        std::u32string_view(_chars).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) {
        return;
    }
    // Set before the event system is told, so that an OnSelect caused by the selection below
    // returns at the check above.
    _focused = true;
    EnsureCaret();
    if (auto* caret = _caret.Get()) {
        caret->RestartBlink();
    }
    // Kept for Escape, which puts this text back. The whole text is then selected, so the first
    // typed character replaces it.
    _originalText = _text;
    _anchor = 0;
    _focus = static_cast<int>(_chars.size());
    // While editing, the back key ends the edit (as Escape does) and never leaves the screen.
    _back = BackKey::Push(TypeName() + " on " + Path(), [this] { OnKey(Key::Escape, false); });
    if (EventSystem::current().currentSelectedGameObject() != &sceneObject()) {
        EventSystem::current().SetSelectedGameObject(&sceneObject());
    }
}

void InputField::DeactivateInputField() {
    if (!_focused) {
        return;
    }
    // Cleared before listeners run, so a nested or repeated call returns early and onEndEdit fires
    // once per edit. The back key entry calls into this object and is removed here.
    _focused = false;
    _back.Pop();
    _anchor = _focus = static_cast<int>(_chars.size());
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerDown(PointerEventData& data) {
    if (!IsInteractable()) {
        return;
    }
    Selectable::OnPointerDown(data);
    // A tap that finds the field unfocused at this point starts the edit and leaves the whole text
    // selected; a later one moves the caret.
    bool wasFocused = _focused;
    ActivateInputField();
    if (!wasFocused) {
        return;
    }
    // A tap on a focused field puts the caret at the character tapped (at the end beside the text).
    auto* text = _textComponent.Get();
    auto* canvas = text ? text->canvas() : nullptr;
    Vector2 world;
    Vector2 local;
    if (canvas && canvas->ScreenToWorld(data.position, world) && text->rectTransform().WorldToLocal(world, local)) {
        SetCaretPosition(text->CaretIndexAt(local.x));
    } else {
        SetCaretPosition(static_cast<int>(_chars.size()));
    }
}

void InputField::OnSelect(BaseEventData& data) {
    Selectable::OnSelect(data);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& data) {
    DeactivateInputField();
    Selectable::OnDeselect(data);
}

// Changes just _chars and the caret, which ends at the lower edge. Insert brings _text and the
// label up to date afterwards.
void InputField::DeleteSelection() {
    int from = std::min(_anchor, _focus);
    int to = std::max(_anchor, _focus);
    _chars.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    _anchor = _focus = from;
}

// Replaces the selection with the accepted part of the input. Deleting first frees room under the
// limit and lets Validate see the remaining text: with limit 5, "xyz" typed over the "ll" of
// "hello" gives "hexyo" with the caret at 4. Empty input over a selection is how OnKey deletes.
void InputField::Insert(std::u32string_view input) {
    std::u32string chars = _chars;
    int anchor = _anchor;
    int focus = _focus;
    DeleteSelection();
    bool inserted = false;
    for (char32_t ch : input) {
        if (_characterLimit > 0 && static_cast<int>(_chars.size()) >= _characterLimit) {
            break;
        }
        if (char32_t accepted = Validate(_chars, _focus, ch)) {
            _chars.insert(static_cast<std::size_t>(_focus), 1, accepted);
            ++_focus;
            inserted = true;
        }
    }
    _anchor = _focus;
    if (!inserted && anchor == focus) {
        _chars = std::move(chars); // nothing typed and nothing selected: nothing changed
        return;
    }
    std::string encoded = Utf8::Encode(_chars);
    // Replacing a selection with the same characters isn't a change, so no listener is called.
    if (encoded == _text) {
        return;
    }
    _text = std::move(encoded);
    UpdateLabel();
    Commit();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!_focused || readOnly) {
        return;
    }
    Insert(Utf8::Decode(utf8));
}

void InputField::OnKey(Key key, bool shift) {
    if (!_focused) {
        return;
    }
    int size = static_cast<int>(_chars.size());
    // With shift the anchor stays, which extends or shrinks the selection; without it both ends
    // move together.
    auto moveTo = [&](int position) {
        _focus = std::clamp(position, 0, size);
        if (!shift) {
            _anchor = _focus;
        }
    };
    // Deletes the selection if there is one, otherwise the range given. Backspace at the start
    // asks for -1 to 0 and Delete at the end for size to size + 1, and both are ignored.
    auto edit = [&](int from, int to) {
        if (readOnly) {
            return;
        }
        if (!HasSelection()) {
            if (from < 0 || to > size || from >= to) {
                return;
            }
            _anchor = from;
            _focus = to;
        }
        Insert(U"");
    };
    switch (key) {
    case Key::Left:
        // Without shift, Left drops a selection at its lower edge instead of stepping: from anchor
        // 2 and focus 5 the caret goes to 2, not 4.
        moveTo(HasSelection() && !shift ? std::min(_anchor, _focus) : _focus - 1);
        break;
    case Key::Right:
        moveTo(HasSelection() && !shift ? std::max(_anchor, _focus) : _focus + 1);
        break;
    case Key::Home:
        moveTo(0);
        break;
    case Key::End:
        moveTo(size);
        break;
    case Key::Backspace:
        edit(_focus - 1, _focus);
        break;
    case Key::Delete:
        edit(_focus, _focus + 1);
        break;
    case Key::SelectAll:
        SetSelection(0, size);
        break;
    case Key::Copy:
        if (HasSelection() && _contentType != ContentType::Password) {
            clipboard = SelectedText();
        }
        break;
    case Key::Cut:
        if (HasSelection() && _contentType != ContentType::Password && !readOnly) {
            clipboard = SelectedText();
            Insert(U"");
        }
        break;
    case Key::Paste:
        if (!readOnly) {
            // A single-line field takes a pasted block as one line.
            std::u32string pasted = Utf8::Decode(clipboard);
            if (!multiLine()) {
                // Done before Insert because Validate refuses newlines here, which would run lines
                // together: "one" and "two" become "one two", not "onetwo".
                std::replace(pasted.begin(), pasted.end(), U'\n', U' ');
            }
            Insert(pasted);
        }
        break;
    case Key::Enter:
        if (_lineType == LineType::MultiLineNewline) {
            Insert(U"\n");
        } else {
            // Ends the edit before clearing the event system's selection, so the OnDeselect that
            // may follow finds nothing left to end.
            DeactivateInputField();
            EventSystem::current().SetSelectedGameObject(nullptr);
        }
        break;
    case Key::Escape: {
        std::string original = _originalText;
        // Restored while still focused, so onValueChanged, if the text differs, comes before
        // onEndEdit.
        SetText(original, true);
        DeactivateInputField();
        EventSystem::current().SetSelectedGameObject(nullptr);
        break;
    }
    }
}

} // namespace Platform::UI
