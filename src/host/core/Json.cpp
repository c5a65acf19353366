// Recursive-descent JSON parser with line tracking, and the compact writer.
#include "host/core/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <unordered_set>

namespace host {

namespace {

// The names of one object's members so far. A few are compared one by one; past that they go
// into a hash set, so that an object of a hundred thousand members is refused or read in
// linear time.
class MemberNames {
  public:
    /// Takes the last member's name; false when an earlier member has it.
    bool Insert(const std::vector<JsonMember>& members) {
        // Expects to be called once after each append, with the new name last in the vector; an
        // empty vector would make this subtraction wrap.
        const size_t last = members.size() - 1;
        if (members.size() <= kLinear) {
            for (size_t i = 0; i < last; ++i) {
                if (members[i].first == members[last].first) return false;
            }
            return true;
        }
        // The ninth member builds the set: positions 0 to 7 go in first, then position 8 is tested
        // below. Later calls insert just their own last position.
        if (!set_) {
            // Both functors point at the vector object, not at its elements, so it may reallocate,
            // but the object itself must stay in place while the set is in use.
            set_.emplace(members.size() * 2, Hash{&members}, Same{&members});
            for (size_t i = 0; i < last; ++i) set_->insert(i);
        }
        return set_->insert(last).second;
    }

  private:
    static constexpr size_t kLinear = 8;
    // The set holds member positions; the names stay where they are (the vector may move them).
    struct Hash {
        const std::vector<JsonMember>* members;
        size_t operator()(size_t i) const { return std::hash<std::string>{}((*members)[i].first); }
    };
    struct Same {
        const std::vector<JsonMember>* members;
        bool operator()(size_t a, size_t b) const { return (*members)[a].first == (*members)[b].first; }
    };
    std::optional<std::unordered_set<size_t, Hash, Same>> set_;
};

// One forward pass with pos_ as cursor: a parse method starts on the first character of its
// construct and leaves the cursor just past it. The first error throws out of the whole recursion,
// so no partial document is returned.
class Parser {
  public:
    Parser(std::string_view source, const std::string& fileName) : src_(source), file_(fileName) {}

    JsonValue ParseDocument() {
        SkipSpace();
        JsonValue root = ParseValue(0);
        SkipSpace();
        if (pos_ < src_.size()) Fail("unexpected text after the end of the document");
        return root;
    }

  private:
    // Reports where the cursor stands now, which may be past the start of the faulty text. Being
    // noreturn, it lets ParseValue and Hex4 end a branch without producing a value.
    [[noreturn]] void Fail(const std::string& what) const {
        throw JsonError(
            file_ + ":" + std::to_string(line_) + ":" + std::to_string(Column()) + ": malformed JSON: " + what, line_);
    }
    // Counts bytes from 1, so a two-byte UTF-8 character moves the column by two.
    int Column() const { return static_cast<int>(pos_ - lineStart_) + 1; }
    bool AtEnd() const { return pos_ >= src_.size(); }
    // The '\0' at the end matches no character the grammar looks for, so callers can compare
    // without a bounds check. A real NUL byte looks the same; AtEnd tells them apart.
    char Peek() const { return AtEnd() ? '\0' : src_[pos_]; }
    // Every cursor move goes through here, which keeps line_ and lineStart_ right. It reads
    // src_[pos_], so the cursor must not be at the end.
    void Advance() {
        if (src_[pos_] == '\n') {
            ++line_;
            lineStart_ = pos_ + 1;
        }
        ++pos_;
    }
    void SkipSpace() {
        while (!AtEnd()) {
            char c = src_[pos_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                Advance();
            } else {
                break;
            }
        }
    }
    // The context completes the message: {"a" 1} gives "expected ':' after a member name, found
    // '1'".
    void Expect(char c, const char* context) {
        if (Peek() != c) {
            std::string got = AtEnd() ? std::string("the end of the file") : std::string("'") + Peek() + "'";
            Fail(std::string("expected '") + c + "' " + context + ", found " + got);
        }
        Advance();
    }

