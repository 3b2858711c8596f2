#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>

namespace tessel {

// A small map from text keys to records that keeps the order in which keys were added, as the
// profile writes worlds and tiers back in the order it read them. References to records stay
// valid while records are only added (never erased).
template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    // The record under `key`, or null.
    V* Find(std::string_view key) {
        for (auto& entry : m_entries) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    const V* Find(std::string_view key) const {
        for (const auto& entry : m_entries) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // Adds or replaces the record; a replaced record keeps its place.
    V& Set(std::string_view key, V value) {
        if (V* found = Find(key)) {
            *found = std::move(value);
            return *found;
        }
        m_entries.emplace_back(std::string(key), std::move(value));
        return m_entries.back().second;
    }
    // The record under `key`, added with its default value when missing.
    V& GetOrAdd(std::string_view key) {
        if (V* found = Find(key)) return *found;
        m_entries.emplace_back(std::string(key), V{});
        return m_entries.back().second;
    }

    void Clear() { m_entries.clear(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::deque<Entry> m_entries;
};

}  // namespace tessel
