// The DOM surface over MSXML's DOMDocument 3.0, through COM.
#include <windows.h>
#include <ole2.h>
#include <msxml2.h>
// msxml2.h spells the coclass DOMDocument as a macro; the surface has its own class of that name.
#undef DOMDocument

#include "XmlDom.h"

#include <cstdio>

namespace ZelXml {
namespace {

// mingw-w64 cannot link __uuidof of the MSXML classes: the ids are spelled out.
const CLSID kClsidDomDocument30 = {0xF5078F32, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};
// Interface ids handed to CoCreateInstance and QueryInterface below; the element id asks an
// existing node for its element interface.
const IID kIidXmlDomDocument = {0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID kIidXmlDomElement = {0x2933BF86, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Wraps a COM pointer whose reference the caller already holds, as COM out-parameters deliver it,
// so the last copy of the handle calls Release once; a null pointer gives an empty handle, which
// isElement and the end of a sibling walk rely on.
std::shared_ptr<void> Own(IUnknown* object) {
    if (object == nullptr) return nullptr;
    return std::shared_ptr<void>(object, [](void* p) { static_cast<IUnknown*>(p)->Release(); });
}

// Element handles hold an IXMLDOMElement*, other node handles an IXMLDOMNode*;
// an element's IXMLDOMNode part sits at the same address.
IXMLDOMNode* AsNode(const std::shared_ptr<void>& p) { return static_cast<IXMLDOMNode*>(p.get()); }
// Plain casts from the untyped handle: each is valid only for a handle made from that interface,
// as documentElement and createElement store element pointers and the document constructor a
// document pointer.
IXMLDOMElement* AsElement(const std::shared_ptr<void>& p) { return static_cast<IXMLDOMElement*>(p.get()); }
IXMLDOMDocument* AsDoc(const std::shared_ptr<void>& p) { return static_cast<IXMLDOMDocument*>(p.get()); }

// Only failing HRESULTs throw; success codes such as S_FALSE pass, so a call that finds no child
// or sibling leaves its out pointer null instead. The message is the given text with the code in
// eight hex digits, cut to fit 96 bytes.
void Check(HRESULT hr, const char* what) {
    if (FAILED(hr)) {
        char text[96];
        std::snprintf(text, sizeof text, "%s (0x%08lX)", what, static_cast<unsigned long>(hr));
        throw XmlError(text);
    }
}

// Owns one BSTR and frees it on destruction; SysFreeString accepts null, so an unused Bstr is
// fine.
class Bstr {
public:
    // Copies by length, so the text may hold null characters and an empty string still gets a
    // non-null BSTR.
    explicit Bstr(const std::u16string& text)
        : m_text(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()))) {
        if (m_text == nullptr) throw XmlError("Out of memory for an XML text.");
    }
    explicit Bstr(const char16_t* text) : Bstr(std::u16string(text)) {}
    Bstr() = default;
    ~Bstr() { SysFreeString(m_text); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    BSTR get() const { return m_text; }
    // For callee-filled results; every use here is on a fresh Bstr, so no earlier text is
    // overwritten.
    BSTR* out() { return &m_text; }
    // A null BSTR reads as the empty string.
    std::u16string str() const {
        return m_text ? std::u16string(reinterpret_cast<const char16_t*>(m_text), SysStringLen(m_text)) : std::u16string();
    }

private:
    BSTR m_text = nullptr;
};

// VariantInit makes the value VT_EMPTY, so VariantClear in the destructor is valid even when a
// call never filled it, and it frees any BSTR the value ends up holding.
class Variant {
public:
    Variant() { VariantInit(&m_value); }
    ~Variant() { VariantClear(&m_value); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    VARIANT* out() { return &m_value; }
    VARIANT& get() { return m_value; }

private:
    VARIANT m_value;
};

}  // namespace

std::u16string XMLDOMNode::nodeName() const {
    Bstr name;
    Check(AsNode(m_node)->get_nodeName(name.out()), "Cannot read an XML node name");
    return name.str();
}

XMLDOMNode XMLDOMNode::firstChild() const {
    IXMLDOMNode* child = nullptr;
    Check(AsNode(m_node)->get_firstChild(&child), "Cannot read an XML node");
    return XMLDOMNode(Own(child));
}

XMLDOMNode XMLDOMNode::nextSibling() const {
    IXMLDOMNode* next = nullptr;
    Check(AsNode(m_node)->get_nextSibling(&next), "Cannot read an XML node");
    return XMLDOMNode(Own(next));
}

std::u16string XMLDOMNode::nodeValue() const {
    Variant value;
    Check(AsNode(m_node)->get_nodeValue(value.out()), "Cannot read an XML node value");
    // Elements and documents report a non-string value; they, like a null string, read as empty.
    if (value.get().vt != VT_BSTR || value.get().bstrVal == nullptr) return u"";
    return std::u16string(reinterpret_cast<const char16_t*>(value.get().bstrVal), SysStringLen(value.get().bstrVal));
}

bool XMLDOMNode::isElement() const {
    // An empty handle, such as the one past the last sibling, is not an element; no COM call is
    // made for it.
    if (m_node == nullptr) return false;
    DOMNodeType type = NODE_INVALID;
    Check(AsNode(m_node)->get_nodeType(&type), "Cannot read an XML node type");
    return type == NODE_ELEMENT;
}

XMLDOMElement::XMLDOMElement(const XMLDOMNode& node) {
    // A non-element leaves the handle empty instead of throwing.
    if (!node.isElement()) return;
    IXMLDOMElement* element = nullptr;
    // QueryInterface adds a reference of its own, owned by this handle apart from the node's.
    Check(AsNode(node.m_node)->QueryInterface(kIidXmlDomElement, reinterpret_cast<void**>(&element)),
          "Cannot read an XML element");
    m_node = Own(element);
}

bool XMLDOMElement::getAttribute(const char16_t* name, std::u16string& value) const {
    Bstr attrName(name);
    Variant result;
    Check(AsElement(m_node)->getAttribute(attrName.get(), result.out()), "Cannot read an XML attribute");
    if (result.get().vt != VT_BSTR) return false;   // VT_NULL: no such attribute
    BSTR text = result.get().bstrVal;
    // An attribute can come back as a null BSTR; it then reads as the empty string and still
    // returns true.
    value.assign(reinterpret_cast<const char16_t*>(text), text ? SysStringLen(text) : 0);
    return true;
}

void XMLDOMElement::setAttribute(const char16_t* name, const std::u16string& value) {
    Bstr attrName(name);
    Variant text;
    text.get().vt = VT_BSTR;
    // The new BSTR sits in the Variant, whose destructor frees it after the call; setAttribute
    // only reads it.
    text.get().bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(value.data()), static_cast<UINT>(value.size()));
    if (text.get().bstrVal == nullptr) throw XmlError("Out of memory for an XML text.");
    Check(AsElement(m_node)->setAttribute(attrName.get(), text.get()), "Cannot set an XML attribute");
}

void XMLDOMElement::appendChild(const XMLDOMElement& child) {
    IXMLDOMNode* added = nullptr;
    Check(AsElement(m_node)->appendChild(AsElement(child.m_node), &added), "Cannot append an XML element");
    // The appended node comes back with its own reference, which is not needed since the caller's
    // handle already holds one.
    if (added != nullptr) added->Release();
}

std::u16string XMLDOMElement::text() const {
    Bstr value;
    Check(AsElement(m_node)->get_text(value.out()), "Cannot read an XML element text");
    return value.str();
}

void XMLDOMElement::setText(const std::u16string& value) {
    Bstr text(value);
    Check(AsElement(m_node)->put_text(text.get()), "Cannot set an XML element text");
}

DOMDocument::DOMDocument() {
    IXMLDOMDocument* doc = nullptr;
    Check(CoCreateInstance(kClsidDomDocument30, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDomDocument,
                           reinterpret_cast<void**>(&doc)),
          "Cannot create the XML component");
    // Owned before the next call, so a failing setup step still releases the document.
    m_doc = Own(doc);
    // Nothing outside the loaded text is fetched: no external DTDs or entities.
    Check(doc->put_resolveExternals(VARIANT_FALSE), "Cannot set up the XML component");
}

bool DOMDocument::loadXML(const std::u16string& text) {
    Bstr source(text);
    VARIANT_BOOL ok = VARIANT_FALSE;
    Check(AsDoc(m_doc)->loadXML(source.get(), &ok), "Cannot load XML text");
    // A parse error is reported through ok, not as a failing HRESULT, so it returns false rather
    // than throwing.
    return ok == VARIANT_TRUE;
}

XMLDOMElement DOMDocument::documentElement() const {
    IXMLDOMElement* element = nullptr;
    Check(AsDoc(m_doc)->get_documentElement(&element), "Cannot read the XML document element");
    // An empty document yields a null element and so an empty handle; the pointer is stored
    // directly, as it already is an element and needs no type query.
    XMLDOMElement result;
    result.m_node = Own(element);
    return result;
}

XMLDOMElement DOMDocument::createElement(const char16_t* tagName) {
    Bstr name(tagName);
    IXMLDOMElement* element = nullptr;
    Check(AsDoc(m_doc)->createElement(name.get(), &element), "Cannot create an XML element");
    XMLDOMElement result;
    result.m_node = Own(element);
    return result;
}

void DOMDocument::appendChild(const XMLDOMElement& child) {
    IXMLDOMNode* added = nullptr;
    // Adds the element as the document's child; the returned reference is dropped as in the
    // element version.
    Check(AsDoc(m_doc)->appendChild(AsElement(child.m_node), &added), "Cannot append an XML element");
    if (added != nullptr) added->Release();
}

std::u16string DOMDocument::xml() const {
    Bstr text;
    Check(AsDoc(m_doc)->get_xml(text.out()), "Cannot write the XML document");
    return text.str();
}

}  // namespace ZelXml
