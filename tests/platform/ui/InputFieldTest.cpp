/*
 * Types into an InputField through the event system and checks its text, caret, selection and the
 * label that shows it. InputFixture builds one field at the screen centre and keeps the strings
 * passed to onValueChanged and onEndEdit in `changes` and `ends`. A test calls Focus first, since
 * text typed without focus is dropped, then Type and Press, whose effect can be read at once. The
 * back key and shortcut tests feed SDL events to Input instead, and those need a frame before they
 * count.
 */
#include "UiTestSupport.h"

#include "platform/input/BackKey.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace UiTest;

namespace {

struct InputFixture : testing::Test {
    void SetUp() override {
        SetScreen(1920, 1080);
        canvas = MakeCanvas();
        auto* box = MakeGraphic(canvas->sceneObject(), "Field", {400, 60});
        label = MakeGraphic<Text>(box->sceneObject(), "Text", {380, 50});
        placeholder = MakeGraphic<Text>(box->sceneObject(), "Placeholder", {380, 50});
        field = box->sceneObject().AddComponent<InputField>();
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        // Both listeners write into the fixture through `this`, so the field must have ended its
        // edit before the fixture's vectors go away.
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    // A field still focused ends its edit when the engine resets, while the fixture is still here.
    void TearDown() override { Engine::Reset(); }
    void Type(std::string_view text) { EventSystem::current().ProcessText(text); }
    void Press(Key key, bool shift = false) { EventSystem::current().ProcessKey(key, shift); }
    // Taps the screen centre, where the field lies. This is a real tap, so it has no effect on a
    // field that refuses presses.
    void Focus() { Tap({960, 540}); }

    Canvas* canvas = nullptr;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

} // namespace

TEST_F(InputFixture, TypingEditsAtTheCaretAndEndsWithEnterOrLosingFocus) {
    Type("ignored while not focused");
    EXPECT_EQ(field->text(), "");
    Focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), &field->sceneObject());
    Type("Helo");
    // Moves the caret from 4 to 3, so the "l" goes in before the "o" and leaves the caret at 4.
    Press(Key::Left);
    Type("l");
    EXPECT_EQ(field->text(), "Hello");
    EXPECT_EQ(field->caretPosition(), 4);
    Press(Key::End);
    Type(" wörld");
    // Backspace takes the "d" before the caret. Home and Delete then take the "H" after it, so
    // "Hello wörld" becomes "ello wörl".
    Press(Key::Backspace);
    Press(Key::Home);
    Press(Key::Delete);
    EXPECT_EQ(field->text(), "ello wörl");
    EXPECT_EQ(label->text(), "ello wörl");
    EXPECT_FALSE(placeholder->enabled());

    // Shift-select three characters and replace them.
    Press(Key::Right, true);
    Press(Key::Right, true);
    Press(Key::Right, true);
    EXPECT_EQ(field->SelectedText(), "ell");
    // The caret stood at 0 after Delete, so three steps to the right selected "ell". Typing
    // replaces the selection and leaves "Jo wörl".
    Type("J");
    EXPECT_EQ(field->text(), "Jo wörl");
    Press(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Jo wörl"}));
    EXPECT_EQ(changes.back(), "Jo wörl");

    Focus();
    // Focusing again puts the caret at the end with nothing selected, so the mark is appended and
    // replaces nothing.
    Type("!");
    Tap({100, 100}); // elsewhere: deselects
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.back(), "Jo wörl!");
}

TEST_F(InputFixture, CharacterLimitCountsCharactersAndEscapeRestores) {
    field->SetCharacterLimit(5);
    Focus();
    Type("Жёлтый"); // six Cyrillic letters, twelve bytes
    // The sixth letter is dropped. A limit of 5 bytes would have cut the third letter in half, as
    // each letter takes two.
    EXPECT_EQ(field->text(), "Жёлты");
    // Brings back the text from when the edit began. That was empty, so the placeholder shows
    // again.
    Press(Key::Escape);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());
    field->SetText("abcdefgh");
    EXPECT_EQ(field->text(), "abcde") << "code sets pass the limit too";
}

TEST_F(InputFixture, TheBackKeyWhileEditingEndsTheEditAndNotTheScreen) {
    int left = 0;
    // Pushed before the field gains focus, so the first press shows that a running edit comes
    // ahead of the screen's own handler.
    auto screen = BackKey::Push("screen", [&] { ++left; });
    Focus();
    Type("Tom");
    // Unlike Press, this goes in through Input as a window event, so it takes the route on which
    // the edit and the screen compete for the key.
    auto pressBack = [] {
        SDL_Event escape{};
        escape.type = SDL_KEYDOWN;
        escape.key.keysym.sym = SDLK_ESCAPE;
        Input::Feed(escape);
        Engine::StepFrames(1);
    };
    pressBack();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "") << "the back key cancels the edit as Escape does";
    EXPECT_EQ(left, 0);
    pressBack();
    EXPECT_EQ(left, 1) << "once the edit is over the screen has the key again";
}

