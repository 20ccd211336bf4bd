#pragma once
// The converter's math errors. The arithmetic never traps: the floating-point status flags are tested
// around each step of a recalculation and turned into these exceptions, so a Qt process keeps its
// default (masked) floating-point environment.

#include <QByteArray>
#include <QString>

#include <exception>

namespace vykset {

class EMathError : public std::exception
{
public:
    explicit EMathError(const QString &message);
    const QString &Message() const { return fMessage; }
    const char *what() const noexcept override { return fUtf8.constData(); }

private:
    QString fMessage;
    QByteArray fUtf8;
};

class EInvalidOp : public EMathError
{
public:
    EInvalidOp();
};

class EZeroDivide : public EMathError
{
public:
    EZeroDivide();
};

class EOverflow : public EMathError
{
public:
    EOverflow();
};

// Clears the overflow, zero-divide and invalid-operation flags.
void ClearFpFlags();
// Throws EInvalidOp, EZeroDivide or EOverflow (in that order of precedence) when its flag is set since
// the last clear. Underflow, denormal operands and inexact results pass silently.
void RaiseFpFlags();

} // namespace vykset
