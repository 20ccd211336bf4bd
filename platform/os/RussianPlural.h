#pragma once
// The Russian noun form that agrees with a count: 1, 21, 101 повторение; 2-4, 22-24 повторения; 0, 5-20,
// 25-30, 111-114 повторений.

#include <QString>

namespace sprout {

inline const QString &RussianPlural(long long n, const QString &one, const QString &few, const QString &many)
{
    const long long rest = (n < 0 ? -n : n) % 100;
    if (rest >= 11 && rest <= 14)
        return many;
    switch (rest % 10) {
    case 1:
        return one;
    case 2:
    case 3:
    case 4:
        return few;
    default:
        return many;
    }
}

} // namespace sprout
