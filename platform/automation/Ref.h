#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace automation {

// A counted reference to an automation object. The count lives in the
// object (addRef/release), as an automation server keeps it; it is not
// atomic, because an object and its references stay on the thread that
// made them.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Takes a new reference to `object`.
    explicit Ref(T* object) : p_(object) {
        if (p_) p_->addRef();
    }
    Ref(const Ref& other) : p_(other.p_) {
        if (p_) p_->addRef();
    }
    Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : p_(other.get()) {
        if (p_) p_->addRef();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(Ref<U>&& other)
    noexcept : p_(other.detach()) {}
    ~Ref() {
        if (p_) p_->release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.p_ == nullptr; }

    // Gives up the reference without releasing it.
    T* detach() { return std::exchange(p_, nullptr); }
    // Takes over a reference that was counted already.
    static Ref adopt(T* object) {
        Ref r;
        r.p_ = object;
        return r;
    }

private:
    T* p_ = nullptr;
};

// A new object, with its first reference.
template <class T, class... Args>
Ref<T> makeObject(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

template <class T, class U>
Ref<T> staticRefCast(const Ref<U>& r) {
    return Ref<T>(static_cast<T*>(r.get()));
}

}  // namespace automation
