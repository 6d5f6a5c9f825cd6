/*
 * Reads JSON text into records whose typed getters return a value or nothing, with a warning when
 * the kind is wrong. The parse functions turn text into a document and check its root, then wrap
 * it in a JsonRecord. A record is a shared document plus a pointer to one node in it, so child
 * records are cheap and keep the whole document alive. The getters go through find, which settles
 * key matching and treats null as absent.
 */
#include "engine/services/json_record.hpp"

#include <cmath>
#include <limits>

#include "engine/core/log.hpp"

namespace engine {
using Json = nlohmann::json;

namespace {

// Folds one letter at s[i] to lower case; advances i. Bytes other than A-Z and the UTF-8 forms
// of U+00C0..U+00DE (but U+00D7, the multiplication sign) are kept.
std::pair<unsigned char, unsigned char> foldAt(std::string_view s, std::size_t& i) {
    // The pair holds one folded character: a single byte with 0 as the second value, or both bytes
    // of a 0xC3 sequence.
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 'A' && c <= 'Z') {
        ++i;
        return {static_cast<unsigned char>(c + 32), 0};
    }
    if (c == 0xC3 && i + 1 < s.size()) {
        auto d = static_cast<unsigned char>(s[i + 1]);
        i += 2;
        // The capitals lie 0x20 below their small letters: C3 80 (À) becomes C3 A0 (à). The upper
        // bound 0x9E leaves out C3 9F (ß), which has no capital in this range.
        if (d >= 0x80 && d <= 0x9E && d != 0x97) d = static_cast<unsigned char>(d + 0x20);
        return {c, d};
    }
    ++i;
    return {c, 0};
}

const char* kindName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "a list";
        case Json::value_t::string: return "a text";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        // A null root or array element ends up here.
        default: return "something else";
    }
}

}  // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (foldAt(a, i) != foldAt(b, j)) return false;
    // Both texts must be used up, otherwise "Name" would equal "Names".
    return i == a.size() && j == b.size();
}

JsonRecord::JsonRecord() : JsonRecord(Json::object()) {}

JsonRecord::JsonRecord(Json value, std::string source) {
    auto doc = std::make_shared<Doc>(Doc{std::move(value), std::move(source)});
    // The pointer is taken from the document's final place on the heap, so it stays valid when
    // records are copied or moved.
    node_ = &doc->value;
    doc_ = std::move(doc);
}

const Json* JsonRecord::find(std::string_view key) const {
    if (!node_->is_object()) return nullptr;
    const Json* hit = nullptr;
    if (auto it = node_->find(std::string(key)); it != node_->end()) {
        hit = &*it;
    } else {
        // nlohmann::json keeps object keys sorted by byte, not in file order. With "name" and
        // "NAME" present, asking for "Name" gives "NAME", since capitals sort first.
        for (auto it2 = node_->begin(); it2 != node_->end(); ++it2)
            if (equalsIgnoreCase(it2.key(), key)) {
                hit = &*it2;
                break;
            }
    }
    // An exact key holding null ends the search: with "name": null and "Name": "x", asking for
    // "name" finds nothing.
    if (hit && hit->is_null()) return nullptr;
    return hit;
}

// Looks the key up again to name the kind found, giving for example "terms: key 'code' should be a
// text but is a number; taken as absent".
void JsonRecord::wrongKind(std::string_view key, const char* wanted) const {
    const Json* v = find(key);
    Log::warning(doc_->source + ": key '" + std::string(key) + "' should be " + wanted + " but is " +
                 (v ? kindName(*v) : "missing") + "; taken as absent");
}

std::optional<std::string> JsonRecord::getString(std::string_view key) const {
    const Json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        wrongKind(key, "a text");
        return std::nullopt;
    }
    return v->get<std::string>();
}

std::optional<long long> JsonRecord::getInt(std::string_view key) const {
    const Json* v = find(key);
    if (!v) return std::nullopt;
    // This test is true for unsigned values as well, and the parser stores non-negative integers
    // as unsigned. 9223372036854775807 passes, while one more is refused because the conversion
    // would not fit.
    if (v->is_number_integer()) {
        if (v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(
                                                                           std::numeric_limits<long long>::max())) {
            wrongKind(key, "a whole number in range");
            return std::nullopt;
        }
        return v->get<long long>();
    }
    if (v->is_number_float()) {
        double d = v->get<double>();
        // 1e3 and 3.0 are accepted as 1000 and 3; 2.5 is refused. The limit of 9.0e18 lies below
        // 2^63, about 9.22e18, so the cast cannot overflow.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e18) return static_cast<long long>(d);
    }
    wrongKind(key, "a whole number");
    return std::nullopt;
}

