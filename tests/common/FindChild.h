#pragma once
// A control of a window or dialog by its object name; a missing one fails the test.

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

namespace sprouttest {

template <class T>
T *Get(QObject &parent, const char *name)
{
    T *w = parent.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        ADD_FAILURE() << "no control " << name;
    return w;
}

} // namespace sprouttest
