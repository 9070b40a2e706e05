// The few DOM operations of MSXML's DOMDocument that the user-object files use.
// The Windows build calls MSXML itself through COM (DOMDocument 3.0); the
// native build has the same surface over libxml2. Texts are UTF-16, as BSTRs are.
// A node handle keeps its document alive; a null handle tests false.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace ZelXml {

// A failure of the XML component itself (it cannot be created, or refuses an
// operation), as the COM support's _com_error would report it.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XMLDOMNode {
public:
    XMLDOMNode() = default;
    explicit operator bool() const noexcept { return m_node != nullptr; }

    // The qualified name: "Folder", "x:Folder", "#text", "#comment"...
    std::u16string nodeName() const;
    XMLDOMNode firstChild() const;
    XMLDOMNode nextSibling() const;
    bool isElement() const;
    // The value of a text, CDATA or comment node as stored (untrimmed);
    // empty for an element.
    std::u16string nodeValue() const;

protected:
    explicit XMLDOMNode(std::shared_ptr<void> node) noexcept : m_node(std::move(node)) {}
    std::shared_ptr<void> m_node;   // IXMLDOMNode* on Windows, xmlNode* natively

    friend class DOMDocument;
    friend class XMLDOMElement;
};

class XMLDOMElement : public XMLDOMNode {
public:
    XMLDOMElement() = default;
    // The node as an element; a null handle when it is no element.
    explicit XMLDOMElement(const XMLDOMNode& node);

    // False (value untouched) when the element has no such attribute.
    bool getAttribute(const char16_t* name, std::u16string& value) const;
    void setAttribute(const char16_t* name, const std::u16string& value);
    void appendChild(const XMLDOMElement& child);
    // The text of the element's descendants, as MSXML's "text" gives it
    // (leading and trailing white space trimmed); setText replaces the
    // element's children with one text node.
    std::u16string text() const;
    void setText(const std::u16string& value);

private:
    friend class DOMDocument;
};

class DOMDocument {
public:
    // Creates the XML component; throws XmlError when that fails (on Windows
    // COM must be initialised on the thread).
    DOMDocument();

    // Replaces the content with the parsed text; false when the text is not
    // well-formed, which leaves the document without a document element.
    bool loadXML(const std::u16string& text);
    XMLDOMElement documentElement() const;

    XMLDOMElement createElement(const char16_t* tagName);
    void appendChild(const XMLDOMElement& child);
    // The document as text, as MSXML's "xml" property gives it.
    std::u16string xml() const;

private:
    std::shared_ptr<void> m_doc;    // IXMLDOMDocument* on Windows, xmlDoc* natively
};

}  // namespace ZelXml
