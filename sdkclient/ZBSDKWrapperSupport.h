#pragma once
// What the wrapper objects share: their binding to a client core, and the "value" form of a
// core question (a zeroed output, the status ignored, so a failed call answers 0 or false).
//
// Threads: the program's thread creates and destroys wrappers (the shared core is not locked).

class CZBSDK2;
class CZBSDKInternal;

class CZBSDKCoreBinding {
public:
    // The core of `main` (borrowed: no reference is taken), or with null one reference on the
    // shared core.
    explicit CZBSDKCoreBinding(CZBSDK2* main);
    // Releases the shared core only when a reference was taken.
    ~CZBSDKCoreBinding();
    CZBSDKCoreBinding(const CZBSDKCoreBinding&) = delete;
    CZBSDKCoreBinding& operator=(const CZBSDKCoreBinding&) = delete;

    CZBSDKInternal& operator*() const { return *m_core; }
    CZBSDKInternal* operator->() const { return m_core; }
    bool HoldsSharedReference() const { return m_holdsShared; }

private:
    CZBSDKInternal* m_core;
    bool m_holdsShared;
};

// The output of `ask(value)` for a value that starts zeroed; zero again when the call fails
// (`ask` answers the core's result, 0 for success), whatever the core preset.
template <class T, class Ask>
T ZBSDKValueOf(Ask&& ask)
{
    T value{};
    return ask(value) == 0 ? value : T{};
}