std::optional<double> JsonRecord::getNumber(std::string_view key) const {
    const Json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_number()) {
        wrongKind(key, "a number");
        return std::nullopt;
    }
    // Integers are converted too; beyond 2^53 they may be rounded.
    return v->get<double>();
}

std::optional<bool> JsonRecord::getBool(std::string_view key) const {
    const Json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
        wrongKind(key, "a boolean");
        return std::nullopt;
    }
    return v->get<bool>();
}

std::optional<std::vector<std::string>> JsonRecord::getStrings(std::string_view key) const {
    const Json* v = find(key);
    if (!v) return std::nullopt;
    // All or nothing: a single element of another kind makes the list absent. An empty array is
    // good and gives an empty vector, which callers can tell from a missing key.
    bool good = v->is_array();
    if (good)
        for (auto& e : *v) good = good && e.is_string();
    if (!good) {
        wrongKind(key, "a list of texts");
        return std::nullopt;
    }
    std::vector<std::string> out;
    out.reserve(v->size());
    for (auto& e : *v) out.push_back(e.get<std::string>());
    return out;
}

std::optional<JsonRecord> JsonRecord::getRecord(std::string_view key) const {
    const Json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_object()) {
        wrongKind(key, "an object");
        return std::nullopt;
    }
    // The child points into the same document and shares its ownership, so it may outlive this
    // record.
    return JsonRecord(doc_, v);
}

std::optional<std::vector<JsonRecord>> JsonRecord::getRecords(std::string_view key) const {
    const Json* v = find(key);
    if (!v) return std::nullopt;
    bool good = v->is_array();
    if (good)
        for (auto& e : *v) good = good && e.is_object();
    if (!good) {
        wrongKind(key, "a list of objects");
        return std::nullopt;
    }
    std::vector<JsonRecord> out;
    out.reserve(v->size());
    for (auto& e : *v) out.push_back(JsonRecord(doc_, &e));
    return out;
}

// Elements are not checked for kind, unlike in getRecords. A record over a number or text is
// possible, and find on it returns null.
std::vector<JsonRecord> JsonRecord::elements() const {
    std::vector<JsonRecord> out;
    if (!node_->is_array()) return out;
    out.reserve(node_->size());
    for (auto& e : *node_) out.push_back(JsonRecord(doc_, &e));
    return out;
}

JsonResult<Json> parseJson(std::string_view text, std::string_view source) {
    try {
        return JsonResult<Json>::success(Json::parse(text));
    } catch (const Json::exception& e) {
        // The same text is logged and returned, so callers need not log the failure again.
        std::string msg = std::string(source) + ": not valid JSON: " + e.what();
        Log::error(msg);
        return JsonResult<Json>::failure(std::move(msg));
    }
}

JsonResult<JsonRecord> parseJsonRecord(std::string_view text, std::string_view source) {
    auto doc = parseJson(text, source);
    if (!doc) return JsonResult<JsonRecord>::failure(doc.error());
    if (!doc->is_object()) {
        std::string msg = std::string(source) + ": expected a JSON object but found " + kindName(*doc);
        Log::error(msg);
        return JsonResult<JsonRecord>::failure(std::move(msg));
    }
    // The moved doc selects the rvalue value(), which hands the tree over instead of copying it.
    return JsonResult<JsonRecord>::success(JsonRecord(std::move(doc).value(), std::string(source)));
}

JsonResult<std::vector<JsonRecord>> parseJsonRecords(std::string_view text, std::string_view source) {
    using Result = JsonResult<std::vector<JsonRecord>>;
    auto doc = parseJson(text, source);
    if (!doc) return Result::failure(doc.error());
    std::string msg;
    if (!doc->is_array()) {
        msg = std::string(source) + ": expected a JSON array of objects but found " + kindName(*doc);
    } else {
        // Stops at the first bad element, counting from 0: for [{}, 3] the message names element 1
        // as a number.
        for (std::size_t i = 0; i < doc->size() && msg.empty(); ++i)
            if (!(*doc)[i].is_object())
                msg = std::string(source) + ": element " + std::to_string(i) + " of the array should be an object but is " +
                      kindName((*doc)[i]);
    }
    if (!msg.empty()) {
        Log::error(msg);
        return Result::failure(std::move(msg));
    }
    // The temporary record dies here, but its elements hold the document. With an empty array
    // nothing is kept and the result is an empty list, still a success.
    return Result::success(JsonRecord(std::move(doc).value(), std::string(source)).elements());
}

}  // namespace engine
