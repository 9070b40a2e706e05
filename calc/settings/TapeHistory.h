// The tape's entries that outlive its window: one process-wide list of 8-bit
// texts, newest first. The settings file keeps the newest of them.
#pragma once

#include "afxstr.h"

#include <deque>

namespace ZelXml {
class DOMDocument;
class XMLDOMElement;
}

class TapeHistory {
public:
    std::deque<CStringA> m_entries;   // newest at the front

    // Appends up to maxLines "Line" children to element, newest first.
    void SaveLines(ZelXml::DOMDocument& document, ZelXml::XMLDOMElement& element, int maxLines) const;
    // Reads the "Line" children from the last to the first, each put at the
    // front, so the saved order comes back.
    void LoadLines(const ZelXml::XMLDOMElement& element);
};
