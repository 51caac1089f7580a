#pragma once

#include <utility>

namespace rss::win {

// The one owner of a Windows resource: closes it once, on destruction or Reset; copies are deleted,
// moves hand ownership over. Traits give `static T Invalid()` and `static void Close(T)`.
template <class T, class Traits>
class UniqueResource {
public:
    UniqueResource() = default;
    // Takes ownership of `value`.
    explicit UniqueResource(T value) : value_(value) {}
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    UniqueResource(UniqueResource&& other) noexcept : value_(other.Release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~UniqueResource() { Reset(); }

    T Get() const { return value_; }
    bool IsValid() const { return value_ != Traits::Invalid(); }
    explicit operator bool() const { return IsValid(); }

    void Reset(T value = Traits::Invalid()) {
        if (IsValid()) {
            Traits::Close(value_);
        }
        value_ = value;
    }
    // Gives up ownership without closing.
    T Release() { return std::exchange(value_, Traits::Invalid()); }

private:
    T value_ = Traits::Invalid();
};

}  // namespace rss::win
