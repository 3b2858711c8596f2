#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Random.h"

namespace engine {
class Graphic;
}

namespace tessel {

namespace detail {
template <class>
inline constexpr bool IS_STD_FUNCTION = false;
template <class S>
inline constexpr bool IS_STD_FUNCTION<std::function<S>> = true;
}  // namespace detail

// Stateless helpers shared by the whole game.
//
// The random helpers are the only way the game draws random choices, and they draw from the
// engine's shared generator in a fixed order, so a level generated from a seed comes out the
// same every time. Changing the order of draws here changes every generated level.
class Utils {
public:
    Utils() = delete;

    // --- random selection ---

    // In place: for i from the count down to 2, draw j in [0, i) and swap elements i-1 and j.
    template <std::ranges::random_access_range R>
    static void Shuffle(R&& range) {
        using std::swap;
        auto first = std::ranges::begin(range);
        for (auto i = static_cast<int>(std::ranges::size(range)); i > 1; --i) {
            const int j = engine::Random::Range(0, i);
            swap(first[i - 1], first[j]);
        }
    }
    template <std::ranges::random_access_range R>
    static void Shuffle(R* range) {
        if (range) Shuffle(*range);
    }

    // One draw in [0, count); the default value of the element type (null, the zero vector)
    // without drawing when the range is empty.
    template <std::ranges::random_access_range R>
    static auto GetRandomElement(const R& range) -> std::ranges::range_value_t<R> {
        const auto count = static_cast<int>(std::ranges::size(range));
        if (count == 0) return {};
        return std::ranges::begin(range)[engine::Random::Range(0, count)];
    }
    template <std::ranges::random_access_range R>
    static auto GetRandomElement(const R* range) -> std::ranges::range_value_t<R> {
        return range ? GetRandomElement(*range) : std::ranges::range_value_t<R>{};
    }

    // Weighted pick: sums the weights in order, draws r in [0, sum] (both ends included), and
    // returns the first element whose running total reaches r. A weight-0 element wins only on
    // an exact tie; the first element is the fall-back when rounding leaves r past the total.
    // The weight function is called once per element for the sum and again while walking.
    template <std::ranges::forward_range R, class F>
    static auto GetRandomElementByWeight(const R& range, F&& getWeight)
        -> std::ranges::range_value_t<R> {
        using T = std::ranges::range_value_t<R>;
        if constexpr (std::is_null_pointer_v<std::decay_t<F>>) {
            return T{};
        } else {
            if (IsEmptyCallable(getWeight) || std::ranges::empty(range)) return T{};
            return PickByWeight(
                range,
                [&](const T& element) -> float {
                    return static_cast<float>(std::invoke(getWeight, element));
                },
                [](const T& element) -> T { return element; });
        }
    }
    template <std::ranges::forward_range R, class F>
    static auto GetRandomElementByWeight(const R* range, F&& getWeight)
        -> std::ranges::range_value_t<R> {
        return range ? GetRandomElementByWeight(*range, std::forward<F>(getWeight))
                     : std::ranges::range_value_t<R>{};
    }

    // A key of a map (any range of key/value pairs), in the map's own order, with one draw.
    template <std::ranges::forward_range M>
    static auto GetRandomKey(const M& map) {
        using K = std::remove_cvref_t<decltype(std::ranges::begin(map)->first)>;
        std::vector<K> keys;
        for (const auto& entry : map)
            keys.push_back(entry.first);
        return GetRandomElement(keys);
    }
    template <std::ranges::forward_range M>
    static auto GetRandomKey(const M* map) {
        using K = std::remove_cvref_t<decltype(std::ranges::begin(*map)->first)>;
        return map ? GetRandomKey(*map) : K{};
    }

    // A key weighted by its value, as GetRandomElementByWeight over the map's entries.
    template <std::ranges::forward_range M>
    static auto GetRandomKeyByWeight(const M& map) {
        using Entry = std::ranges::range_value_t<M>;
        using K = std::remove_cvref_t<decltype(std::ranges::begin(map)->first)>;
        if (std::ranges::empty(map)) return K{};
        return PickByWeight(
            map, [](const Entry& entry) -> float { return static_cast<float>(entry.second); },
            [](const Entry& entry) -> K { return entry.first; });
    }
    template <std::ranges::forward_range M>
    static auto GetRandomKeyByWeight(const M* map) {
        using K = std::remove_cvref_t<decltype(std::ranges::begin(*map)->first)>;
        return map ? GetRandomKeyByWeight(*map) : K{};
    }

    // --- scene lookup ---

