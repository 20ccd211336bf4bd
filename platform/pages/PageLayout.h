#pragma once

class QTabWidget;

namespace sprout {

// Qt's tab widget lays out its tab bar and pages anew, and repaints itself whole, at every layout request
// that reaches it, and one reaches it whenever anything inside a page asks for a new layout: a window of
// nested page controls then repaints itself once per level, one event-loop turn after another. With this
// guard a request that would move nothing (the same size, the same size hints of the widget and of its tab
// bar, the tab bar shown or hidden as before) goes no further: neither the relayout nor the repaint, nor the
// request to the widget's own parent, which would learn nothing new.
void SkipLayoutRequestsThatMoveNothing(QTabWidget *pages);

} // namespace sprout
