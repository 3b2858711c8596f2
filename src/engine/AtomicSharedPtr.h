#pragma once

#include <atomic>
#include <memory>
#include <utility>
#include <version>

namespace engine {

// A shared pointer that threads load, store and compare-and-swap as a whole. Where the standard
// library has std::atomic<std::shared_ptr> that is used; elsewhere (libc++ of the web build) the
// free atomic functions on a shared_ptr do the same, which newer libraries deprecate.
template <class T>
class AtomicSharedPtr {
public:
    AtomicSharedPtr() = default;
    explicit AtomicSharedPtr(std::shared_ptr<T> value) : m_value(std::move(value)) {}
    AtomicSharedPtr(const AtomicSharedPtr&) = delete;
    AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

#if defined(__cpp_lib_atomic_shared_ptr) && __cpp_lib_atomic_shared_ptr >= 201711L
    std::shared_ptr<T> Load() const {
        return m_value.load();
    }
    void Store(std::shared_ptr<T> value) {
        m_value.store(std::move(value));
    }
    // On failure `expected` becomes the current value.
    bool CompareExchange(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        return m_value.compare_exchange_strong(expected, std::move(desired));
    }

private:
    std::atomic<std::shared_ptr<T>> m_value;
#else
    std::shared_ptr<T> Load() const {
        return std::atomic_load(&m_value);
    }
    void Store(std::shared_ptr<T> value) {
        std::atomic_store(&m_value, std::move(value));
    }
    bool CompareExchange(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        return std::atomic_compare_exchange_strong(&m_value, &expected, std::move(desired));
    }

private:
    std::shared_ptr<T> m_value;
#endif
};

}  // namespace engine
