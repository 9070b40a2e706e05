// The DOM surface over libxml2. The text written by xml() follows MSXML's:
// no declaration, no indentation, the document element followed by CR LF,
// attribute values with & < > " and the control characters escaped.
#include "XmlDom.h"

#include "Utf16.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <vector>

namespace ZelXml {
namespace {

// The libxml2 document and the elements created for it: those never appended
// are freed with it.
struct NativeDocument {
    // Owned by this object and freed in the destructor.
    xmlDoc* doc = nullptr;
    // Every element that createElement made, whether or not it was attached later.
    std::vector<xmlNode*> created;

    ~NativeDocument() {
        // Parents are read before xmlFreeDoc, which frees every attached node. Unattached nodes
        // are freed first so that no freed node is inspected.
        std::vector<xmlNode*> unlinked;
        for (xmlNode* node : created)
            if (node->parent == nullptr) unlinked.push_back(node);
        for (xmlNode* node : unlinked) xmlFreeNode(node);
        xmlFreeDoc(doc);
    }
};

xmlNode* AsNode(const std::shared_ptr<void>& p) { return static_cast<xmlNode*>(p.get()); }
NativeDocument* AsNative(const std::shared_ptr<void>& p) { return static_cast<NativeDocument*>(p.get()); }
xmlDoc* AsDoc(const std::shared_ptr<void>& p) { return AsNative(p)->doc; }
const xmlChar* Xml(const std::string& utf8) { return reinterpret_cast<const xmlChar*>(utf8.c_str()); }
// A null libxml2 string reads as empty.
std::string FromXml(const xmlChar* text) { return text != nullptr ? reinterpret_cast<const char*>(text) : ""; }

// created starts empty here, so nodes that came from parsing are freed only through the document.
std::shared_ptr<void> Adopt(xmlDoc* doc) {
    auto native = std::make_shared<NativeDocument>();
    native->doc = doc;
    return native;
}

std::shared_ptr<void> NewDocument() {
    xmlDoc* doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (doc == nullptr) throw XmlError("Cannot create the XML document.");
    return Adopt(doc);
}

// A handle to node that keeps the document of owner alive.
std::shared_ptr<void> Handle(const std::shared_ptr<void>& owner, xmlNode* node) {
    if (node == nullptr) return nullptr;
    return std::shared_ptr<void>(owner, node);
}

// The local name Folder with prefix x gives "x:Folder"; without a prefix the bare name is
// returned.
std::string QualifiedName(const xmlNode* node) {
    std::string name = FromXml(node->name);
    if (node->ns != nullptr && node->ns->prefix != nullptr) name = FromXml(node->ns->prefix) + ":" + name;
    return name;
}

// Compares qualified names, so "x:id" matches only an attribute with that prefix.
xmlAttr* FindAttribute(const xmlNode* element, const std::string& name) {
    for (xmlAttr* attr = element->properties; attr != nullptr; attr = attr->next) {
        std::string attrName = FromXml(attr->name);
        if (attr->ns != nullptr && attr->ns->prefix != nullptr) attrName = FromXml(attr->ns->prefix) + ":" + attrName;
        if (attrName == name) return attr;
    }
    return nullptr;
}

// Text nodes keep quotes, tabs and line feeds literal. Attributes escape them so they survive
// attribute-value normalization on reload. A carriage return is always written as &#13;. For
// example, an attribute a"b followed by a line feed becomes a&quot;b&#10;.
void AppendEscaped(std::string& out, const std::string& text, bool attribute) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
}

void Serialize(std::string& out, const xmlNode* node) {
    switch (node->type) {
    case XML_ELEMENT_NODE: {
        out += '<';
        out += QualifiedName(node);
        // Namespace declarations are written before the attributes.
        for (const xmlNs* ns = node->nsDef; ns != nullptr; ns = ns->next) {
            out += ns->prefix != nullptr ? " xmlns:" + FromXml(ns->prefix) : std::string(" xmlns");
            out += "=\"";
            AppendEscaped(out, FromXml(ns->href), true);
            out += '"';
        }
        for (const xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
            out += ' ';
            if (attr->ns != nullptr && attr->ns->prefix != nullptr) out += FromXml(attr->ns->prefix) + ":";
            out += FromXml(attr->name);
            out += "=\"";
            // xmlNodeGetContent returns a newly allocated string, possibly null, which is freed
            // right after use.
            xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attr));
            AppendEscaped(out, FromXml(value), true);
            xmlFree(value);
            out += '"';
        }
        // An element without children is written self-closed, as in <a x="1"/>.
        if (node->children == nullptr) {
            out += "/>";
            return;
        }
        out += '>';
        for (const xmlNode* child = node->children; child != nullptr; child = child->next) Serialize(out, child);
        out += "</";
        out += QualifiedName(node);
        out += '>';
        return;
    }
    case XML_TEXT_NODE:
        AppendEscaped(out, FromXml(node->content), false);
        return;
    case XML_CDATA_SECTION_NODE:
        // CDATA and comment contents are written unescaped.
        out += "<![CDATA[" + FromXml(node->content) + "]]>";
        return;
    case XML_COMMENT_NODE:
        out += "<!--" + FromXml(node->content) + "-->";
        return;
    default:
        return;   // the files hold nothing else that is written back
    }
}

}  // namespace

