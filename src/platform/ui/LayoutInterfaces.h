#pragma once
// The roles a component takes in automatic layout. A component may take several.
//
//  ILayoutElement     reports min, preferred and flexible sizes (negative: no opinion)
//  ILayoutController  sets sizes and positions: a group sets its children, a self controller itself
//  ILayoutIgnorer     asks its object to be left out of its parent's group

namespace Platform::UI {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called children first, horizontal pass before vertical, before the values are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // The element with the highest priority that has an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Sizes its own object (runs before the groups of the same object).
class ILayoutSelfController : public ILayoutController {};
// Places its children.
class ILayoutGroup : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

} // namespace Platform::UI
