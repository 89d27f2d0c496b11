/*
 * Fills and empties a row of text cells and judges the year they spell. The texts are themselves
 * the state: an empty one marks a free cell, so no cursor has to be kept in step. Writing into the
 * last cell runs CheckAge, which raises one of two events.
 */
#include "parental/NumberWrite.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/ui/Text.h"

#include <charconv>

namespace Coloring1::Parental {

void NumberWrite::PlayTapSound() {
    if (auto* source = _audioSource.Get(); source && _sound) {
        source->PlayOneShot(_sound);
    }
}

void NumberWrite::WriteNumber(const std::string& number) {
    PlayTapSound();
    for (std::size_t i = 0; i < _yearText.size(); ++i) {
        auto* cell = _yearText[i].Get();
        if (!cell || !cell->text().empty()) {
            continue;
        }
        cell->SetText(number);
        // Tests the position, not the number of filled cells. With no free cell left, the loop
        // runs out and only the tap sound is heard.
        if (i + 1 == _yearText.size()) {
            CheckAge();
        }
        return;
    }
}

void NumberWrite::DeleteNumberCells(int n) {
    PlayTapSound();
    int emptied = 0;
    for (auto it = _yearText.rbegin(); it != _yearText.rend(); ++it) {
        // Only cells that held text count towards n: with "198" written, n = 2 skips the empty
        // fourth cell and leaves "1".
        if (n > 0 && emptied >= n) {
            return;
        }
        auto* cell = it->Get();
        if (cell && !cell->text().empty()) {
            cell->SetText("");
            ++emptied;
        }
    }
}

std::string NumberWrite::Entry() const {
    std::string entry;
    for (const auto& cell : _yearText) {
        if (auto* text = cell.Get()) {
            entry += text->text();
        }
    }
    return entry;
}

void NumberWrite::CheckAge() {
    std::string entry = Entry();
    int year = 0;
    auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), year);
    // from_chars stops at the first non-digit without an error, so "19a7" would read as 19; the
    // end check rejects it. An empty entry is rejected through the error code.
    bool isYear = error == std::errc{} && end == entry.data() + entry.size();
    // tm_year counts from 1900, and months are ignored: in 2024 it is 124, so the entry 2000 gives
    // 24 whatever the birthday.
    int age = Platform::Clock::LocalNow().tm_year + 1900 - year;
    if (isYear && age >= MIN_PARENT_AGE && age <= MAX_PARENT_AGE) {
        OnSuccessAgeChecked.Invoke();
    } else {
        OnFailAgeChecked.Invoke();
    }
}

} // namespace Coloring1::Parental