    JsonValue ParseValue(int depth) {
        // Each level of nesting is a recursive call, so this bounds the stack. The root has depth
        // 0, so a value at depth 200 is read and one at 201 is refused.
        if (depth > 200) Fail("nesting is too deep");
        JsonValue v;
        // Taken before anything is consumed, so a value spread over several lines reports the line
        // it opens on.
        v.line = line_;
        char c = Peek();
        if (c == '{') {
            v.kind = JsonValue::Kind::Object;
            MemberNames seen;
            Advance();
            SkipSpace();
            // Only here may an object close without a member. After a comma the loop demands a
            // name, so {"a":1,} fails.
            if (Peek() == '}') {
                Advance();
                return v;
            }
            for (;;) {
                SkipSpace();
                if (Peek() != '"') Fail("expected a quoted member name");
                std::string key = ParseString();
                SkipSpace();
                Expect(':', "after a member name");
                SkipSpace();
                // The name goes in with a null value first, so a duplicate is refused before its
                // value is parsed. Nested calls fill their own JsonValue, so back() is still this
                // member when the value arrives.
                v.members.emplace_back(std::move(key), JsonValue{});
                if (!seen.Insert(v.members)) Fail("member \"" + v.members.back().first + "\" appears twice");
                v.members.back().second = ParseValue(depth + 1);
                SkipSpace();
                if (Peek() == ',') {
                    Advance();
                    continue;
                }
                Expect('}', "or ',' after an object member");
                return v;
            }
        }
        if (c == '[') {
            v.kind = JsonValue::Kind::Array;
            Advance();
            SkipSpace();
            if (Peek() == ']') {
                Advance();
                return v;
            }
            for (;;) {
                SkipSpace();
                // A trailing comma, as in [1,], ends here: ParseValue meets the ']' and reports an
                // unexpected character.
                v.items.push_back(ParseValue(depth + 1));
                SkipSpace();
                if (Peek() == ',') {
                    Advance();
                    continue;
                }
                Expect(']', "or ',' after an array element");
                return v;
            }
        }
        if (c == '"') {
            v.kind = JsonValue::Kind::String;
            v.text = ParseString();
            return v;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            ParseNumber(v);
            return v;
        }
        // Word does not look at what follows the match. In truex the word is accepted and the x is
        // then refused by whatever reads next.
        if (Word("true")) {
            v.kind = JsonValue::Kind::Bool;
            v.boolean = true;
            return v;
        }
        if (Word("false")) {
            v.kind = JsonValue::Kind::Bool;
            return v;
        }
        if (Word("null")) return v;
        if (AtEnd()) Fail("unexpected end of the file");
        Fail(std::string("unexpected character '") + c + "'");
    }

    bool Word(std::string_view w) {
        // Near the end substr returns a shorter piece, which cannot equal w; on a mismatch the
        // cursor has not moved.
        if (src_.substr(pos_, w.size()) != w) return false;
        for (size_t i = 0; i < w.size(); ++i) Advance();
        return true;
    }

    void ParseNumber(JsonValue& v) {
        size_t start = pos_;
        bool integral = true;
        if (Peek() == '-') Advance();
        if (!(Peek() >= '0' && Peek() <= '9')) Fail("a number needs digits");
        while (Peek() >= '0' && Peek() <= '9') Advance();
        if (Peek() == '.') {
            integral = false;
            Advance();
            if (!(Peek() >= '0' && Peek() <= '9')) Fail("a number needs digits after '.'");
            while (Peek() >= '0' && Peek() <= '9') Advance();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            // The flag follows the spelling, not the value: 1e3 is 1000 but not integral.
            integral = false;
            Advance();
            if (Peek() == '+' || Peek() == '-') Advance();
            if (!(Peek() >= '0' && Peek() <= '9')) Fail("a number needs digits in its exponent");
            while (Peek() >= '0' && Peek() <= '9') Advance();
        }
        // strtod needs a terminated string, which a view into the source does not promise, hence
        // the copy.
        std::string digits(src_.substr(start, pos_ - start));
        v.kind = JsonValue::Kind::Number;
        v.number = std::strtod(digits.c_str(), nullptr);
        v.integral = integral;
        // 1e999 overflows to infinity and is refused here; a number too small to represent passes
        // as zero or nearly zero.
        if (!std::isfinite(v.number)) Fail("number out of range");
    }

    // Leading byte first, then six bits per following byte: 0x20AC becomes E2 82 AC. ParseString
    // has already joined or refused surrogates.
    void AppendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Reads exactly four digits, the cursor being just past the 'u': 00e9 gives 0xE9. Running out
    // of input fails too, since '\0' is no digit.
    uint32_t Hex4() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            char h = Peek();
            uint32_t d;
            if (h >= '0' && h <= '9') {
                d = static_cast<uint32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                d = static_cast<uint32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                d = static_cast<uint32_t>(h - 'A' + 10);
            } else {
                Fail("bad \\u escape");
            }
            value = value * 16 + d;
            Advance();
        }
        return value;
    }

