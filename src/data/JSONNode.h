#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonFwd.h"

namespace tessel {

// JSON text that cannot be read.
class JSONParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JSONEntry;

// A read-only view of one node of a JSON document, with the forgiving reads every data file of
// the game relies on:
//
//  - Indexing with a key the object lacks (or an index past the end, or anything on a node that
//    is not a container) gives an absent node. Absent and JSON null nodes compare equal to
//    nullptr, so loaders test a section with `if (node["levels"] == nullptr)`.
//  - An absent node, and a JSON null, reads as "", 0 and false.
//  - Value() is the text of a string node or the written form of a number or boolean.
//  - AsInt, AsFloat, AsDouble and AsLong parse that text, so the string "12" reads as 12 and
//    text that is not a number as 0; AsInt truncates toward zero (and saturates at the ends of
//    its range).
//  - AsBool takes true and false as booleans or as text (any case); any other non-empty text is
//    true and the empty text false.
//  - Objects enumerate their keys in document order.
//
// Copies are cheap: a node shares its document, which lives as long as any node of it. The view
// never changes the document; documents are built and written with engine::Json directly.
class JSONNode {
public:
    using Entry = JSONEntry;
    class Iterator;

    // An absent node.
    JSONNode() = default;
    // A node that owns a document of its own.
    JSONNode(engine::Json value);  // NOLINT(google-explicit-constructor): encoders hand these over
    // A view of a document the caller keeps alive for as long as the node is used.
    static JSONNode View(const engine::Json& value);
    // Parses JSON text (comments allowed). Throws JSONParseError with the position of the fault.
    static JSONNode Parse(std::string_view text);

    // --- kind ---
    bool Exists() const { return m_value != nullptr; }  // present, even if JSON null
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;
    explicit operator bool() const { return !IsNull(); }
    friend bool operator==(const JSONNode& node, std::nullptr_t) { return node.IsNull(); }

    // --- children ---
    JSONNode operator[](std::string_view key) const;
    JSONNode operator[](const char* key) const { return (*this)[std::string_view(key ? key : "")]; }
    JSONNode operator[](const std::string& key) const { return (*this)[std::string_view(key)]; }
    JSONNode operator[](size_t index) const;
    JSONNode operator[](int index) const {
        return index < 0 ? JSONNode() : (*this)[static_cast<size_t>(index)];
    }
    bool HasKey(std::string_view key) const;
    // Children of an object or array; 0 for everything else.
    size_t Count() const;
    std::vector<std::string> Keys() const;
    // Entries of an object (key and value, in document order) or elements of an array (empty
    // key); nothing for other nodes.
    Iterator begin() const;
    Iterator end() const;

    // --- reads ---
    std::string Value() const;
    std::string AsString() const { return Value(); }
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    int AsInt() const;
    int64_t AsLong() const;
    bool AsBool() const;
    // Reads each element of an array node; empty for other nodes.
    std::vector<int> AsIntArray() const;
    std::vector<std::string> AsStringArray() const;

    // JSON text of the node ("null" when absent); indented by `indent` blanks when >= 0.
    std::string ToString(int indent = -1) const;
    // The node as a document of its own (null when absent).
    engine::Json ToJson() const;
    // The underlying value; null when absent.
    const engine::Json* Raw() const { return m_value; }

private:
    JSONNode(std::shared_ptr<const engine::Json> doc, const engine::Json* value)
        : m_doc(std::move(doc)), m_value(value) {}
    JSONNode Child(const engine::Json* value) const { return JSONNode(m_doc, value); }

    std::shared_ptr<const engine::Json> m_doc;  // null for views of borrowed documents
    const engine::Json* m_value = nullptr;      // null for absent nodes
};

// One entry met while iterating a node.
struct JSONEntry {
    std::string_view key;  // empty for array elements
    JSONNode value;
};

class JSONNode::Iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Entry;

    Iterator() = default;
    Entry operator*() const;
    Iterator& operator++() {
        ++m_index;
        return *this;
    }
    Iterator operator++(int) {
        Iterator old = *this;
        ++m_index;
        return old;
    }
    bool operator==(const Iterator& o) const {
        return m_container == o.m_container && m_index == o.m_index;
    }

private:
    friend class JSONNode;
    Iterator(std::shared_ptr<const engine::Json> doc, const engine::Json* container, size_t index)
        : m_doc(std::move(doc)), m_container(container), m_index(index) {}
    std::shared_ptr<const engine::Json> m_doc;
    // The object or array walked (null for nodes without children) and the place in it: objects
    // keep their entries in document order, so a place is enough.
    const engine::Json* m_container = nullptr;
    size_t m_index = 0;
};

// Parses a number the way data files write it: blanks around it, an optional sign, decimals
// with a point and an exponent; never the machine's locale. False for anything else, "nan"
// included; too large reads as infinite.
bool ParseDouble(std::string_view text, double& out);
// The text without the blanks (spaces, tabs, line breaks) around it.
std::string_view TrimBlanks(std::string_view text);

}  // namespace tessel
