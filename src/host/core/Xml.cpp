// Recursive-descent reader for the subset of XML the editor writes.
#include "host/core/Xml.h"

namespace host {

namespace {

// Turns XML text into a tree of XmlElement by one forward pass, with Parse building a parser on
// the spot and Document driving it. Element calls itself for each nested tag and returns once it
// has consumed its own closing tag, so the caller resumes right behind it. The methods share pos_
// and line_, which move only through Advance, and the first error ends the parse with an XmlError
// from Fail.
class XmlParser {
  public:
    XmlParser(std::string_view source, const std::string& file) : src_(source), file_(file) {}

    XmlElement Document() {
        SkipMisc();
        if (!Starts("<")) Fail("expected the root element");
        XmlElement root = Element(0);
        SkipMisc();
        if (pos_ < src_.size()) Fail("unexpected text after the root element");
        return root;
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw XmlError(file_ + ":" + std::to_string(line_) + ": malformed XML: " + what, line_);
    }
    // Needs pos_ no greater than the text's size, since substr throws beyond it; Advance keeps
    // that bound. At the very end the view is empty and no token matches.
    bool Starts(std::string_view s) const { return src_.substr(pos_, s.size()) == s; }
    // Counts every newline it steps over, so jumps found with src_.find must also go through here
    // or later line numbers would fall behind.
    void Advance(size_t n = 1) {
        for (size_t i = 0; i < n && pos_ < src_.size(); ++i) {
            if (src_[pos_] == '\n') ++line_;
            ++pos_;
        }
    }
    void SkipSpace() {
        while (pos_ < src_.size() &&
               (src_[pos_] == ' ' || src_[pos_] == '\t' || src_[pos_] == '\r' || src_[pos_] == '\n'))
            Advance();
    }
    void SkipPast(std::string_view end, const char* what) {
        size_t at = src_.find(end, pos_);
        // Checked before anything is consumed, so the error names the line where the construct
        // begins, not the end of the file.
        if (at == std::string_view::npos) Fail(std::string("unterminated ") + what);
        Advance(at + end.size() - pos_);
    }
    /// Whitespace, comments, the declaration and processing instructions, the document type.
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (Starts("<?")) {
                SkipPast("?>", "processing instruction");
            } else if (Starts("<!--")) {
                SkipPast("-->", "comment");
            } else if (Starts("<!DOCTYPE")) {
                // An internal subset could declare entities; the editor never writes one.
                if (src_.find('[', pos_) < src_.find('>', pos_)) Fail("a document type with declarations");
                SkipPast(">", "document type");
            } else {
                return;
            }
        }
    }
    static bool NameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.' || c == ':';
    }
    std::string Name() {
        size_t start = pos_;
        while (pos_ < src_.size() && NameChar(src_[pos_])) Advance();
        if (pos_ == start) Fail("expected a name");
        return std::string(src_.substr(start, pos_ - start));
    }
    std::string Decode(std::string_view raw) {
        std::string out;
        out.reserve(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            // Anything but '&' is copied byte by byte, so UTF-8 in the text passes through
            // unchanged.
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            size_t semi = raw.find(';', i);
            if (semi == std::string_view::npos) Fail("an unterminated entity");
            std::string_view e = raw.substr(i + 1, semi - i - 1);
            if (e == "amp")
                out += '&';
            else if (e == "lt")
                out += '<';
            else if (e == "gt")
                out += '>';
            else if (e == "quot")
                out += '"';
            else if (e == "apos")
                out += '\'';
            else if (e.size() > 1 && e[0] == '#') {
                // Both forms give a code point: "&#65;" and "&#x41;" each yield 65, the letter A.
                // A reference without digits, such as "&#x;", leaves 0 and is refused after the
                // loop.
                unsigned long code = 0;
                bool hex = e[1] == 'x';
                for (char c : e.substr(hex ? 2 : 1)) {
                    int d = (c >= '0' && c <= '9')        ? c - '0'
                            : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                            : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                          : -1;
                    // The range is tested before each multiplication, so a long run of digits is
                    // stopped before the number can overflow.
                    if (d < 0 || code > 0x10FFFF) Fail("a bad character reference");
                    code = code * (hex ? 16 : 10) + static_cast<unsigned long>(d);
                }
                if (code == 0 || code > 0x10FFFF) Fail("a bad character reference");
                // The code point is written as UTF-8 in one to four bytes. For example 0x20AC
                // takes the three-byte branch and gives E2 82 AC.
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x800) {
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else if (code < 0x10000) {
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    out += static_cast<char>(0xF0 | (code >> 18));
                    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
            } else {
                Fail("an unknown entity &" + std::string(e) + ";");
            }
            // Lands on the semicolon; the loop's increment then steps past it.
            i = semi;
        }
        return out;
    }

    XmlElement Element(int depth) {
        // The root has depth 0, so 101 nested levels are accepted. The limit bounds the recursion,
        // which would otherwise exhaust the stack on extreme nesting.
        if (depth > 100) Fail("elements nest too deep");
        XmlElement e;
        // Taken before the tag is read, because attributes may spread over several lines.
        e.line = line_;
        Advance();  // '<'
        e.name = Name();
        for (;;) {
            SkipSpace();
            if (Starts("/>")) {
                Advance(2);
                return e;
            }
            if (Starts(">")) {
                Advance();
                break;
            }
            std::string key = Name();
            SkipSpace();
            if (!Starts("=")) Fail("expected '=' after attribute " + key);
            Advance();
            SkipSpace();
            if (pos_ >= src_.size() || (src_[pos_] != '"' && src_[pos_] != '\'')) Fail("expected a quoted value");
            char quote = src_[pos_];
            Advance();
            // Only the quote character that opened the value ends it, so "it's" keeps its
            // apostrophe.
            size_t end = src_.find(quote, pos_);
            if (end == std::string_view::npos) Fail("an unterminated attribute value");
            // Decoded before advancing, so a bad entity is reported on the line where the value
            // starts.
            std::string value = Decode(src_.substr(pos_, end - pos_));
            Advance(end + 1 - pos_);
            // With repeated names refused here, the first match in XmlElement::Attribute is the
            // only one for a parsed element.
            for (const auto& a : e.attributes) {
                if (a.first == key) Fail("attribute " + key + " given twice");
            }
            e.attributes.emplace_back(std::move(key), std::move(value));
        }
        for (;;) {
            // Jumping to the next '<' discards the text between elements without decoding it, so
            // an entity there is not checked.
            size_t lt = src_.find('<', pos_);
            if (lt == std::string_view::npos) Fail("element <" + e.name + "> is not closed");
            Advance(lt - pos_);
            // Must be tested before the fallback below, which would take the slash for the start
            // of a child's name and fail.
            if (Starts("</")) {
                Advance(2);
                std::string closing = Name();
                if (closing != e.name) Fail("</" + closing + "> closes <" + e.name + ">");
                SkipSpace();
                if (!Starts(">")) Fail("expected '>'");
                Advance();
                return e;
            }
            if (Starts("<!--")) {
                SkipPast("-->", "comment");
            } else if (Starts("<![CDATA[")) {
                // Skipped whole, so a '<' inside the section does not open an element.
                SkipPast("]]>", "character data");
            } else if (Starts("<?")) {
                SkipPast("?>", "processing instruction");
            } else {
                e.children.push_back(Element(depth + 1));
            }
        }
    }

    std::string_view src_;
    // A reference, not a copy: the file name must outlive the parser, as it does within Parse.
    const std::string& file_;
    size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

const std::string* XmlElement::Attribute(std::string_view key) const {
    for (const auto& a : attributes) {
        if (a.first == key) return &a.second;
    }
    return nullptr;
}

// Looks at direct children only, in file order. The pointer refers into the children vector, so it
// lasts only until that vector changes or the element goes away.
const XmlElement* XmlElement::Child(std::string_view childName) const {
    for (const auto& c : children) {
        if (c.name == childName) return &c;
    }
    return nullptr;
}

XmlElement XmlElement::Parse(std::string_view source, const std::string& fileName) {
    // The returned tree owns its strings, so the source text need not be kept after the call.
    return XmlParser(source, fileName).Document();
}

}  // namespace host
