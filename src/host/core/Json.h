// A JSON reader that keeps the line of every value and the file order of object
// members, so that data errors can name the exact line and objects are created
// in the order designers wrote them. Also a small writer for one-line reports.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

/// Thrown for malformed JSON; the message already carries "file:line:column".
class JsonError : public std::runtime_error {
  public:
    JsonError(const std::string& message, int lineNumber) : std::runtime_error(message), line(lineNumber) {}
    int line;
};

struct JsonMember;

class JsonValue {
  public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    bool integral = false;  ///< the number was written without fraction or exponent
    std::string text;
    std::vector<JsonValue> items;     ///< array elements
    std::vector<JsonMember> members;  ///< object members, file order
    int line = 0;                     ///< 1-based line where the value starts

    bool IsNull() const { return kind == Kind::Null; }
    bool IsBool() const { return kind == Kind::Bool; }
    bool IsNumber() const { return kind == Kind::Number; }
    bool IsString() const { return kind == Kind::String; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }

    /// The member called key, or nullptr.
    const JsonValue* Find(std::string_view key) const;
    /// A readable name of the kind, for messages ("a number", "an object").
    static const char* KindName(Kind kind);

    /// Parses text; errors name `fileName` with line and column.
    static JsonValue Parse(std::string_view source, const std::string& fileName);
};

/// A key and its value, pair-like (a std::pair of a type still being defined does not
/// compile everywhere: clang with libstdc++ refuses it).
struct JsonMember {
    JsonMember(std::string key, JsonValue value) : first(std::move(key)), second(std::move(value)) {}
    std::string first;
    JsonValue second;
};

/// Appends compact JSON to a string; used for reports and tools.
class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& Value(std::string_view text);
    JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
    JsonWriter& Value(double number);
    JsonWriter& Value(int number);
    JsonWriter& Value(int64_t number);
    JsonWriter& Value(bool flag);
    JsonWriter& Null();

  private:
    void Separator();
    void Quoted(std::string_view text);
    std::string& out_;
    bool needComma_ = false;
};

}  // namespace host
