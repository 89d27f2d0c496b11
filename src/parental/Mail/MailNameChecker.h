#pragma once
// MailNameChecker: the subscription form. The name keeps to ASCII letters (anything else vanishes as it is
// typed), the address needs an "@" after its first character and the same address typed twice. Submit is
// on only while the form is valid and no connection check or send is running; a click checks the
// connection, then raises OnMailSubmit(address, name), or opens the internet pop-up when offline.

#include "parental/Mail/PopupLink.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/net/Task.h"

#include <string>

namespace Platform::UI {
class Button;
class InputField;
} // namespace Platform::UI

namespace Coloring1::ParentalZone::Mail {

class MailNameChecker : public Platform::Component {
public:
    static constexpr int NAME_LIMIT = 64;
    static constexpr int ADDRESS_LIMIT = 254;

    // Scene-set.
    Platform::Ref<Platform::UI::InputField> _mailInput;
    Platform::Ref<Platform::UI::InputField> _nameInput;
    Platform::Ref<Platform::UI::InputField> _validateInput;
    Platform::Ref<Platform::UI::Button> _submitButton;
    PopupLink _internetPopup;

    Platform::Event<const std::string&, const std::string&> OnMailSubmit; // (address, name)

    bool ValidateMail() const;
    bool ValidateName() const;
    void CheckInputFields();
    static std::string CleanInput(const std::string& strIn);
    void NameInputValueChanged(const std::string& attemptedVal);
    void ButtonClicktoSend();

    // The sender says when its send starts and ends, so that no second one starts meanwhile.
    void SetSending(bool sending);
    bool IsBusy() const { return _checking || _sending; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static Platform::Task<void> SendMailData(Platform::Ref<MailNameChecker> self);
    void OnFieldChanged(const std::string&) { CheckInputFields(); }
    std::string Text(const Platform::Ref<Platform::UI::InputField>& field) const;

    bool _checking = false;
    bool _sending = false;
};

} // namespace Coloring1::ParentalZone::Mail
