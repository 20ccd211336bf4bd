#pragma once
// Column widths measured in the program's own font and style, where a designed width in pixels would cut
// a text.

namespace sprout {

struct TGridColumn;

// The narrowest width at which every item of a picture or text combo column shows whole beside its
// picture: in the cell as the grid draws it and in the drop-down editor; never below the column's own width.
int FittedComboWidth(const TGridColumn &column);

// The narrowest width at which the column's caption shows whole in the header; never below the column's own
// width.
int FittedCaptionWidth(const TGridColumn &column);

} // namespace sprout
