/*
 * Reads parsed JSON through nodes that pair a pointer to one value with shared ownership of the
 * whole document. Parse or the Json constructor makes the document; indexing and iteration then
 * hand out nodes that point into it and copy the shared handle, so any of them keeps it alive.
 * Nodes made by View carry no handle, and neither do their children. Numeric reads of text go
 * through ParseDouble and integer reads saturate, so an unusable value ends as 0 and not as an
 * error.
 */
#include "data/JSONNode.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/FloatText.h"
#include "engine/Json.h"
#include "util/Format.h"

namespace tessel {

using engine::Json;

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Casting a double outside the int range is undefined, so both ends are tested before the cast,
// and NaN before them because it fails both comparisons. 3e9 gives 2147483647 and -2.7 gives -2.
int SaturateToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(d);  // truncates toward zero
}

int64_t SaturateToLong(double d) {
    if (std::isnan(d)) return 0;
    // 2^63 is exactly representable; every double below it converts.
    if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}
}  // namespace

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool ParseDouble(std::string_view text, double& out) {
    text = TrimBlanks(text);
    // One plus is dropped, but not from "+-5", which would otherwise turn into "-5" and pass as a
    // number.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    if (text.empty()) return false;
    // Hexadecimal is not a number in data files.
    if (text.find_first_of("xXpP") != std::string_view::npos) return false;
    double value = 0.0;
    auto [end, ec] = engine::ParseFloat(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) return false;
    if (ec == std::errc::result_out_of_range) {
        // Too large becomes infinite, too small becomes zero.
        const size_t e = text.find_first_of("eE");
        // Both extremes arrive with the same error code, so the sign of the exponent tells them
        // apart: "1e-400" becomes 0, "1e400" infinity and "-1e400" minus infinity.
        const bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        const bool negative = text.front() == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        if (negative) value = -value;
    } else if (ec != std::errc() || std::isnan(value)) {
        return false;  // "nan" spells no number
    }
    out = value;
    return true;
}

JSONNode::JSONNode(Json value) {
    auto doc = std::make_shared<const Json>(std::move(value));
    // The address is taken before doc is moved from, since doc is empty afterwards. The Json stays
    // put on the heap, so copies of the node can share the pointer.
    m_value = doc.get();
    m_doc = std::move(doc);
}

JSONNode JSONNode::View(const Json& value) {
    return JSONNode(nullptr, &value);
}

JSONNode JSONNode::Parse(std::string_view text) {
    if (std::string fault = engine::JsonDepthFault(text); !fault.empty())
        throw JSONParseError("JSON text could not be read: " + fault);
    try {
        return JSONNode(Json::parse(text.begin(), text.end(), nullptr, true, true));
    } catch (const Json::exception& e) {
        throw JSONParseError(std::string("JSON text could not be read: ") + e.what());
    }
}

// find is used because the library's own const [] has undefined behaviour on a missing key. The
// absent node returned instead can be indexed again, so root["a"]["b"] needs no test in between.
JSONNode JSONNode::operator[](std::string_view key) const {
    if (!IsObject()) return {};
    const auto it = m_value->find(key);
    return it == m_value->end() ? JSONNode() : Child(&*it);
}

JSONNode JSONNode::operator[](size_t index) const {
    if (!IsArray() || index >= m_value->size()) return {};
    return Child(&(*m_value)[index]);
}

// True for a key whose value is null; comparing the indexed node with nullptr cannot tell that
// from a missing key.
bool JSONNode::HasKey(std::string_view key) const {
    return IsObject() && m_value->contains(key);
}

size_t JSONNode::Count() const {
    return IsObject() || IsArray() ? m_value->size() : 0;
}

std::vector<std::string> JSONNode::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    keys.reserve(m_value->size());
    for (auto it = m_value->begin(); it != m_value->end(); ++it)
        keys.push_back(it.key());
    return keys;
}

bool JSONNode::IsNull() const {
    return !m_value || m_value->is_null();
}

bool JSONNode::IsObject() const {
    return m_value && m_value->is_object();
}

bool JSONNode::IsArray() const {
    return m_value && m_value->is_array();
}

bool JSONNode::IsString() const {
    return m_value && m_value->is_string();
}

bool JSONNode::IsNumber() const {
    return m_value && m_value->is_number();
}

bool JSONNode::IsBool() const {
    return m_value && m_value->is_boolean();
}

Json JSONNode::ToJson() const {
    return m_value ? *m_value : Json();
}

