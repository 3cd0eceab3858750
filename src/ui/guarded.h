#pragma once
#include <QObject>

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// Everything the operator triggers (a button, leaving a box, a menu entry)
// runs through here: a database error, a number too large for the money type
// or any other failure becomes a message box, and the window stays open with
// what was typed. A failure inside a transaction has already rolled it back
// (the transaction guard), so nothing half-written remains.
namespace guarded {

// Runs the action; true when it finished, false when it failed and the
// failure was shown. The message belongs to the window of `context`.
bool run(QObject *context, const std::function<void()> &action);

// The text shown for the exception being handled (call inside a catch).
QString failureText();

namespace detail {

// Calls the slot with the longest leading part of the signal's arguments it
// takes, as Qt's own connections do.
template <class Slot, class Tuple, std::size_t... I>
void callWithFirst(Slot &slot, Tuple &args, std::index_sequence<I...>)
{
    std::invoke(slot, std::get<I>(args)...);
}

template <std::size_t N, class Slot, class Tuple>
void callWithLongestPrefix(Slot &slot, Tuple &args)
{
    if constexpr (N == 0) {
        std::invoke(slot);
    } else if constexpr ([]<std::size_t... I>(std::index_sequence<I...>) {
                             return std::is_invocable_v<Slot &, std::tuple_element_t<I, Tuple>...>;
                         }(std::make_index_sequence<N>{})) {
        callWithFirst(slot, args, std::make_index_sequence<N>{});
    } else {
        callWithLongestPrefix<N - 1>(slot, args);
    }
}

} // namespace detail

// A functor for QObject::connect that runs `slot` guarded:
//   connect(button, &QPushButton::clicked, this, guarded::slot(this, &Window::save));
// `slot` is a member function of `receiver` or any callable.
template <class Receiver, class Slot>
auto slot(Receiver *receiver, Slot slot)
{
    return [receiver, slot](auto &&...args) -> void {
        auto refs = std::forward_as_tuple(args...);
        run(receiver, [&] {
            if constexpr (std::is_member_function_pointer_v<Slot>) {
                auto bound = [&](auto &&...a) -> decltype(std::invoke(slot, receiver, a...)) {
                    return std::invoke(slot, receiver, a...);
                };
                detail::callWithLongestPrefix<sizeof...(args)>(bound, refs);
            } else {
                auto callable = slot;
                detail::callWithLongestPrefix<sizeof...(args)>(callable, refs);
            }
        });
    };
}

} // namespace guarded
