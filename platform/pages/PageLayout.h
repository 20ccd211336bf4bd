#pragma once

class QTabWidget;
class QWidget;

namespace sprout {

// Qt's tab widget lays out its tab bar and pages anew, and repaints itself whole, at every layout request
// that reaches it, and one reaches it whenever anything inside a page asks for a new layout: a window of
// nested page controls then repaints itself once per level, one event-loop turn after another. With this
// guard a request whose relayout would move nothing (the tab bar, the pages and the corner widgets already
// where the style places them) neither relays out nor repaints; the parent is told only when the control's
// own size hints have changed since it last was.
void SkipLayoutRequestsThatMoveNothing(QTabWidget *pages);

// Two kinds of change reach the screen only after a window's paint that is already asked for: a widget just
// shown asks for its repaint with a queued request, and an item view lays out its rows on a timer and then
// repaints itself whole. When a command makes and fills a part of a window on screen (a new project's page of
// tables), each then brings the window's content back to the screen a second time. With this, just before
// the window paints, the queued repaints are joined to that paint and the item views on view lay out their
// rows, so that one paint shows it all.
void PaintPendingChangesWithTheNextPaint(QWidget *window);

} // namespace sprout
