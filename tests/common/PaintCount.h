#pragma once

// Counts the paint events of the widgets it is installed on, as an event filter.

#include <QEvent>
#include <QObject>

namespace sprout::test {

struct TPaintCount : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace sprout::test
