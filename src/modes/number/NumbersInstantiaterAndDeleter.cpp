/*
 * Places a marker for each usable page entry, counts the visible ones per number, and lets those
 * counts decide which buckets stay and when the page ends. Start begins the game at once or leaves
 * it to OnPageOpened; both lead through InstantiateNumbers to CheckAndDeleteBrushes. A clicked
 * gray reaches RemoveItem, whose fades lower the counters when they finish and run that check
 * again. _instantiatedObjects and the page entries share their indexes, so a slot is never removed
 * on its own.
 */
#include "modes/number/NumbersInstantiaterAndDeleter.h"

#include "modes/number/BucketColorChanger.h"
#include "modes/number/NumberCanvasInput.h"
#include "modes/number/NumbersSpritesContainer.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"
#include "shell/SceneFlow/AppData.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/paint/CanvasController.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <numeric>

namespace Coloring1::Modes::Number {

using Platform::Color;

void NumbersInstantiaterAndDeleter::OnEnable() {
    if (_canvasInput) {
        _canvasInput->OnGrayColorTrueClicked.AddListener(this, &NumbersInstantiaterAndDeleter::RemoveItem);
    }
    BucketColorChanger::OnColorChanged.AddListener(this, &NumbersInstantiaterAndDeleter::CheckNumber);
    if (_canvasController) {
        _canvasController->OnCanvasCleared.AddListener(this, &NumbersInstantiaterAndDeleter::ReloadNumbers);
        _canvasController->OnPageOpened.AddListener(this, &NumbersInstantiaterAndDeleter::OnPageOpened);
    }
}

// The pairs must mirror OnEnable. OnColorChanged belongs to the BucketColorChanger class rather
// than to one bucket, so a listener left there would not go away with the scene's buckets.
void NumbersInstantiaterAndDeleter::OnDisable() {
    if (_canvasInput) {
        _canvasInput->OnGrayColorTrueClicked.RemoveListener(this, &NumbersInstantiaterAndDeleter::RemoveItem);
    }
    BucketColorChanger::OnColorChanged.RemoveListener(this, &NumbersInstantiaterAndDeleter::CheckNumber);
    if (_canvasController) {
        _canvasController->OnCanvasCleared.RemoveListener(this, &NumbersInstantiaterAndDeleter::ReloadNumbers);
        _canvasController->OnPageOpened.RemoveListener(this, &NumbersInstantiaterAndDeleter::OnPageOpened);
    }
}

void NumbersInstantiaterAndDeleter::Start() {
    AddSevenElementsToQuantity();
    if (Common::AppData::SelectedPageConfig) {
        PageConfig = Common::AppData::SelectedPageConfig;
    }
    if (!PageConfig) {
        Platform::Log::Error("You have to provide page config for this component or set AppData.SelectedPageConfig",
                             &sceneObject());
        return;
    }
    if (!PageOnCanvas()) {
        // The page's pictures are still being prepared: markers over the empty paper would float over
        // nothing, and a bucket tapped now could be one the page turns out not to have.
        _waitingForPage = true;
        for (BucketColorChanger* bucket : _bucketBrushes) {
            if (bucket) {
                bucket->HideBrushAtOnce();
            }
        }
        return;
    }
    BeginTheGameWithPageConfig();
}

bool NumbersInstantiaterAndDeleter::PageOnCanvas() const {
    if (!_canvasController) {
        return true; // nothing to wait for
    }
    const auto& shown = _canvasController->page();
    // Pages are compared by unique id, so two config objects for the same page count as equal;
    // while the canvas is still opening, even a matching page does not count.
    return !_canvasController->IsOpening() && shown && PageConfig && shown->UniqueId() == PageConfig->UniqueId();
}

void NumbersInstantiaterAndDeleter::OnPageOpened(const std::string&) {
    // The flag lets only the first matching opening start the game; without it, opening the same
    // page again would place a second set of markers over the first.
    if (_waitingForPage && PageOnCanvas()) {
        _waitingForPage = false;
        BeginTheGameWithPageConfig();
    }
}

void NumbersInstantiaterAndDeleter::AddSevenElementsToQuantity() {
    // Appends rather than resets, so the list must be empty beforehand: without the clear in
    // ReloadNumbers a restart would leave 14 counters.
    _quantityItems.insert(_quantityItems.end(), NUMBER_COUNT, 0);
}

int NumbersInstantiaterAndDeleter::SumOfQuantity() const {
    return std::accumulate(_quantityItems.begin(), _quantityItems.end(), 0);
}

void NumbersInstantiaterAndDeleter::BeginTheGameWithPageConfig() {
    auto page = std::dynamic_pointer_cast<NumberColoringPage>(PageConfig);
    if (!page) {
        return; // another kind of page: no markers, no buckets pass
    }
    // On the first start _page stays null until placement is done, and RemoveItem and
    // ReloadNumbers do nothing while it is null.
    InstantiateNumbers(*page);
    _page = std::move(page);
}

void NumbersInstantiaterAndDeleter::InstantiateNumbers(NumberColoringPage& page) {
    auto& entries = page.numbersPageParameters();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        NumbersPageParameters& entry = entries[i];
        const int number = entry.Number();
        // Numbers start at 1 and indexes at 0: number 3 uses _sprites[2] and _quantityItems[2].
        // Number 0 or 8 fails here before it can index outside either list, and so does a number
        // whose template is unset.
        const bool known = number >= 1 && number <= NUMBER_COUNT &&
                           static_cast<std::size_t>(number) <= _sprites.size() &&
                           _sprites[static_cast<std::size_t>(number - 1)];
        if (!known) {
            Platform::Log::Error("Marker " + std::to_string(i) + " of page \"" + page.UniqueId() +
                                     "\" has the number " + std::to_string(number) +
                                     ", not one of 1 to 7: it is not placed",
                                 &sceneObject());
            // The empty slot keeps later markers on their own index; skipping it would pair the
            // marker of entry i + 1 with the key of entry i.
            _instantiatedObjects.emplace_back();
            continue;
        }
        auto* object = Platform::Instantiate(_sprites[static_cast<std::size_t>(number - 1)], _markerParent);
        auto* marker = object ? object->GetComponent<NumbersSpritesContainer>() : nullptr;
        if (!marker) {
            Platform::Log::Error("The marker template of number " + std::to_string(number) + " has no marker",
                                 &sceneObject());
            if (object) {
                Platform::Destroy(object);
            }
            _instantiatedObjects.emplace_back();
            continue;
        }
        object->transform().SetLocalPosition({entry.Position().x, entry.Position().y, MARKER_Z});
        marker->grayColor = entry.GrayColor();
        marker->number = number;
        _instantiatedObjects.emplace_back(marker);
        // A marker colored on an earlier visit is still created, to hold its slot, but stays
        // inactive and uncounted.
        if (entry.GetIfColored(page.MarkerKey(i))) {
            object->SetActive(false);
        } else {
            ++_quantityItems[static_cast<std::size_t>(number - 1)];
        }
    }
    CheckAndDeleteBrushes();
}

