// Reading and writing the nodes as "Folder" and "UserObject" elements.
#include "UserObjectNodes.h"

#include "AnsiText.h"
#include "XmlDom.h"

#include <cstdint>
#include <memory>

namespace {

// These strings are the file's element and attribute names. Changing any of them changes which
// files read back.
const char16_t kFolder[] = u"Folder";
const char16_t kUserObject[] = u"UserObject";
const char16_t kHidden[] = u"Hidden";
const char16_t kDescr[] = u"Descr";
const char16_t kName[] = u"Name";
const char16_t kValue[] = u"Value";

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// A decimal 32-bit integer with optional blanks around and an optional sign.
bool ParseInt32(const std::u16string& text, int32_t& value) {
    // Trims blanks at both ends, so " 12\n" parses as 12.
    size_t i = 0, end = text.size();
    while (i < end && IsBlank(text[i])) ++i;
    while (end > i && IsBlank(text[end - 1])) --end;
    bool negative = false;
    // A "+" only consumes the sign. A lone sign or an empty text then fails at the next check.
    if (i < end && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    if (i == end) return false;
    int64_t magnitude = 0;
    for (; i < end; ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        magnitude = magnitude * 10 + (text[i] - u'0');
        // A magnitude up to 2147483648 is let through so "-2147483648" gives INT32_MIN. Anything
        // longer stops here before int64 could overflow.
        if (magnitude > INT64_C(2147483648)) return false;
    }
    int64_t signedValue = negative ? -magnitude : magnitude;
    // "2147483648" passes the loop but fails here.
    if (signedValue > INT32_MAX) return false;
    value = static_cast<int32_t>(signedValue);
    return true;
}

// A missing attribute gives an empty string.
std::string ReadText(const ZelXml::XMLDOMElement& element, const char16_t* name) {
    std::u16string text;
    return element.getAttribute(name, text) ? WideToAnsi(text) : std::string();
}

}  // namespace

void UserObjectBase::ReadCommonAttributes(const ZelXml::XMLDOMElement& element) {
    std::u16string text;
    // With no "Hidden" attribute the current flag stays. Any nonzero number, such as "-3", means
    // hidden.
    if (element.getAttribute(kHidden, text)) {
        int32_t hidden = 0;
        if (!ParseInt32(text, hidden)) throw DamagedUserObjectFile{"The file holds a \"Hidden\" value that is not a number."};
        m_hidden = hidden != 0;
    }
    if (element.getAttribute(kDescr, text)) m_description = WideToAnsi(text);
}

void UserObjectBase::WriteCommonAttributes(ZelXml::XMLDOMElement& element) const {
    // Always writes "0" or "1", which ParseInt32 reads back.
    element.setAttribute(kHidden, m_hidden ? u"1" : u"0");
    element.setAttribute(kDescr, AnsiToWide(m_description));
}

void UserObject::Load(const ZelXml::XMLDOMElement& element) {
    ReadCommonAttributes(element);
    std::string value = ReadText(element, kValue);
    std::string name = ReadText(element, kName);
    // Uses the store's Set, not UserObject::Set, and ReadCommonAttributes writes the fields
    // directly, so loading never sets a changed mark.
    CoreStashery::UserObject::Set(name.c_str(), value.c_str());
}

void UserObject::Save(ZelXml::XMLDOMElement& element) const {
    WriteCommonAttributes(element);
    element.setAttribute(kName, AnsiToWide(GetName()));
    element.setAttribute(kValue, AnsiToWide(GetValue()));
}

void UserObjectFolder::Load(const ZelXml::XMLDOMElement& element, std::vector<Error>& refused) {
    ReadCommonAttributes(element);
    // Non-element nodes and elements of any other name are skipped.
    for (ZelXml::XMLDOMNode node = element.firstChild(); node; node = node.nextSibling()) {
        if (!node.isElement()) continue;
        std::u16string name = node.nodeName();
        if (name == kFolder) {
            // If the nested Load throws DamagedUserObjectFile, the unique_ptr frees the partly
            // read folder; it is released only once added.
            std::unique_ptr<UserObjectFolder> folder(new UserObjectFolder);
            folder->Load(ZelXml::XMLDOMElement(node), refused);
            AddSubfolder(folder.get());
            folder.release();
        } else if (name == kUserObject) {
            std::unique_ptr<UserObject> object(new UserObject);
            try {
                object->Load(ZelXml::XMLDOMElement(node));
            } catch (const Error& tooLong) {
                refused.push_back(tooLong);
                continue;
            }
            AddUserObject(object.get());
            object.release();
        }
    }
}

void UserObjectFolder::Save(ZelXml::DOMDocument& document, ZelXml::XMLDOMElement& element) const {
    WriteCommonAttributes(element);
    for (int i = 0; i < GetSubfoldersCount(); ++i) {
        ZelXml::XMLDOMElement child = document.createElement(kFolder);
        element.appendChild(child);
        From(GetSubfolder(i))->Save(document, child);
    }
    for (int i = 0; i < GetStasheryCount(); ++i) {
        ZelXml::XMLDOMElement child = document.createElement(kUserObject);
        element.appendChild(child);
        UserObject::From(GetUserObject(i))->Save(child);
    }
}
