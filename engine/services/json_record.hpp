#pragma once
// JSON records over nlohmann-json, read the lenient way data files expect: a key is found by its
// exact name first, then ignoring case (ASCII letters and the Latin-1 letters À..Þ / à..þ);
// unknown keys are ignored; a missing key, or one holding null, is absent (std::nullopt).
// A value of the wrong kind is absent too, with a logged warning naming the key.
//
// Reading a text never throws: parseJson* give a JsonResult holding the value or an error text;
// the error is also logged (error level) with the source's name.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A value or the reason there is none (an expected-like result; C++20 has no std::expected).
template <class T>
class JsonResult {
public:
    static JsonResult success(T value) { return JsonResult(std::move(value)); }
    static JsonResult failure(std::string error) { return JsonResult(Error{std::move(error)}); }

    bool ok() const { return std::holds_alternative<T>(v_); }
    explicit operator bool() const { return ok(); }
    // Throws std::logic_error when there is no value.
    const T& value() const& {
        if (!ok()) throw std::logic_error("no JSON value: " + error());
        return std::get<T>(v_);
    }
    T&& value() && {
        if (!ok()) throw std::logic_error("no JSON value: " + error());
        return std::get<T>(std::move(v_));
    }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    // Empty when ok.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<Error>(v_).text;
    }

private:
    struct Error {
        std::string text;
    };
    explicit JsonResult(T v) : v_(std::move(v)) {}
    explicit JsonResult(Error e) : v_(std::move(e)) {}
    std::variant<T, Error> v_;
};

// One JSON value (normally an object) with lenient key access. Copies share the document.
class JsonRecord {
public:
    JsonRecord();  // an empty object
    explicit JsonRecord(nlohmann::json value, std::string source = "json");

    const nlohmann::json& json() const { return *node_; }
    bool isObject() const { return node_->is_object(); }
    const std::string& source() const { return doc_->source; }

    // The value under `key` (exact, then ignoring case; the first such key in the object's
    // order), or null when missing, null, or this is not an object.
    const nlohmann::json* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }

    std::optional<std::string> getString(std::string_view key) const;
    // Integers, and floating values that are whole numbers in range.
    std::optional<long long> getInt(std::string_view key) const;
    std::optional<double> getNumber(std::string_view key) const;
    std::optional<bool> getBool(std::string_view key) const;
    std::optional<std::vector<std::string>> getStrings(std::string_view key) const;
    std::optional<JsonRecord> getRecord(std::string_view key) const;
    // An array of objects.
    std::optional<std::vector<JsonRecord>> getRecords(std::string_view key) const;
    // The elements of an array value (empty for anything else).
    std::vector<JsonRecord> elements() const;

private:
    struct Doc {
        nlohmann::json value;
        std::string source;
    };
    JsonRecord(std::shared_ptr<const Doc> doc, const nlohmann::json* node) : doc_(std::move(doc)), node_(node) {}
    void wrongKind(std::string_view key, const char* wanted) const;

    std::shared_ptr<const Doc> doc_;
    const nlohmann::json* node_;
};

// Key comparison ignoring case as described above; other bytes compare exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// `source` names the text in messages (a resource name, a file).
JsonResult<nlohmann::json> parseJson(std::string_view text, std::string_view source = "json");
// A text whose root is one object.
JsonResult<JsonRecord> parseJsonRecord(std::string_view text, std::string_view source = "json");
// A text whose root is an array of objects; any other element is an error.
JsonResult<std::vector<JsonRecord>> parseJsonRecords(std::string_view text, std::string_view source = "json");

}  // namespace engine