std::u16string XMLDOMNode::nodeName() const {
    const xmlNode* node = AsNode(m_node);
    // Text, CDATA and comment nodes get the DOM's fixed names, and other non-element types fall
    // back to libxml2's own name.
    switch (node->type) {
    case XML_ELEMENT_NODE: return Utf8ToUtf16(QualifiedName(node));
    case XML_TEXT_NODE: return u"#text";
    case XML_CDATA_SECTION_NODE: return u"#cdata-section";
    case XML_COMMENT_NODE: return u"#comment";
    default: return Utf8ToUtf16(FromXml(node->name));
    }
}

XMLDOMNode XMLDOMNode::firstChild() const { return XMLDOMNode(Handle(m_node, AsNode(m_node)->children)); }
XMLDOMNode XMLDOMNode::nextSibling() const { return XMLDOMNode(Handle(m_node, AsNode(m_node)->next)); }
std::u16string XMLDOMNode::nodeValue() const {
    const xmlNode* node = AsNode(m_node);
    // An element, or a node without content, gives an empty value.
    if (node->type == XML_ELEMENT_NODE || node->content == nullptr) return u"";
    return Utf8ToUtf16(FromXml(node->content));
}

bool XMLDOMNode::isElement() const { return m_node != nullptr && AsNode(m_node)->type == XML_ELEMENT_NODE; }

// A non-element or null node yields a null handle.
XMLDOMElement::XMLDOMElement(const XMLDOMNode& node) : XMLDOMNode(node.isElement() ? node.m_node : nullptr) {}

bool XMLDOMElement::getAttribute(const char16_t* name, std::u16string& value) const {
    xmlAttr* attr = FindAttribute(AsNode(m_node), Utf16ToUtf8(name));
    if (attr == nullptr) return false;
    xmlChar* text = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attr));
    value = Utf8ToUtf16(FromXml(text));
    xmlFree(text);
    return true;
}

// xmlSetProp replaces an existing value or adds the attribute.
void XMLDOMElement::setAttribute(const char16_t* name, const std::u16string& value) {
    if (xmlSetProp(AsNode(m_node), Xml(Utf16ToUtf8(name)), Xml(Utf16ToUtf8(value))) == nullptr)
        throw XmlError("Cannot set an XML attribute.");
}

void XMLDOMElement::appendChild(const XMLDOMElement& child) {
    // Unlinking first moves a node that already has a parent, so it is not left in two places.
    xmlUnlinkNode(AsNode(child.m_node));
    if (xmlAddChild(AsNode(m_node), AsNode(child.m_node)) == nullptr) throw XmlError("Cannot append an XML element.");
}

