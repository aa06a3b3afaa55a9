#pragma once
// A replaceable service of the device layer (device I/O, clock, device roots): the system's
// object unless a test has installed another one for a while.

#include <atomic>

template <class T, T& (*SystemInstance)()>
class CHalSeam {
public:
    // The installed replacement, else the system's object. Objects that keep the result take it
    // at construction.
    static T& Current()
    {
        T* replacement = Replacement().load();
        return replacement ? *replacement : SystemInstance();
    }

    // Installs a replacement for the guard's lifetime; guards nest and restore the previous one.
    class CScopedOverride {
    public:
        explicit CScopedOverride(T& replacement) : m_previous(Replacement().exchange(&replacement)) {}
        ~CScopedOverride() { Replacement().store(m_previous); }
        CScopedOverride(const CScopedOverride&) = delete;
        CScopedOverride& operator=(const CScopedOverride&) = delete;

    private:
        T* m_previous;
    };

private:
    static std::atomic<T*>& Replacement()
    {
        static std::atomic<T*> replacement{nullptr};
        return replacement;
    }
};
