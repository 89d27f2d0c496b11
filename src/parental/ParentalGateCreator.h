#pragma once
// ParentalGateCreator: the number gate. It writes three different numbers as words in the current
// language ("four, seven, two") and runs the requested action once the matching digit buttons have been
// tapped in that order. Two wrong taps (by default) close it without the action; so do its close button
// and the back key. Whatever the outcome it raises ParentalGateCloseSignal and destroys its pop-up.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/device/localization/LocalizedString.h"
#include "platform/input/BackKey.h"

#include <deque>
#include <functional>
#include <vector>

namespace Platform::UI {
class Button;
class Canvas;
class Image;
class Text;
} // namespace Platform::UI

namespace Coloring1::Menu::ParentalGate {

class ParentalGateCreator : public Platform::Component {
public:
    static constexpr int WORD_COUNT = 9; // the words for 1..9

    void Init(std::function<void()> successCallback);
    // Shows the "year of birth instead" button; its tap closes this gate as not passed and runs `open`.
    void OfferYearGate(std::function<void()> open);
    void OnNumberTapped(int digit);
    // Closes as not passed.
    void Cancel() { Close(); }

    const std::deque<int>& NumbersToCheck() const { return _numbersNeedToCheck; }
    int MistakesLeft() const { return _mistakeCounter; }
    bool IsOpen() const { return _open; }

    // Scene-set.
    Platform::Ref<Platform::UI::Text> _text;
    std::vector<Platform::Ref<Platform::UI::Image>> _images; // entry k-1: the tick of digit k
    Platform::Ref<Platform::UI::Canvas> _parentalCanvas;
    std::vector<Platform::LocalizedString> _numbers; // entry k-1: the word for k
    Platform::Ref<Platform::UI::Button> _closeButton;
    Platform::Ref<Platform::UI::Button> _yearGateButton; // hidden unless OfferYearGate is called
    int _minstakeQuantity = 2;
    int _countOfDigits = 3;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool MakeQuestion();
    void Close();
    void OnCloseClicked() { Close(); }
    void OnYearGateClicked();

    int _mistakeCounter = 0;
    std::deque<int> _numbersNeedToCheck;
    std::function<void()> _successCallback;
    std::function<void()> _openYearGate;
    Platform::BackKey::Handle _back;
    bool _open = false;
    bool _closed = false;
};

} // namespace Coloring1::Menu::ParentalGate
