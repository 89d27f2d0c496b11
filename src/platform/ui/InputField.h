#pragma once
// InputField: a line (or lines) of text the user types into.
//
// A press focuses the field (it becomes the selected object); keyboard text and keys then edit it at the
// caret, replacing the selection. Every character passes the content type's rule and the character limit
// (in characters, not bytes); pasted and code-set text passes the same rules. Enter ends a single-line
// edit, Escape ends it and restores the text it started with (the field holds the back key while editing, so
// the key never leaves the screen then); losing the selection ends it too.
// onValueChanged follows every change; onEndEdit is raised when an edit ends.
//
// A change handler may set the field's text again (to reformat it): the new text is taken and shown, and
// no nested onValueChanged is raised for it.

#include "platform/core/Event.h"
#include "platform/input/BackKey.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace Platform::UI {

class Text;
class InputCaret;

class InputField : public Selectable, public IKeyboardTarget {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    // Shared by every field; the display layer mirrors it to the system clipboard.
    static inline std::string clipboard;

    const std::string& text() const { return _text; }
    // Passes the content rule and the limit; raises onValueChanged when the text changed.
    void SetText(std::string_view text) { SetText(text, true); }
    void SetTextWithoutNotify(std::string_view text) { SetText(text, false); }
    int characterLimit() const { return _characterLimit; }
    // 0 means no limit; a shorter limit cuts the text.
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return _contentType; }
    void SetContentType(ContentType type);
    LineType lineType() const { return _lineType; }
    void SetLineType(LineType type) { _lineType = type; }
    bool readOnly = false;
    float caretBlinkRate = 0.85f;

    Text* textComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool isFocused() const { return _focused; }
    // The graphic that draws the caret and the selection (made with the text component).
    InputCaret* caret() const { return _caret.Get(); }
    void ActivateInputField();
    void DeactivateInputField();

    // In characters from the start.
    int caretPosition() const { return _focus; }
    void SetCaretPosition(int position);
    int selectionAnchorPosition() const { return _anchor; }
    int selectionFocusPosition() const { return _focus; }
    void SetSelection(int anchor, int focus);
    std::string SelectedText() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(Key key, bool shift) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetText(std::string_view text, bool notify);
    // The character to insert for `ch` at `position` of `text`, or 0 to refuse it.
    char32_t Validate(const std::u32string& text, int position, char32_t ch) const;
    std::u32string Filter(std::u32string_view input) const;
    void Insert(std::u32string_view input);
    void DeleteSelection();
    void Commit();
    void UpdateLabel();
    void EnsureCaret();
    bool HasSelection() const { return _anchor != _focus; }
    bool multiLine() const { return _lineType != LineType::SingleLine; }

    std::string _text;
    std::u32string _chars;
    std::string _originalText;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    LineType _lineType = LineType::SingleLine;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    Ref<InputCaret> _caret;
    bool _focused = false;
    BackKey::Handle _back; // held while editing
    bool _notifying = false;
    int _anchor = 0;
    int _focus = 0;
};

} // namespace Platform::UI
