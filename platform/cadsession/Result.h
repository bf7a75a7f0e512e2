#pragma once
// What every member of the stand-in returns: the value, or the error as the
// automation failure with a readable description that names the member
// and the reason. Nothing is thrown across the library's boundary.
#include "platform/basic/BasicError.h"

#include <QString>
#include <utility>
#include <variant>

namespace cadsession {

constexpr qint32 kAutomationError = -2147467259; // 0x80004005

inline basic::ErrObject Failure(const QString& description) { return basic::ErrObject{kAutomationError, description}; }
// A failure whose number the call chooses (a lost connection has its own).
inline basic::ErrObject Failure(qint32 number, const QString& description) { return basic::ErrObject{number, description}; }

template <class T>
class Result;

namespace detail {
template <class U>
struct Mapped {
    using type = Result<U>;
};
template <class U>
struct Mapped<Result<U>> {
    using type = Result<U>;
};
} // namespace detail

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(basic::ErrObject error) : m_value(std::move(error)) {}

    bool Ok() const { return m_value.index() == 0; }
    explicit operator bool() const { return Ok(); }
    const T& Value() const { return std::get<0>(m_value); }
    T& Value() { return std::get<0>(m_value); }
    T ValueOr(T fallback) const { return Ok() ? Value() : std::move(fallback); }
    const basic::ErrObject& Error() const { return std::get<1>(m_value); }
    QString Description() const { return Ok() ? QString() : Error().Description; }

    // What `f` makes of the value (a Result it gives stands as it is), or
    // this error.
    template <class F>
    auto Map(F f) const -> typename detail::Mapped<std::decay_t<decltype(f(std::declval<const T&>()))>>::type
    {
        if (!Ok())
            return Error();
        return f(Value());
    }

private:
    std::variant<T, basic::ErrObject> m_value;
};

struct Done {};
using Status = Result<Done>;
inline Status Success() { return Done{}; }

} // namespace cadsession