JSONNode::Iterator JSONNode::begin() const {
    // Here and in end() a node without children gives the same null iterator, so a loop ends
    // before operator* could use the null container.
    if (!IsObject() && !IsArray()) return Iterator(nullptr, nullptr, 0);
    return Iterator(m_doc, m_value, 0);
}

JSONNode::Iterator JSONNode::end() const {
    if (!IsObject() && !IsArray()) return Iterator(nullptr, nullptr, 0);
    return Iterator(m_doc, m_value, m_value->size());
}

JSONNode::Entry JSONNode::Iterator::operator*() const {
    if (m_container->is_object()) {
        // The object's entries are a vector in document order.
        const auto& entry = *(m_container->get_ref<const Json::object_t&>().begin() +
                              static_cast<std::ptrdiff_t>(m_index));
        // The key is a view into the document, not a copy, so it must not be kept longer than the
        // document.
        return Entry{entry.first, JSONNode(m_doc, &entry.second)};
    }
    return Entry{std::string_view(), JSONNode(m_doc, &(*m_container)[m_index])};
}

std::string JSONNode::Value() const {
    if (!m_value) return {};
    switch (m_value->type()) {
        case Json::value_t::string:
            return m_value->get_ref<const std::string&>();
        case Json::value_t::boolean:
            return m_value->get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
            return std::to_string(m_value->get<int64_t>());
        case Json::value_t::number_unsigned:
            return std::to_string(m_value->get<uint64_t>());
        case Json::value_t::number_float:
            return FormatNumber(m_value->get<double>());
        default:
            return {};
    }
}

// A boolean reads as 0 here, true included, because it is neither a number nor text.
double JSONNode::AsDouble() const {
    if (!m_value) return 0.0;
    if (m_value->is_number()) return m_value->get<double>();
    if (!m_value->is_string()) return 0.0;
    double value = 0.0;
    return ParseDouble(m_value->get_ref<const std::string&>(), value) ? value : 0.0;
}

int JSONNode::AsInt() const {
    if (m_value && m_value->is_number_integer()) {
        // A double holds every int exactly, so nothing is lost within range, and a larger value
        // such as 3000000000 saturates to 2147483647.
        const double exact = m_value->is_number_unsigned()
                                 ? static_cast<double>(m_value->get<uint64_t>())
                                 : static_cast<double>(m_value->get<int64_t>());
        return SaturateToInt(exact);
    }
    return SaturateToInt(AsDouble());
}

int64_t JSONNode::AsLong() const {
    // Unsigned values are tested first because is_number_integer is true for them too, and reading
    // a very large one as int64_t would wrap.
    if (m_value && m_value->is_number_unsigned()) {
        const uint64_t v = m_value->get<uint64_t>();
        return v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                   ? std::numeric_limits<int64_t>::max()
                   : static_cast<int64_t>(v);
    }
    if (m_value && m_value->is_number_integer()) return m_value->get<int64_t>();
    if (m_value && m_value->is_string()) {
        // Whole numbers in text keep every digit.
        std::string_view text = TrimBlanks(m_value->get_ref<const std::string&>());
        if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
        int64_t v = 0;
        // A double has 53 bits of precision, so "9007199254740993" read through it would end in 2.
        // Text that is not a plain integer in range, such as "1.5e3", falls through to AsDouble
        // and gives 1500.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc() && end == text.data() + text.size()) return v;
    }
    return SaturateToLong(AsDouble());
}

bool JSONNode::AsBool() const {
    if (!m_value) return false;
    if (m_value->is_boolean()) return m_value->get<bool>();
    const std::string text = Value();
    const std::string_view trimmed = TrimBlanks(text);
    if (EqualsIgnoreCase(trimmed, "true")) return true;
    if (EqualsIgnoreCase(trimmed, "false")) return false;
    // Numbers are judged by their written form: the integer 0 is "0", which is not empty, and so
    // true. Null, objects and arrays have no text here and read as false.
    return !text.empty();
}

std::vector<int> JSONNode::AsIntArray() const {
    std::vector<int> out;
    for (const auto& entry : *this)
        out.push_back(entry.value.AsInt());
    return out;
}

std::vector<std::string> JSONNode::AsStringArray() const {
    std::vector<std::string> out;
    for (const auto& entry : *this)
        out.push_back(entry.value.Value());
    return out;
}

std::string JSONNode::ToString(int indent) const {
    if (!m_value) return "null";
    // Bytes that are not valid UTF-8 are replaced, where the library's default handler would
    // throw.
    return m_value->dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tessel
