#pragma once
// NumberWrite: the digit cells of the year gate. Digits fill the first empty cell; the fourth digit
// checks the age (current local year minus the year written): 18 to 105 passes.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class AudioClip;
class AudioSource;
namespace UI {
class Text;
}
} // namespace Platform

namespace Coloring1::Parental {

class NumberWrite : public Platform::Component {
public:
    static constexpr int MIN_PARENT_AGE = 18;
    static constexpr int MAX_PARENT_AGE = 105;

    Platform::Event<> OnSuccessAgeChecked;
    Platform::Event<> OnFailAgeChecked;

    // For the digit buttons and the delete button.
    void WriteNumber(const std::string& number);
    // Empties filled cells from the last, `n` of them; n <= 0 empties all.
    void DeleteNumberCells(int n);
    void PlayTapSound();

    // The cells' texts joined, in reading order.
    std::string Entry() const;

    // Scene-set.
    std::vector<Platform::Ref<Platform::UI::Text>> _yearText;
    Platform::Ref<Platform::AudioSource> _audioSource;
    std::shared_ptr<Platform::AudioClip> _sound;

private:
    void CheckAge();
};

} // namespace Coloring1::Parental
