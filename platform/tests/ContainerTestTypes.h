#pragma once
// Element types for the container tests: one that counts what the containers do to it and can be made
// to throw.

#include <stdexcept>

// Counts constructions, copies, assignments and destructions; value -1 marks a default element.
struct Counted
{
    static inline int defaults = 0;
    static inline int copies = 0;
    static inline int assignments = 0;
    static inline int destructions = 0;
    static inline int live = 0;
    // The construction (default or copy) that throws, counted down from now; -1 never.
    static inline int throwCountdown = -1;

    static void Reset()
    {
        defaults = copies = assignments = destructions = live = 0;
        throwCountdown = -1;
    }

    Counted()
    {
        MaybeThrow();
        ++defaults;
        ++live;
    }
    explicit Counted(int v) : value(v) { ++live; }
    Counted(const Counted& other) : value(other.value)
    {
        MaybeThrow();
        ++copies;
        ++live;
    }
    Counted& operator=(const Counted& other)
    {
        value = other.value;
        ++assignments;
        return *this;
    }
    ~Counted()
    {
        ++destructions;
        --live;
    }

    int value = -1;

private:
    static void MaybeThrow()
    {
        if (throwCountdown >= 0 && throwCountdown-- == 0)
            throw std::runtime_error("construction failed");
    }
};
