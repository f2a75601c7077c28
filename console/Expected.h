#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace console {

// Why something could not be done, in the words its caller passes on: the
// screens show it in a Spanish notice, the command line prints it as it is.
struct Error {
    std::string message;
    // Another program held what was needed for longer than the wait: trying
    // again later may succeed, and nothing was changed.
    bool busy = false;
};

// A value, or the Error that kept it from being made (as std::expected,
// which is C++23). Only the side it holds may be read.
template <typename T> class [[nodiscard]] Expected {
  public:
    Expected(T value) : held_(std::in_place_index<0>, std::move(value)) {}
    Expected(Error error) : held_(std::in_place_index<1>, std::move(error)) {}

    bool has_value() const { return held_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(held_); }
    const T& value() const& { return std::get<0>(held_); }
    T&& value() && { return std::get<0>(std::move(held_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { return std::get<1>(held_); }

  private:
    std::variant<T, Error> held_;
};

// Done, or the Error that stopped it.
template <> class [[nodiscard]] Expected<void> {
  public:
    Expected() = default;
    Expected(Error error) : error_(std::move(error)) {}

    bool has_value() const { return !error_; }
    explicit operator bool() const { return has_value(); }

    const Error& error() const { return error_.value(); }

  private:
    std::optional<Error> error_;
};

} // namespace console