TEST_F(InputFixture, ContentTypesAcceptOnlyTheirCharacters) {
    using C = InputField::ContentType;
    struct Case {
        C type;
        const char* typed;
        const char* result;
    };
    // Each character is judged against what has been accepted so far. For "-12-3a4" the first
    // minus leads and stays, while the second minus and the letter go. For "3,14.15" the comma
    // becomes the decimal point, so the later point is one too many. A name gets a capital at each
    // word and a single space between words.
    const Case cases[] = {
        {C::EmailAddress, "ann.lee@mail.com", "ann.lee@mail.com"},
        {C::EmailAddress, "@ann@b..c d", "ann@b.cd"},            // no leading @, one @, no double dot, no space
        {C::EmailAddress, ".a.@x", "a.@x"},                      // no leading dot
        {C::EmailAddress, "o'neil+tag@x.io", "o'neil+tag@x.io"}, // specials allowed
        {C::EmailAddress, "jö@x", "j@x"},                        // ASCII only
        {C::IntegerNumber, "-12-3a4", "-1234"},
        {C::DecimalNumber, "3,14.15", "3.1415"},
        {C::Pin, "12a34", "1234"},
        {C::Alphanumeric, "a-b_c 9", "abc9"},
        {C::Name, "anna  maria", "Anna Maria"},
        {C::Standard, "tab\tand\nline", "tabandline"},
    };
    // All cases share one field, so each sets its type, empties the text and ends its edit with
    // Enter before the next begins.
    for (const auto& c : cases) {
        field->SetContentType(c.type);
        field->SetText("");
        Focus();
        Type(c.typed);
        EXPECT_EQ(field->text(), c.result) << c.typed;
        Press(Key::Enter);
    }
    field->SetContentType(C::Password);
    field->SetText("secret");
    // The label gets one star for each of the six characters.
    EXPECT_EQ(label->text(), "******");
    Focus();
    Press(Key::SelectAll);
    Press(Key::Copy);
    EXPECT_NE(InputField::clipboard, "secret") << "passwords are not copied";
}

TEST_F(InputFixture, AChangeHandlerMayRewriteTheTextWithoutRecursion) {
    int calls = 0;
    field->onValueChanged.AddListener([&](const std::string& t) {
        ++calls;
        // "a" becomes "x", then "b" makes "xb", which becomes "xx". If the rewrites raised the
        // event too, `calls` would be 4.
        if (t != std::string(t.size(), 'x')) {
            field->SetText(std::string(t.size(), 'x'));
        }
    });
    Focus();
    Type("a");
    Type("b");
    EXPECT_EQ(field->text(), "xx");
    EXPECT_EQ(label->text(), "xx");
    EXPECT_EQ(calls, 2) << "one per text event, none for the rewrites";
}

TEST_F(InputFixture, PasteFollowsTheRulesAndANonInteractableFieldIgnoresPresses) {
    field->SetContentType(InputField::ContentType::EmailAddress);
    // The line break and the second @ are dropped on pasting, just as they are when typed.
    InputField::clipboard = "me@x.org\nyou@y";
    Focus();
    Press(Key::Paste);
    EXPECT_EQ(field->text(), "me@x.orgyouy");
    Press(Key::Enter);

    field->SetInteractable(false);
    Focus();
    EXPECT_FALSE(field->isFocused());
    // The tap gave no focus, so this text has nowhere to go.
    Type("z");
    EXPECT_EQ(field->text(), "me@x.orgyouy");
}

TEST_F(InputFixture, KeyboardShiftSelectsAndControlShortcutsCopyAndPaste) {
    // Key presses as the window delivers them, with the modifiers held at that moment; all in one frame.
    auto key = [](SDL_Keycode code, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        event.key.keysym.mod = mod;
        Input::Feed(event);
    };
    Focus();
    Type("hello");
    // Two presses in the same frame must both count: the caret goes from 5 to 3 and "lo" is
    // selected.
    key(SDLK_LEFT, KMOD_LSHIFT);
    key(SDLK_LEFT, KMOD_LSHIFT);
    Engine::StepFrames(1);
    EXPECT_EQ(field->SelectedText(), "lo");
    // Copy comes before select-all in the same frame. Handled in the other order, they would put
    // "hello" on the clipboard.
    key(SDLK_c, KMOD_LCTRL);
    key(SDLK_a, KMOD_LCTRL);
    Engine::StepFrames(1);
    EXPECT_EQ(InputField::clipboard, "lo");
    EXPECT_EQ(field->SelectedText(), "hello");
    // Pasting replaces the selected "hello" with "lo". The plain V after it adds nothing, because
    // characters come in as text and not as key presses.
    key(SDLK_v, KMOD_LCTRL);
    key(SDLK_v);
    Engine::StepFrames(1);
    EXPECT_EQ(field->text(), "lo") << "V without Control is no shortcut";
}
