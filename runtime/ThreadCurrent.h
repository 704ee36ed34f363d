#pragma once

// The object of kind T that is current on this thread, for a scope: a
// TThreadCurrent<T> makes its object current for its life, and the one
// before it current again when it goes.
template <class T>
class TThreadCurrent {
public:
    explicit TThreadCurrent(T& Object) : FPrevious(Slot()) { Slot() = &Object; }
    ~TThreadCurrent() { Slot() = FPrevious; }
    TThreadCurrent(const TThreadCurrent&) = delete;
    TThreadCurrent& operator=(const TThreadCurrent&) = delete;

    // This thread's current object; null when there is none.
    static T* Get() { return Slot(); }

private:
    static T*& Slot() {
        thread_local T* Current = nullptr;
        return Current;
    }

    T* FPrevious;
};
