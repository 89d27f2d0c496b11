/*
 * Runs one number-word challenge from the request to the end of the pop-up. Init keeps the action
 * and has MakeQuestion fill a queue of expected digits; OnNumberTapped then takes digits off the
 * front of that queue or spends a mistake. The ways out here all go through Close, which clears
 * the state, raises the signal and destroys the object. An instance serves a single request,
 * because _closed is not reset once it is set.
 */
#include "parental/ParentalGateCreator.h"

#include "parental/NumberChooser.h"
#include "shell/AppSignals.h"
#include "shell/Common/UniqueRandom.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Coloring1::Menu::ParentalGate {

using Platform::Log;

void ParentalGateCreator::Init(std::function<void()> successCallback) {
    sceneObject().SetActive(true);
    _successCallback = std::move(successCallback);
    if (auto* canvas = _parentalCanvas.Get()) {
        canvas->worldCamera = Platform::Camera::Main();
    }
    _mistakeCounter = _minstakeQuantity;
    if (!MakeQuestion()) {
        // Never show a question that cannot be answered: the request is dropped.
        _successCallback = nullptr;
        Close();
        return;
    }
    // Set last, so a tap that arrives before the question is complete is ignored by
    // OnNumberTapped.
    _open = true;
}

// Passing an empty function hides the button again.
void ParentalGateCreator::OfferYearGate(std::function<void()> open) {
    _openYearGate = std::move(open);
    if (auto* button = _yearGateButton.Get()) {
        button->sceneObject().SetActive(static_cast<bool>(_openYearGate));
    }
}

bool ParentalGateCreator::MakeQuestion() {
    // Digits up to WORD_COUNT index _numbers below, so a shorter list would be read past its end.
    if (static_cast<int>(_numbers.size()) < WORD_COUNT) {
        Log::Error("Parental gate: " + std::to_string(_numbers.size()) + " number words instead of " +
                       std::to_string(WORD_COUNT) + "; the gate does not open",
                   this);
        return false;
    }
    // More than WORD_COUNT digits cannot all differ, and fewer than one would leave an empty
    // queue, against which OnNumberTapped counts each tap as a mistake.
    if (_countOfDigits < 1 || _countOfDigits > WORD_COUNT) {
        Log::Error("Parental gate: cannot ask for " + std::to_string(_countOfDigits) + " different digits", this);
        return false;
    }
    _numbersNeedToCheck.clear();
    Utils::RandomUtils::UniqueRandom random(1, WORD_COUNT);
    std::string question;
    for (int i = 0; i < _countOfDigits; ++i) {
        int digit = random.Next();
        _numbersNeedToCheck.push_back(digit);
        if (i > 0) {
            question += ", ";
        }
        // Digits 4, 7, 2 read entries 3, 6 and 1 and are queued in the order the words are shown.
        question += _numbers[static_cast<std::size_t>(digit - 1)].Value();
    }
    if (auto* text = _text.Get()) {
        text->SetText(question);
    }
    return true;
}

void ParentalGateCreator::OnNumberTapped(int digit) {
    if (!_open) {
        return;
    }
    // Only the front of the queue counts: with 4, 7, 2 expected, tapping 7 first costs a mistake
    // and leaves the queue as it was.
    if (!_numbersNeedToCheck.empty() && digit == _numbersNeedToCheck.front()) {
        _numbersNeedToCheck.pop_front();
        if (digit >= 1 && digit <= static_cast<int>(_images.size())) {
            if (auto* tick = _images[static_cast<std::size_t>(digit - 1)].Get()) {
                tick->SetEnabled(true);
            }
        }
        if (_numbersNeedToCheck.empty()) {
            Log::Info("Parental gate passed");
            // Close empties _successCallback, so the action is moved to a local first and runs
            // once the gate has shut.
            auto callback = std::move(_successCallback);
            Close();
            if (callback) {
                callback();
            }
        }
        return;
    }
    // Starting from 2, the first wrong tap leaves 1 and the second reaches 0 and closes. Right
    // taps in between do not restore the count.
    if (--_mistakeCounter <= 0) {
        Close();
    }
}

void ParentalGateCreator::OnYearGateClicked() {
    auto open = std::move(_openYearGate);
    Close();
    if (open) {
        open();
    }
}

void ParentalGateCreator::Close() {
    // The buttons, the back key and the last tap can each lead here; the flag keeps the signal and
    // the destruction to one time.
    if (_closed) {
        return;
    }
    _closed = true;
    _open = false;
    _successCallback = nullptr;
    if (auto* text = _text.Get()) {
        text->SetText("");
    }
    _numbersNeedToCheck.clear();
    _mistakeCounter = _minstakeQuantity;
    for (auto& image : _images) {
        if (auto* tick = image.Get()) {
            tick->SetEnabled(false);
        }
    }
    ::Messaging::Signals::Get<SignalEvents::ParentalGateCloseSignal>().Dispatch();
    Platform::Destroy(&sceneObject());
}

void ParentalGateCreator::OnEnable() {
    // The event is static, shared by the number keys rather than owned by this gate, so OnDisable
    // must take the listener off again.
    NumberChooser::OnNumberClicked.AddListener(this, &ParentalGateCreator::OnNumberTapped);
    if (auto* button = _closeButton.Get()) {
        button->onClick.AddListener(this, &ParentalGateCreator::OnCloseClicked);
    }
    if (auto* button = _yearGateButton.Get()) {
        button->onClick.AddListener(this, &ParentalGateCreator::OnYearGateClicked);
    }
    // The gate must not be left to the screen below: back closes it, as not passed.
    _back = Platform::BackKey::Push("Parental Gate", [this] { Close(); });
}

void ParentalGateCreator::OnDisable() {
    NumberChooser::OnNumberClicked.RemoveListener(this, &ParentalGateCreator::OnNumberTapped);
    if (auto* button = _closeButton.Get()) {
        button->onClick.RemoveListener(this, &ParentalGateCreator::OnCloseClicked);
    }
    if (auto* button = _yearGateButton.Get()) {
        button->onClick.RemoveListener(this, &ParentalGateCreator::OnYearGateClicked);
    }
    _back = {};
}

} // namespace Coloring1::Menu::ParentalGate
