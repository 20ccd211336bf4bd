#pragma once
// Typing any text into a widget as the keyboard does: QTest's key clicks take ASCII only.

#include <QString>
#include <QTest>
#include <QWidget>

namespace sprouttest {

inline void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace sprouttest
