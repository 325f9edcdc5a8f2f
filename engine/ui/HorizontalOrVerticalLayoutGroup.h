#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row (horizontal) or a column (vertical), spacing apart, inside the padding.
//
// Along the row, sizes go from each child's min towards its preferred size as room allows, and room
// beyond the preferred sizes goes to the flexible children (childForceExpand makes every child at
// least flexible 1); with no flexible child the row is placed by childAlignment. Across the row, each
// child fills the inner size when flexible, else takes its preferred size, aligned by childAlignment.
// childControlWidth/Height off: the child keeps its own size and is only positioned.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    // Last child first.
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace engine
