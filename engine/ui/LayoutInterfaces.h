#pragma once

namespace engine {

// What a UI element tells the layout about its size along each axis. Values below 0 mean "no opinion"
// (the next element on the object, by priority, decides). Calculate...() runs before the sizes are
// read, children before parents, horizontal before vertical.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    // The highest priority with an opinion wins.
    virtual int layoutPriority() const = 0;
};

// Sets rectangles: its own (ILayoutSelfController) or its children's (ILayoutGroup). Called parents
// before children, horizontal before vertical.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

// An element a layout group leaves alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
