#pragma once
// The one answer of every engine operation: it was done, there was nothing to do, or it failed with a
// message for the user. The windows show the message of a failure and nothing for "nothing to do", so no
// caller has to guess what a bare false meant.

#include <QString>

#include <utility>

namespace sprout {

class [[nodiscard]] TEngineResult
{
public:
    enum class TKind { Done, NothingToDo, Failed };

    static TEngineResult Done() { return TEngineResult(TKind::Done, QString()); }
    static TEngineResult NothingToDo() { return TEngineResult(TKind::NothingToDo, QString()); }
    static TEngineResult Failed(QString Message) { return TEngineResult(TKind::Failed, std::move(Message)); }
    // From a step that answers true / false with a message: false without a message is nothing to do.
    static TEngineResult Of(bool Ok, QString Message)
    {
        if (Ok)
            return Done();
        return Message.isEmpty() ? NothingToDo() : Failed(std::move(Message));
    }

    TKind Kind() const { return fKind; }
    bool IsDone() const { return fKind == TKind::Done; }
    bool IsNothingToDo() const { return fKind == TKind::NothingToDo; }
    bool IsFailed() const { return fKind == TKind::Failed; }
    // The text for the user; empty unless failed.
    const QString &Message() const { return fMessage; }
    // True when the operation was done.
    explicit operator bool() const { return IsDone(); }

    // Keeps the first failure: a later step's failure counts only when nothing failed before.
    TEngineResult &Also(const TEngineResult &Later)
    {
        if (!IsFailed() && Later.IsFailed())
            *this = Later;
        return *this;
    }

private:
    TEngineResult(TKind Kind, QString Message) : fKind(Kind), fMessage(std::move(Message)) {}

    TKind fKind;
    QString fMessage;
};

} // namespace sprout
