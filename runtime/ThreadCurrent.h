#pragma once

// The object of kind T that is current on this thread, for a scope: a
// ThreadCurrent<T> makes its object current for its life, and the one
// before it current again when it goes.
template <class T>
class ThreadCurrent {
public:
    explicit ThreadCurrent(T& Object) : FPrevious(Slot()) { Slot() = &Object; }
    ~ThreadCurrent() { Slot() = FPrevious; }
    ThreadCurrent(const ThreadCurrent&) = delete;
    ThreadCurrent& operator=(const ThreadCurrent&) = delete;

    // This thread's current object; null when there is none.
    static T* Get() { return Slot(); }

private:
    static T*& Slot() {
        thread_local T* Current = nullptr;
        return Current;
    }

    T* FPrevious;
};
