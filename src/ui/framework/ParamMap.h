#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace tessel {

// What a screen or popup is shown with, and what a popup hands back when it closes: values of
// any type by text key. "No parameters" is an empty optional, which is not the same as an empty
// map.
using ParamMap = std::map<std::string, std::any>;
using Param = std::optional<ParamMap>;

// A parameter stored with another type than the one it is read as.
class ParamTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace param_detail {
template <class T>
inline constexpr bool IS_NULLABLE = std::is_pointer_v<T> || std::is_null_pointer_v<T>;
template <class T>
inline constexpr bool IS_NULLABLE<std::optional<T>> = true;
template <class T>
inline constexpr bool IS_NULLABLE<std::shared_ptr<T>> = true;
template <class T>
inline constexpr bool IS_NULLABLE<std::function<T>> = true;
}  // namespace param_detail

// A one-entry map {key: value}, or no parameters when the key is empty.
inline Param MakeParam(const std::string& key, std::any value) {
    if (key.empty()) return std::nullopt;
    return ParamMap{{key, std::move(value)}};
}

// The value stored under `key`, or `defaultValue` when there are no parameters, the key is
// empty or the map lacks it. A stored "none" (an empty value or a null pointer) reads as none
// for pointer-like types. Text may be stored as a string or a literal. Any other type
// mismatch throws ParamTypeError: callers agree on the types they pass.
template <class T>
T ReadParam(const Param& param, const std::string& key, T defaultValue = T{}) {
    if (!param || key.empty()) return defaultValue;
    const auto it = param->find(key);
    if (it == param->end()) return defaultValue;
    const std::any& value = it->second;
    if (const T* stored = std::any_cast<T>(&value)) return *stored;
    if constexpr (param_detail::IS_NULLABLE<T>) {
        if (!value.has_value() || value.type() == typeid(std::nullptr_t)) return T{};
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (const auto* text = std::any_cast<const char*>(&value)) {
            return *text ? std::string(*text) : std::string();
        }
    }
    throw ParamTypeError("The parameter '" + key + "' holds a " + value.type().name() +
                         ", not the type it is read as");
}

}  // namespace tessel
