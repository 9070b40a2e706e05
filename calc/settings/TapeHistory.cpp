/*
 * Keeps the tape list and the counts the settings merge reads: Add and Clear update m_added and
 * m_cleared and call m_onChange, while LoadLines does neither.
 */
#include "TapeHistory.h"

#include "AnsiText.h"
#include "XmlDom.h"

#include <vector>

void TapeHistory::Add(const CStringA& entry, std::size_t limit) {
    m_entries.push_front(entry);
    if (m_entries.size() > limit) m_entries.pop_back();
    ++m_added;
    if (m_onChange != nullptr) m_onChange();
}

void TapeHistory::Clear() {
    m_entries.clear();
    m_added = 0;
    m_cleared = true;
    if (m_onChange != nullptr) m_onChange();
}

void TapeHistory::LoadLines(const ZelXml::XMLDOMElement& element) {
    std::vector<ZelXml::XMLDOMElement> lines;
    for (ZelXml::XMLDOMNode node = element.firstChild(); node; node = node.nextSibling())
        if (node.isElement() && node.nodeName() == u"Line") lines.emplace_back(node);
    // Pushing the last line first leaves the first saved line at the front.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        m_entries.push_front(CStringA(WideToAnsi(it->text()).c_str()));
}
