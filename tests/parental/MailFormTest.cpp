// The subscription form's own checks: which entries let the parent submit, and what the name field keeps.

#include "parental/Mail/MailNameChecker.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;
using Coloring1::ParentalZone::Mail::MailNameChecker;

namespace {

// Builds the smallest field the checker can work with. The text object is a child of the field's
// object and is linked by hand, since no prefab does it here.
UI::InputField* Field(SceneObject& parent, const char* name) {
    auto* object = SceneObject::Create(name, &parent);
    auto* text = SceneObject::Create("Text", object)->AddComponent<UI::Text>();
    auto* field = object->AddComponent<UI::InputField>();
    field->SetTextComponent(text);
    return field;
}

struct FormFixture {
    FormFixture() {
        auto* form = SceneObject::Create("Form");
        // The form stays inactive while it is wired. Nothing that runs on activation can then meet
        // a checker whose inputs or button are still null.
        form->SetActive(false);
        name = Field(*form, "Name");
        mail = Field(*form, "Mail");
        repeat = Field(*form, "Repeat");
        submit = SceneObject::Create("Submit", form)->AddComponent<UI::Button>();
        checker = form->AddComponent<MailNameChecker>();
        checker->_nameInput = name;
        checker->_mailInput = mail;
        checker->_validateInput = repeat;
        checker->_submitButton = submit;
        form->SetActive(true);
    }
    // As typed: each field raises its change.
    void Fill(const std::string& n, const std::string& m, const std::string& r) {
        // The repeat goes in last, so the addresses may differ for a moment; the tests look at the
        // button after all three calls.
        name->SetText(n);
        mail->SetText(m);
        repeat->SetText(r);
    }
    UI::InputField *name = nullptr, *mail = nullptr, *repeat = nullptr;
    UI::Button* submit = nullptr;
    MailNameChecker* checker = nullptr;
};

} // namespace

TEST(MailForm, SubmitIsOnlyForANameAnAddressAndTheSameAddressAgain) {
    struct Case {
        const char* name;
        const char* mail;
        const char* repeat;
        bool submit;
    };
    // The first row shows that nothing needs to follow the "@", while "@a" fails even though its
    // repeat matches. Each failing row breaks one condition and keeps the others met, so it points
    // at the rule that broke.
    const Case cases[] = {
        {"Ann", "a@", "a@", true},
        {"Ann", "ann@example.org", "ann@example.org", true},
        {"Ann", "@a", "@a", false}, // the "@" may not come first
        {"Ann", "ann.example.org", "ann.example.org", false},
        {"Ann", "ann@example.org", "Ann@example.org", false}, // the repeat must match exactly
        {"Ann", "ann@example.org", "", false},
        {"", "ann@example.org", "ann@example.org", false},
        {"Zoë", "zoe@example.org", "zoe@example.org", true}, // kept as "Zo"
        {"李", "li@example.org", "li@example.org", false},   // nothing of it stays
    };
    for (const auto& c : cases) {
        // A new form for each row, so a button turned on by one row cannot carry over into the
        // next.
        FormFixture form;
        EXPECT_FALSE(form.submit->interactable()) << "an empty form cannot be sent";
        form.Fill(c.name, c.mail, c.repeat);
        EXPECT_EQ(form.submit->interactable(), c.submit) << c.name << " / " << c.mail << " / " << c.repeat;
    }
}

TEST(MailForm, TheNameKeepsOnlyItsAsciiLettersInOrder) {
    FormFixture form;
    form.name->SetText("Ann-Marie 2");
    EXPECT_EQ(form.name->text(), "AnnMarie");
    form.name->SetText("Zoë");
    EXPECT_EQ(form.name->text(), "Zo");
    // Called without a form: the apostrophe, hyphen, space and 3 go, and the "rd" after the digit
    // stays.
    EXPECT_EQ(MailNameChecker::CleanInput("O'Brien-Smith 3rd"), "OBrienSmithrd");
    EXPECT_EQ(form.name->characterLimit(), MailNameChecker::NAME_LIMIT);
    EXPECT_EQ(form.mail->characterLimit(), MailNameChecker::ADDRESS_LIMIT);
    EXPECT_EQ(form.repeat->contentType(), UI::InputField::ContentType::EmailAddress);
}

TEST(MailForm, SubmitStaysOffWhileASendRuns) {
    FormFixture form;
    form.Fill("Ann", "a@b", "a@b");
    ASSERT_TRUE(form.submit->interactable());
    form.checker->SetSending(true);
    EXPECT_FALSE(form.submit->interactable());
    // "Anna" is as valid as "Ann", so the running send alone keeps the button off.
    form.name->SetText("Anna");
    EXPECT_FALSE(form.submit->interactable()) << "typing does not turn it back on";
    // No field changes after this call, so ending the send must itself check the entries again.
    form.checker->SetSending(false);
    EXPECT_TRUE(form.submit->interactable());
}