// Runs after placement and after each finished fade. With counters {2, 0, 0, 0, 0, 0, 0} the first
// bucket is shown, while the others are hidden at once on the first pass and slide out on later
// ones.
void NumbersInstantiaterAndDeleter::CheckAndDeleteBrushes() {
    if (_verticalLayout) {
        _verticalLayout->SetEnabled(false);
    }
    // Every number's bucket, the seventh too: a bucket of a number the page lacks must not stay in the column.
    for (std::size_t k = 0; k < _quantityItems.size() && k < _bucketBrushes.size(); ++k) {
        BucketColorChanger* bucket = _bucketBrushes[k];
        if (!bucket) {
            continue;
        }
        if (_quantityItems[k] > 0) {
            bucket->ShowBrush();
        } else if (_firstCheckingBrushes) {
            bucket->HideBrushAtOnce();
        } else if (bucket->sceneObject().ActiveSelf() && !bucket->IsSliding()) {
            bucket->MoveAndDeleteThisBrush();
        }
    }
    if (SumOfQuantity() == 0 && !_firstCheckingBrushes) {
        // A page that is already complete when opened does not end again.
        ::Messaging::Signals::Get<Coloring1::PaintingZone::SignalEvents::GameAutomaticEndingSignal>().Dispatch();
    }
    _firstCheckingBrushes = false;
    if (_verticalLayout) {
        _verticalLayout->SetEnabled(true);
    }
}