    // The first node named `name` under each root of the active scene in turn, inactive nodes
    // included. See the form with a root for paths and case.
    static engine::Node* FindNode(std::string_view name, bool ignoreCase = false);
    // `root` itself, or the first node of its subtree (depth first, parent before children,
    // inactive nodes included) named `name`. "A/B/C" finds the first A in the subtree, then B as
    // a direct child of it, then C as a direct child of that B. With `ignoreCase` names also
    // match when equal in lower case. Null for a null root or an empty name.
    static engine::Node* FindNode(engine::Node* root, std::string_view name,
                                  bool ignoreCase = false);
    // The node is the scene object; these read the same as FindNode.
    static engine::Node* FindObject(std::string_view name, bool ignoreCase = false) {
        return FindNode(name, ignoreCase);
    }
    static engine::Node* FindObject(engine::Node* root, std::string_view name,
                                    bool ignoreCase = false) {
        return FindNode(root, name, ignoreCase);
    }

    // Binds `field` to the component of its type on the node found by `name` under `parent`
    // (the whole active scene when `parent` is null). When nothing is found the field keeps its
    // value; when the node has no such component the field becomes null. `nullWarning` is kept
    // for call sites that want to say a miss is expected; it changes nothing.
    template <class T>
    static void BindComponent(T*& field, std::string_view name, engine::Node* parent = nullptr,
                              bool nullWarning = true) {
        (void)nullWarning;
        engine::Node* node = Lookup(name, parent);
        if (node) field = node->GetComponent<T>();
        NoteBinding(name, parent, node != nullptr && field != nullptr);
    }
    // Binds `field` to the node found by `name`, or null.
    static void BindObject(engine::Node*& field, std::string_view name,
                           engine::Node* parent = nullptr, bool nullWarning = true) {
        (void)nullWarning;
        field = Lookup(name, parent);
        NoteBinding(name, parent, field != nullptr);
    }
    static void BindNode(engine::Node*& field, std::string_view name,
                         engine::Node* parent = nullptr, bool nullWarning = true) {
        (void)nullWarning;
        field = Lookup(name, parent);
        NoteBinding(name, parent, field != nullptr);
    }

    // Every binding made while a watch lives, found or not: a renamed node in a template turns
    // a feature off without a word, so the template test watches the whole game being built.
    class BindingWatch {
    public:
        struct Binding {
            std::string under;  // the node searched below ("" for the whole scene)
            std::string name;
            bool found = false;
        };
        BindingWatch();
        ~BindingWatch();
        BindingWatch(const BindingWatch&) = delete;
        BindingWatch& operator=(const BindingWatch&) = delete;

        const std::vector<Binding>& bindings() const { return m_bindings; }
        // The bindings that found nothing (no node, or no component of the type on it).
        std::vector<Binding> Misses() const;

    private:
        friend class Utils;
        std::vector<Binding> m_bindings;
        BindingWatch* m_previous = nullptr;
    };

    // --- small helpers ---

    // Lower case, with every "_", "-", " " and "'" removed and surrounding white space trimmed.
    // Only ASCII letters change case. Null gives the empty string.
    static std::string NormalizedString(std::string_view s);
    static std::string NormalizedString(const char* s) {
        return s ? NormalizedString(std::string_view(s)) : "";
    }

    // `x` rounded to the nearest multiple of `interval`, halves going to the even multiple. The
    // float form computes in floats throughout.
    // a + b held to the int range: counters stop at the top instead of wrapping round.
    static int SaturatingAdd(int a, int b);

    static float RoundToNearest(float x, float interval);
    static double RoundToNearest(double x, double interval);
    // Halves to the even integer: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    static float RoundHalfToEven(float q);
    static double RoundHalfToEven(double q);

    // Six lower-case hexadecimal digits of red, green and blue; alpha is not written.
    static std::string ColorToHex(engine::Color32 color);

    // Keeps the graphic's red, green and blue and gives it this alpha, clamped to 0..1 (the
    // integer form is on a 0..255 scale). A null graphic is left alone.
    static void SetAlpha(engine::Graphic* graphic, float alpha);
    static void SetAlpha(engine::Graphic* graphic, double alpha) {
        SetAlpha(graphic, static_cast<float>(alpha));
    }
    static void SetAlpha(engine::Graphic* graphic, int alpha);

private:
    static void NoteBinding(std::string_view name, const engine::Node* parent, bool found);
    static engine::Node* Lookup(std::string_view name, engine::Node* parent) {
        return parent ? FindNode(parent, name, false) : FindNode(name, false);
    }

    // A null function pointer or an empty std::function stands for "no weight function".
    template <class F>
    static bool IsEmptyCallable(const F& f) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      detail::IS_STD_FUNCTION<D>) {
            return f == nullptr;
        } else {
            return false;
        }
    }

    template <class R, class W, class V>
    static auto PickByWeight(const R& range, W&& weight, V&& value) {
        float sum = 0.0f;
        for (const auto& element : range)
            sum += weight(element);
        const float r = engine::Random::Range(0.0f, sum);
        float running = 0.0f;
        for (const auto& element : range) {
            running += weight(element);
            if (r <= running) return value(element);
        }
        return value(*std::ranges::begin(range));
    }
};

}  // namespace tessel
