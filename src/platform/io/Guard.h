#pragma once

#include <exception>
#include <string>

namespace platform {

// Where the target has C++ exceptions, a std::exception escaping work becomes
// onFailure(what); where it has none, work simply runs. The one place that knows which.
template <class Work, class OnFailure>
decltype(auto) guarded(Work&& work, OnFailure&& onFailure) {
#if defined(__cpp_exceptions)
    try {
        return work();
    } catch (const std::exception& e) {
        return onFailure(std::string(e.what()));
    } catch (...) {
        return onFailure(std::string());
    }
#else
    (void)onFailure;
    return work();
#endif
}

// The text of a failure a coroutine kept; empty when it carries none.
inline std::string failureText(const std::exception_ptr& failure) {
#if defined(__cpp_exceptions)
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
#else
    (void)failure;
#endif
    return {};
}

}  // namespace platform
