#pragma once
// ImageTouchSwitcher: base of the full-screen touch blockers. Its image (on the same object, stretched
// over the screen in the scene) either catches every touch or lets them all through. A derived blocker
// decides when, by listening to its signals while enabled.

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace Coloring1::Common::Touch {

class ImageTouchSwitcher : public Platform::Component {
public:
    // The image catches every touch: nothing behind it can be touched.
    void DisableTouch();
    // Touches pass through the image.
    void EnableTouch();

protected:
    void Awake() override;
    void OnEnable() override { AddListener(); }
    void OnDisable() override { RemoveListener(); }

    virtual void AddListener() = 0;
    virtual void RemoveListener() = 0;

    Platform::Ref<Platform::UI::Image> _imageRayCasting;
};

} // namespace Coloring1::Common::Touch
