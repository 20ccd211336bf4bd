#pragma once
// Typing into a widget key by key, as the keyboard does it: QTest::keyClicks takes Latin-1 letters only.

#include <QString>
#include <QTest>
#include <QWidget>

namespace sprouttest {

inline void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

} // namespace sprouttest