    // The caller must have seen the opening quote; it is skipped unchecked.
    std::string ParseString() {
        Advance();  // opening quote
        std::string out;
        for (;;) {
            if (AtEnd()) Fail("unterminated string");
            char c = Peek();
            if (c == '"') {
                Advance();
                return out;
            }
            if (c == '\n') Fail("line break inside a string");
            // Without the cast, bytes from 0x80 up could be negative where char is signed, and
            // UTF-8 text would be taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20) Fail("control character inside a string");
            if (c != '\\') {
                out += c;
                Advance();
                continue;
            }
            Advance();
            char e = Peek();
            // The source may stop right after the backslash, and Advance must not run at the end.
            if (AtEnd()) Fail("unterminated string");
            Advance();
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t cp = Hex4();
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        if (!Word("\\u")) Fail("unpaired surrogate in \\u escape");
                        uint32_t low = Hex4();
                        if (low < 0xDC00 || low >= 0xE000) Fail("unpaired surrogate in \\u escape");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp < 0xE000) {
                        Fail("unpaired surrogate in \\u escape");
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default:
                    Fail(std::string("unknown escape '\\") + e + "'");
            }
        }
    }

    std::string_view src_;
    // A reference, so the name must outlive the parser; Parse uses its parser only within the one
    // call.
    const std::string& file_;
    size_t pos_ = 0;
    size_t lineStart_ = 0;
    int line_ = 1;
};

}  // namespace

// Scans in file order, so the cost grows with the member count. Any kind but an object has no
// members and gives nullptr. The pointer leads into this value's own vector and lasts only as long
// as that is unchanged.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& m : members) {
        if (m.first == key) return &m.second;
    }
    return nullptr;
}

const char* JsonValue::KindName(Kind k) {
    switch (k) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Number:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return "?";
}

JsonValue JsonValue::Parse(std::string_view source, const std::string& fileName) {
    return Parser(source, fileName).ParseDocument();
}

// Finished values and closed containers set needComma_; whatever is written next puts the comma
// and clears it. One flag serves all nesting, because a closed container is itself a finished item
// of its parent. In {"a":[1,2],"b":3} the ']' sets the flag and Key("b") writes the comma. Pairing
// of Begin and End is up to the caller.
void JsonWriter::Separator() {
    if (needComma_) out_ += ',';
    needComma_ = false;
}

void JsonWriter::Quoted(std::string_view text) {
    out_ += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\t':
                out_ += "\\t";
                break;
            case '\r':
                out_ += "\\r";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out_ += buf;
                } else {
                    out_ += c;
                }
        }
    }
    out_ += '"';
}

JsonWriter& JsonWriter::BeginObject() {
    Separator();
    out_ += '{';
    return *this;
}
JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    needComma_ = true;
    return *this;
}
JsonWriter& JsonWriter::BeginArray() {
    Separator();
    out_ += '[';
    return *this;
}
JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}
// Leaves needComma_ clear, so the value that must follow comes straight after the colon.
JsonWriter& JsonWriter::Key(std::string_view key) {
    Separator();
    Quoted(key);
    out_ += ':';
    return *this;
}
JsonWriter& JsonWriter::Value(std::string_view text) {
    Separator();
    Quoted(text);
    needComma_ = true;
    return *this;
}
JsonWriter& JsonWriter::Value(double number) {
    Separator();
    // JSON has no spelling for infinity or NaN.
    if (!std::isfinite(number)) {
        out_ += "null";
    } else {
        char buf[32];
        // Nine significant digits bring any float back exactly, but not every double: 1234567890.5
        // is written as 1.23456789e+09.
        std::snprintf(buf, sizeof buf, "%.9g", number);
        out_ += buf;
    }
    needComma_ = true;
    return *this;
}
JsonWriter& JsonWriter::Value(int number) {
    // The cast picks the int64_t overload; without it this would call itself forever.
    return Value(static_cast<int64_t>(number));
}
JsonWriter& JsonWriter::Value(int64_t number) {
    Separator();
    // Written in full, with no rounding. JsonValue keeps numbers as double, so reading back may
    // round beyond 2^53.
    out_ += std::to_string(number);
    needComma_ = true;
    return *this;
}
JsonWriter& JsonWriter::Value(bool flag) {
    Separator();
    out_ += flag ? "true" : "false";
    needComma_ = true;
    return *this;
}
JsonWriter& JsonWriter::Null() {
    Separator();
    out_ += "null";
    needComma_ = true;
    return *this;
}

}  // namespace host
