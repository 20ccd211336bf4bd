#pragma once

namespace sprout {

// The wait cursor over the program while a save or a load runs on the user-interface thread (a notebook page
// with a large photo takes seconds), so a window that does not answer is seen to be busy. Scope it around
// the operation alone: the message about its result comes with the ordinary cursor. Nested ones show one.
class TBusyCursor
{
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;
};

// Runs operation under the wait cursor and returns what it returns.
template <class TOperation>
auto WhileBusy(TOperation &&operation)
{
    const TBusyCursor busy;
    return operation();
}

} // namespace sprout