std::u16string XMLDOMElement::text() const {
    // xmlNodeGetContent concatenates all descendant text. "  a b" followed by CR LF trims to "a
    // b", and all-blank text gives an empty string.
    xmlChar* content = xmlNodeGetContent(AsNode(m_node));
    std::string value = FromXml(content);
    xmlFree(content);
    const char* blanks = " \t\r\n";
    const std::size_t first = value.find_first_not_of(blanks);
    if (first == std::string::npos) return u"";
    return Utf8ToUtf16(value.substr(first, value.find_last_not_of(blanks) - first + 1));
}

void XMLDOMElement::setText(const std::u16string& value) {
    std::string utf8 = Utf16ToUtf8(value);
    // xmlNodeSetContent reads entity references in its input, so the text is escaped first to keep
    // characters such as "&" literal.
    xmlChar* escaped = xmlEncodeSpecialChars(AsNode(m_node)->doc, Xml(utf8));
    if (escaped == nullptr) throw XmlError("Cannot set an XML element text.");
    xmlNodeSetContent(AsNode(m_node), escaped);
    xmlFree(escaped);
}

DOMDocument::DOMDocument() : m_doc(NewDocument()) {}

bool DOMDocument::loadXML(const std::u16string& text) {
    std::string utf8 = Utf16ToUtf8(text);
    // xmlReadMemory takes an int length.
    if (utf8.size() > static_cast<size_t>(INT_MAX)) {
        m_doc = NewDocument();
        return false;
    }
    // NONET forbids network access while parsing, and NOERROR with NOWARNING keeps libxml2 from
    // printing diagnostics.
    xmlDoc* doc = xmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // A parse without a root element also counts as failure, and in either case the document is
    // replaced by an empty one.
    if (doc == nullptr || xmlDocGetRootElement(doc) == nullptr) {
        if (doc != nullptr) xmlFreeDoc(doc);
        m_doc = NewDocument();
        return false;
    }
    // Replacing m_doc frees the old document once no node handle still refers to it.
    m_doc = Adopt(doc);
    return true;
}

XMLDOMElement DOMDocument::documentElement() const {
    return XMLDOMElement(XMLDOMNode(Handle(m_doc, xmlDocGetRootElement(AsDoc(m_doc)))));
}

XMLDOMElement DOMDocument::createElement(const char16_t* tagName) {
    xmlNode* node = xmlNewDocNode(AsDoc(m_doc), nullptr, Xml(Utf16ToUtf8(tagName)), nullptr);
    if (node == nullptr) throw XmlError("Cannot create an XML element.");
    try {
        // Recorded so the destructor frees the element if it is never attached; if recording
        // fails, the node is freed here.
        AsNative(m_doc)->created.push_back(node);
    } catch (...) {
        xmlFreeNode(node);
        throw;
    }
    return XMLDOMElement(XMLDOMNode(Handle(m_doc, node)));
}

void DOMDocument::appendChild(const XMLDOMElement& child) {
    xmlNode* node = AsNode(child.m_node);
    // A document holds one document element, so a second one is refused.
    if (xmlDocGetRootElement(AsDoc(m_doc)) != nullptr) throw XmlError("The XML document has a document element.");
    xmlUnlinkNode(node);
    // The root's parent becomes the document node, so the destructor does not free it separately.
    xmlDocSetRootElement(AsDoc(m_doc), node);
}

std::u16string DOMDocument::xml() const {
    std::string out;
    // Each top-level node, comments included, is followed by CR LF, so a document holding <a/>
    // gives "<a/>" followed by CR LF.
    for (const xmlNode* node = AsDoc(m_doc)->children; node != nullptr; node = node->next) {
        Serialize(out, node);
        out += "\r\n";
    }
    return Utf8ToUtf16(out);
}

}  // namespace ZelXml
