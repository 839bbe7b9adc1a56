#pragma once

#include <memory>

namespace platform {

// Base of everything a weak Handle can point to. Handles read as none once the object has been
// destroyed (an element when it is detached for destruction, a component with its element).
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() { invalidateHandles(); }

    std::shared_ptr<bool> aliveToken() const {
        if (!alive_) {
            alive_ = std::make_shared<bool>(true);
        }
        return alive_;
    }
    void invalidateHandles() {
        if (alive_) {
            *alive_ = false;
            alive_.reset();
        }
    }

private:
    mutable std::shared_ptr<bool> alive_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target) {
            alive_ = target->aliveToken();
        }
    }

    T* get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Handle(); }

private:
    std::shared_ptr<bool> alive_;
    T* ptr_ = nullptr;
};

}  // namespace platform
