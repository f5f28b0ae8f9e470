#pragma once

#include <functional>
#include <type_traits>
#include <utility>

// One typed call from a subsystem into another. The owner sets it when it
// is wired in; until then a call does nothing and answers the result
// type's empty value, as an empty screen frame shows nothing.
template <typename Signature> class EntryPoint;

template <typename R, typename... Args> class EntryPoint<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;
    using Result = R;

    EntryPoint() = default;
    EntryPoint &operator=(Function function) {
        m_function = std::move(function);
        return *this;
    }

    R operator()(Args... args) const {
        if (!m_function) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        // A copy: the call may set the entry point again while it runs.
        const Function function = m_function;
        return function(std::forward<Args>(args)...);
    }

    bool isSet() const { return static_cast<bool>(m_function); }
    void reset() { m_function = nullptr; }

private:
    Function m_function;
};
