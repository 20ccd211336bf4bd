#pragma once
// One event filter of a kind for the whole application, installed on first call: the calls from every window
// that needs it then share it.

#include <QCoreApplication>
#include <QPointer>

namespace sprout {

template <class TFilter>
void InstallApplicationFilter()
{
    static QPointer<TFilter> filter;
    if (filter || !qApp)
        return;
    filter = new TFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace sprout
