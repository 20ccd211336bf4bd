#pragma once

#include <QString>

#include <stdexcept>

namespace sprout {

// An operating-system failure raised to the caller, with the system's own message for the error code.
// Text: "System Error.  Code: <code>.\n<message>".
class EOSError : public std::runtime_error {
public:
    EOSError(int code, const QString &message);
    int Code() const { return fCode; }
    QString Message() const { return fMessage; }

    // From an errno value, with the system's text for it.
    static EOSError FromErrno(int code);

private:
    int fCode;
    QString fMessage;
};

} // namespace sprout
