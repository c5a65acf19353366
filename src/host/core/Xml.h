// A small XML reader for the editor's tileset files (.tsx): elements, attributes and the
// line each element starts on. Text between elements, comments, processing instructions
// and the document type are skipped; nothing is fetched from outside the text.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

/// Thrown for malformed XML; the message carries "file:line".
class XmlError : public std::runtime_error {
  public:
    XmlError(const std::string& message, int lineNumber) : std::runtime_error(message), line(lineNumber) {}
    int line;
};

class XmlElement {
  public:
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  ///< file order, entities decoded
    std::vector<XmlElement> children;
    int line = 0;  ///< 1-based line of the opening tag

    /// The attribute's value, or nullptr.
    const std::string* Attribute(std::string_view key) const;
    /// The first child element of that name, or nullptr.
    const XmlElement* Child(std::string_view childName) const;

    /// Parses a document and returns its root element; errors name `fileName` and the line.
    static XmlElement Parse(std::string_view source, const std::string& fileName);
};

}  // namespace host