void NumbersInstantiaterAndDeleter::RemoveItem(Color color, int order) {
    if (!_page) {
        return;
    }
    for (std::size_t i = 0; i < _instantiatedObjects.size(); ++i) {
        NumbersSpritesContainer* marker = _instantiatedObjects[i].Get();
        if (!marker || marker->IsDestroyed() || !marker->Equals(color)) {
            continue;
        }
        DestroyWithFade(*marker, order);
        // Stored at the tap, not at the end of the fade, so leaving the page in between does not
        // lose the mark.
        NumbersPageParameters::SetThisItemColored(_page->MarkerKey(i), 1);
    }
}

void NumbersInstantiaterAndDeleter::DestroyWithFade(NumbersSpritesContainer& marker, int) {
    Platform::SpriteRenderer* sprite = marker.spriteRenderer();
    Platform::Ref<NumbersSpritesContainer> ref = &marker;
    auto done = [this, ref] {
        NumbersSpritesContainer* faded = ref.Get();
        // A marker matched again while it fades ends only once; a marker of a cleared page is gone.
        if (!faded || faded->IsDestroyed() || !faded->sceneObject().ActiveSelf()) {
            return;
        }
        // Deactivated, not destroyed: the slot keeps its index, and ActiveSelf tells a second fade
        // on the same marker that it was already counted.
        faded->sceneObject().SetActive(false);
        // Its own number's counter: the one it was counted in when placed.
        auto index = static_cast<std::size_t>(faded->number - 1);
        if (index < _quantityItems.size() && _quantityItems[index] > 0) {
            --_quantityItems[index];
        }
        CheckAndDeleteBrushes();
    };
    // Even a marker without a picture takes the fade's time: the page must not end inside the tap that
    // finished it, before that tap's fill has landed on the canvas (the ending saves the picture).
    if (!sprite) {
        // A tween that changes nothing serves as a timer here and runs the same callback after
        // FADE_SECONDS.
        _fadeTweener = Platform::Tween::To<float>(
                           marker.sceneObject(), [] { return 0.0f; }, [](float) {}, 1.0f, FADE_SECONDS)
                           .OnComplete(done);
        return;
    }
    // Only alpha changes, so the marker fades in its own color. InQuint follows the fifth power of
    // time: halfway, at 0.25 s, the change is just 1/32 done, and most of it falls near the end.
    Color clear = sprite->color();
    clear.a = 0;
    _fadeTweener = Platform::Tween::To<Color>(
                       marker.sceneObject(), [sprite] { return sprite->color(); },
                       [sprite](Color color) { sprite->SetColor(color); }, clear, FADE_SECONDS)
                       .SetEase(Platform::Ease::InQuint)
                       .OnComplete(done);
}

// The order is compared with the marker's number, so it has to count from 1. The color and the
// list are ignored, and live markers with another number stop pulsing.
void NumbersInstantiaterAndDeleter::CheckNumber(Color, const std::vector<Color>&, int order) {
    for (const auto& ref : _instantiatedObjects) {
        if (NumbersSpritesContainer* marker = ref.Get(); marker && !marker->IsDestroyed()) {
            if (marker->number == order) {
                marker->BeginAnimation();
            } else {
                marker->EndAnimation();
            }
        }
    }
}

void NumbersInstantiaterAndDeleter::DestroyMarkers() {
    for (const auto& ref : _instantiatedObjects) {
        if (NumbersSpritesContainer* marker = ref.Get(); marker && !marker->IsDestroyed()) {
            // Deactivating first matters for fades still running: their callback sees an inactive
            // marker and returns, so it cannot lower the counters of the restarted page.
            marker->sceneObject().SetActive(false);
            Platform::Destroy(&marker->sceneObject());
        }
    }
    _instantiatedObjects.clear();
}

void NumbersInstantiaterAndDeleter::ReloadNumbers() {
    if (!_page) {
        return; // nothing was placed for this page
    }
    // With the first-pass flag set again, buckets change at once and the placement pass sends no
    // ending. The stored flags must go to 0 before placement, which reads them and would otherwise
    // leave colored markers hidden.
    _firstCheckingBrushes = true;
    DestroyMarkers();
    for (std::size_t i = 0; i < _page->numbersPageParameters().size(); ++i) {
        NumbersPageParameters::SetThisItemColored(_page->MarkerKey(i), 0);
    }
    _quantityItems.clear();
    AddSevenElementsToQuantity();
    BeginTheGameWithPageConfig();
    // The second pass ends a page that has no markers at all.
    CheckAndDeleteBrushes();
}

} // namespace Coloring1::Modes::Number
