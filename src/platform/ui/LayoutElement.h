/*
 * Stores plain numbers that the layout passes read back through the ILayoutElement and
 * ILayoutIgnorer getters; nothing is calculated here. The setters share one helper that stores a
 * value and marks the layout dirty if it differs, so a new number shows at a later layout pass,
 * not at once.
 */
#pragma once
// LayoutElement: sizes set by hand that override what the other elements of the object report
// (priority 1 by default); negative means no opinion. `ignoreLayout` takes the object out of its group.

#include "platform/core/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace Platform::UI {

class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) { Set(_ignoreLayout, value); }
    float minWidth() const override { return _minWidth; }
    float minHeight() const override { return _minHeight; }
    float preferredWidth() const override { return _preferredWidth; }
    float preferredHeight() const override { return _preferredHeight; }
    float flexibleWidth() const override { return _flexibleWidth; }
    float flexibleHeight() const override { return _flexibleHeight; }
    int layoutPriority() const override { return _layoutPriority; }
    void SetMinWidth(float v) { Set(_minWidth, v); }
    void SetMinHeight(float v) { Set(_minHeight, v); }
    void SetPreferredWidth(float v) { Set(_preferredWidth, v); }
    void SetPreferredHeight(float v) { Set(_preferredHeight, v); }
    void SetFlexibleWidth(float v) { Set(_flexibleWidth, v); }
    void SetFlexibleHeight(float v) { Set(_flexibleHeight, v); }
    void SetLayoutPriority(int v) { Set(_layoutPriority, v); }

protected:
    void OnEnable() override { SetDirty(); }
    // Size reads skip a disabled element, so switching it off can change the result just as a
    // setter would.
    void OnDisable() override { SetDirty(); }

private:
    // Setting an equal value again marks nothing, so repeating a setter costs no rebuild.
    template <typename T> void Set(T& field, T value) {
        if (field != value) {
            field = value;
            SetDirty();
        }
    }
    void SetDirty();

    bool _ignoreLayout = false;
    float _minWidth = -1;
    float _minHeight = -1;
    float _preferredWidth = -1;
    float _preferredHeight = -1;
    float _flexibleWidth = -1;
    float _flexibleHeight = -1;
    // Above the interface's default of 0: a minimum of 50 set here beats 80 from an element with
    // default priority.
    int _layoutPriority = 1;
};

} // namespace Platform::UI
