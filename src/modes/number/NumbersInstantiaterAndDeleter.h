#pragma once
// NumbersInstantiaterAndDeleter: places the page's number markers, fades those of each correctly filled
// region and remembers them, slides out the buckets whose number is done, and ends the page when no marker is
// left. A clear of the canvas starts the page over. Markers and buckets wait until the canvas shows the page.

#include "modes/number/NumberColoringPage.h"

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
class SpriteRenderer;
} // namespace Platform
namespace Platform::Paint {
class CanvasController;
}
namespace Platform::UI {
class VerticalLayoutGroup;
}

namespace Coloring1::Modes::Number {

class BucketColorChanger;
class NumberCanvasInput;
class NumbersSpritesContainer;

class NumbersInstantiaterAndDeleter : public Platform::Component {
public:
    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr float MARKER_Z = 25;

    // Scene-set.
    std::shared_ptr<Platform::Paint::PageConfig> PageConfig; // replaced by the selected page, when there is one
    std::vector<Platform::Prefab> _sprites;                  // entry n - 1: the marker template of number n
    std::vector<BucketColorChanger*> _bucketBrushes;         // entry n - 1: the bucket of number n
    Platform::UI::VerticalLayoutGroup* _verticalLayout = nullptr;
    Platform::Paint::CanvasController* _canvasController = nullptr;
    NumberCanvasInput* _canvasInput = nullptr;
    Platform::SceneObject* _markerParent = nullptr; // the canvas object: markers are in canvas units

    void RemoveItem(Platform::Color color, int order);
    void CheckNumber(Platform::Color color, const std::vector<Platform::Color>& list, int order);
    void CheckAndDeleteBrushes();
    void ReloadNumbers();
    void AddSevenElementsToQuantity();
    void BeginTheGameWithPageConfig();
    void InstantiateNumbers(NumberColoringPage& page);
    void DestroyWithFade(NumbersSpritesContainer& marker, int order);
    int SumOfQuantity() const;

    const std::vector<int>& quantityItems() const { return _quantityItems; }
    // Entry i belongs to page entry i; empty for a marker that could not be placed.
    const std::vector<Platform::Ref<NumbersSpritesContainer>>& instantiatedObjects() const {
        return _instantiatedObjects;
    }
    const std::shared_ptr<NumberColoringPage>& page() const { return _page; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DestroyMarkers();
    // The canvas shows this component's page (or there is no canvas to wait for).
    bool PageOnCanvas() const;
    void OnPageOpened(const std::string& uniqueId);

    std::shared_ptr<NumberColoringPage> _page;
    std::vector<Platform::Ref<NumbersSpritesContainer>> _instantiatedObjects;
    std::vector<int> _quantityItems;
    Platform::Tween _fadeTweener;
    bool _firstCheckingBrushes = true;
    bool _waitingForPage = false;
};

} // namespace Coloring1::Modes::Number
