#pragma once
// The program's event handlers as a client core holds them: one version-2 handler of each kind,
// the version-3 message-received handler, and the version-3 lists in order of registration.
// The core owns none of them.
//
// Threads: not locked; the program changes them on the thread that drains the queue.

#include <algorithm>
#include <vector>

#include "ZBSDKEventHandlers.h"

class CZBSDKHandlerSet {
public:
    // Appends (a handler added twice is listed twice).
    template <class Handler>
    static void Add(std::vector<Handler*>& list, Handler* handler)
    {
        list.push_back(handler);
    }
    // Removes every occurrence.
    template <class Handler>
    static void Remove(std::vector<Handler*>& list, Handler* handler)
    {
        list.erase(std::remove(list.begin(), list.end(), handler), list.end());
    }
    // Calls `call` on the version-2 handler when set, then on every listed version-3 handler in
    // order. The list is copied first, so a handler may change it.
    template <class Single, class Listed, class Call>
    static void Notify(Single* single, const std::vector<Listed*>& list, Call&& call)
    {
        if (single)
            call(*single);
        const std::vector<Listed*> listed = list;
        for (Listed* handler : listed)
            call(*handler);
    }

    // Empties every pointer and list.
    void Clear() { *this = CZBSDKHandlerSet(); }

    CZBSDK2EventHandler* event = nullptr;
    CZBSDK2AdvancedEventHandler* advanced = nullptr;
    CZBSDK2BoardSettingsEventHandler* boardSettings = nullptr;
    CZBSDK2DiagEventHandler* diag = nullptr;
    CZBSDK2TestEventHandler* test = nullptr;
    CZBSDK3MessageReceivedEventHandler* messageReceived = nullptr;
    std::vector<CZBSDK3EventHandler*> events3;
    std::vector<CZBSDK3AdvancedEventHandler*> advanced3;
    std::vector<CZBSDK3BoardSettingsEventHandler*> boardSettings3;
    std::vector<CZBSDK3DiagEventHandler*> diag3;
    std::vector<CZBSDK3TestEventHandler*> test3;
};
