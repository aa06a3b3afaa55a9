#pragma once
// Counting the users of a process-wide facility that the last user to leave takes down.

// Takes one user away from `count`; true when no user is left. A count already below one is
// set to 0.
inline bool LeaveUse(int& count)
{
    if (count >= 1)
        return --count == 0;
    count = 0;
    return true;
}
