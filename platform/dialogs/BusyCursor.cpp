/*
 * Pushes Qt's override wait cursor when constructed and pops it when destroyed, so nested
 * instances unwind in order.
 */
#include "platform/dialogs/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace sprout {

TBusyCursor::TBusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

TBusyCursor::~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }

} // namespace sprout
