/*
 * Looks up scene nodes by name or slash-separated path, records how name bindings turned out, and
 * does small string, rounding, colour and integer work. The lookup without a root tries the rooted
 * one on each scene root until one succeeds. Recording goes through one file-wide pointer to the
 * innermost live BindingWatch, which NoteBinding reads and the watch's constructor and destructor
 * set; with no watch alive nothing is stored.
 */
#include "util/Utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Graphic.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "util/Format.h"

namespace tessel {

namespace {
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool NameMatches(const std::string& nodeName, std::string_view name, bool ignoreCase) {
    if (nodeName == name) return true;
    if (!ignoreCase || nodeName.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (Lower(nodeName[i]) != Lower(name[i])) return false;
    }
    return true;
}

engine::Node* FindInSubtree(engine::Node* root, std::string_view name, bool ignoreCase) {
    engine::Node* found = nullptr;
    root->Walk(true, [&](const engine::Node& node) {
        // Returning true carries on to the next node; false ends the walk at the first match.
        if (!NameMatches(node.GetName(), name, ignoreCase)) return true;
        found = const_cast<engine::Node*>(&node);
        return false;
    });
    return found;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

engine::Node* Utils::FindNode(std::string_view name, bool ignoreCase) {
    engine::World* world = engine::World::Current();
    engine::Scene* scene = world ? world->GetActiveScene() : nullptr;
    if (!scene) return nullptr;
    for (const auto& root : scene->Roots()) {
        if (engine::Node* found = FindNode(root.get(), name, ignoreCase)) return found;
    }
    return nullptr;
}

engine::Node* Utils::FindNode(engine::Node* root, std::string_view name, bool ignoreCase) {
    if (!root || name.empty()) return nullptr;
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos) {
        if (root->GetName() == name) return root;
        return FindInSubtree(root, name, ignoreCase);
    }
    engine::Node* current = FindInSubtree(root, name.substr(0, slash), ignoreCase);
    std::string_view rest = name.substr(slash + 1);
    // Each pass consumes one path part: for "A/B/C", rest goes from "B/C" to "C". Only the first
    // matching child is followed, with no going back, so a later sibling of the same name is not
    // tried.
    while (current) {
        const size_t next = rest.find('/');
        const std::string_view part = rest.substr(0, next);
        engine::Node* child = nullptr;
        for (const auto& c : current->Children()) {
            if (NameMatches(c->GetName(), part, ignoreCase)) {
                child = c.get();
                break;
            }
        }
        current = child;
        if (next == std::string_view::npos) break;
        rest = rest.substr(next + 1);
    }
    return current;
}

namespace {
Utils::BindingWatch* s_bindingWatch = nullptr;
}  // namespace

// Watches form a stack through m_previous, so they must be destroyed in reverse order of creation.
// An inner watch hides the outer one, which does not see the bindings made meanwhile.
Utils::BindingWatch::BindingWatch() : m_previous(s_bindingWatch) {
    s_bindingWatch = this;
}

Utils::BindingWatch::~BindingWatch() {
    s_bindingWatch = m_previous;
}

std::vector<Utils::BindingWatch::Binding> Utils::BindingWatch::Misses() const {
    std::vector<Binding> misses;
    for (const Binding& binding : m_bindings) {
        if (!binding.found) misses.push_back(binding);
    }
    return misses;
}

void Utils::NoteBinding(std::string_view name, const engine::Node* parent, bool found) {
    if (!s_bindingWatch) return;
    std::string under;
    // Climbs from parent to the top, putting each name in front: C, then B/C, then A/B/C.
    for (const engine::Node* n = parent; n; n = n->GetParent())
        under = n->GetName() + (under.empty() ? "" : "/" + under);
    s_bindingWatch->m_bindings.push_back({std::move(under), std::string(name), found});
}

std::string Utils::NormalizedString(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '_' || c == '-' || c == ' ' || c == '\'') continue;
        out += Lower(c);
    }
    // Trimming comes after the removal because dropping a leading "_" can expose a tab: "_\tA"
    // becomes "a".
    size_t begin = 0, end = out.size();
    while (begin < end && IsSpace(out[begin]))
        ++begin;
    while (end > begin && IsSpace(out[end - 1]))
        --end;
    return out.substr(begin, end - begin);
}

namespace {
// In the argument's own precision, so the float form never widens to double.
template <class T>
T HalfToEven(T q) {
    const T down = std::floor(q);
    const T diff = q - down;
    if (diff < T(0.5)) return down;
    if (diff > T(0.5)) return down + T(1);
    // An exact half goes to whichever neighbour is even: -2.5 has down -3, whose remainder is -1,
    // so the result is -2.
    return std::fmod(down, T(2)) == T(0) ? down : down + T(1);
}
}  // namespace

float Utils::RoundHalfToEven(float q) {
    return HalfToEven(q);
}

double Utils::RoundHalfToEven(double q) {
    return HalfToEven(q);
}

float Utils::RoundToNearest(float x, float interval) {
    // With interval 5, 12.5 gives q 2.5, which rounds to 2 and returns 10.
    const float q = x / interval;
    return RoundHalfToEven(q) * interval;
}

double Utils::RoundToNearest(double x, double interval) {
    const double q = x / interval;
    return RoundHalfToEven(q) * interval;
}

std::string Utils::ColorToHex(engine::Color32 color) {
    return Format("{0:x2}{1:x2}{2:x2}", color.r, color.g, color.b);
}

void Utils::SetAlpha(engine::Graphic* graphic, float alpha) {
    if (!graphic) return;
    graphic->SetColor(graphic->GetColor().WithAlpha(std::clamp(alpha, 0.0f, 1.0f)));
}

void Utils::SetAlpha(engine::Graphic* graphic, int alpha) {
    // The cast picks the float overload, which also clamps: 300 becomes about 1.18 and ends as 1.
    SetAlpha(graphic, static_cast<float>(alpha) / 255.0f);
}

int Utils::SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Two ints overflow only when both have the same sign, so b alone tells which limit was
    // passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace tessel
