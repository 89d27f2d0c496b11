/*
 * Switches a form's submit button by the field contents and two busy flags. A change in a field
 * leads to CheckInputFields, which works the state out afresh; a click runs a connection check as
 * a coroutine and then raises OnMailSubmit. _checking covers the check and _sending what follows,
 * so the handler of the event has to report the start and end of its send through SetSending.
 */
#include "parental/Mail/MailNameChecker.h"

#include "server/InternetUtils/InternetConnectionChecker.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

#include <regex>

namespace Coloring1::ParentalZone::Mail {

using namespace Platform;

namespace {

const std::regex& NamePattern() {
    // Built on the first call and shared afterwards, since constructing a std::regex costs far
    // more than returning a reference to one.
    static const std::regex pattern("^[a-zA-Z]+$");
    return pattern;
}

const std::regex& NotNameLetter() {
    static const std::regex pattern("[^a-zA-Z]");
    return pattern;
}

} // namespace

std::string MailNameChecker::Text(const Ref<UI::InputField>& field) const {
    auto* input = field.Get();
    return input ? input->text() : std::string();
}

bool MailNameChecker::ValidateMail() const {
    // Starting at index 1 skips a leading "@": "a@b" is found at 1, while "@b" gives npos. An
    // empty text gives npos too, because the start lies past its end.
    return Text(_mailInput).find('@', 1) != std::string::npos;
}

bool MailNameChecker::ValidateName() const {
    return std::regex_match(Text(_nameInput), NamePattern());
}

std::string MailNameChecker::CleanInput(const std::string& strIn) {
    return std::regex_replace(strIn, NotNameLetter(), "");
}

void MailNameChecker::CheckInputFields() {
    auto* submit = _submitButton.Get();
    if (!submit) {
        return;
    }
    // Equality alone would hold for two empty address fields; ValidateMail rules that case out.
    bool valid = ValidateMail() && ValidateName() && Text(_validateInput) == Text(_mailInput);
    submit->SetInteractable(valid && !IsBusy());
}

void MailNameChecker::NameInputValueChanged(const std::string& attemptedVal) {
    auto* name = _nameInput.Get();
    std::string clean = CleanInput(attemptedVal);
    // Writes back only when a character was removed: "Ann1" becomes "Ann". Should SetText raise
    // onValueChanged again, the second pass finds "Ann" unchanged and stops there.
    if (name && clean != attemptedVal) {
        name->SetText(clean);
    }
}

void MailNameChecker::OnEnable() {
    for (auto* field : {_mailInput.Get(), _validateInput.Get()}) {
        if (field) {
            field->SetCharacterLimit(ADDRESS_LIMIT);
            field->SetContentType(UI::InputField::ContentType::EmailAddress);
        }
    }
    if (auto* name = _nameInput.Get()) {
        name->SetCharacterLimit(NAME_LIMIT);
        // Cleaned first, so that the check sees the letters that stay.
        name->onValueChanged.AddListener(this, &MailNameChecker::NameInputValueChanged);
    }
    for (auto* field : {_nameInput.Get(), _mailInput.Get(), _validateInput.Get()}) {
        if (field) {
            field->onValueChanged.AddListener(this, &MailNameChecker::OnFieldChanged);
        }
    }
    if (auto* submit = _submitButton.Get()) {
        submit->onClick.AddListener(this, &MailNameChecker::ButtonClicktoSend);
    }
    // The listeners report later changes only, so text already in the fields is judged here.
    CheckInputFields();
}

void MailNameChecker::OnDisable() {
    if (auto* name = _nameInput.Get()) {
        name->onValueChanged.RemoveListener(this, &MailNameChecker::NameInputValueChanged);
    }
    for (auto* field : {_nameInput.Get(), _mailInput.Get(), _validateInput.Get()}) {
        if (field) {
            field->onValueChanged.RemoveListener(this, &MailNameChecker::OnFieldChanged);
        }
    }
    if (auto* submit = _submitButton.Get()) {
        submit->onClick.RemoveListener(this, &MailNameChecker::ButtonClicktoSend);
    }
}

void MailNameChecker::SetSending(bool sending) {
    _sending = sending;
    CheckInputFields();
}

void MailNameChecker::ButtonClicktoSend() {
    if (IsBusy()) {
        return;
    }
    SendMailData(Ref<MailNameChecker>(this));
}

// Static, with a Ref in place of this, because the component can be destroyed while the coroutine
// is suspended. After the wait the Ref must be looked up again before a member is touched.
Task<void> MailNameChecker::SendMailData(Ref<MailNameChecker> self) {
    self->_checking = true;
    self->CheckInputFields();
    bool connected = co_await Corvelle::Utils::InternetUtils::Checker::InternetConnectionChecker::CheckConnection();
    auto* checker = self.Get();
    if (!checker) {
        co_return; // the form went away meanwhile
    }
    checker->_checking = false;
    if (connected) {
        // Read now, not before the check: the parent may have typed on meanwhile (submit was off, though).
        checker->OnMailSubmit.Invoke(checker->Text(checker->_mailInput), checker->Text(checker->_nameInput));
    } else {
        Log::Info("Mail subscription: no connection; nothing sent");
        checker->_internetPopup.Open();
    }
    // Looked up once more, since a listener or the pop-up may have removed the form. If a listener
    // has called SetSending(true), IsBusy still holds and submit stays off.
    if (auto* again = self.Get()) {
        again->CheckInputFields();
    }
}

} // namespace Coloring1::ParentalZone::Mail
