#include "TapeHistory.h"

#include "AnsiText.h"
#include "XmlDom.h"

#include <vector>

void TapeHistory::SaveLines(ZelXml::DOMDocument& document, ZelXml::XMLDOMElement& element, int maxLines) const {
    int written = 0;
    for (const CStringA& entry : m_entries) {
        if (written++ >= maxLines) break;
        ZelXml::XMLDOMElement line = document.createElement(u"Line");
        element.appendChild(line);
        line.setText(AnsiToWide(entry.GetString()));
    }
}

void TapeHistory::LoadLines(const ZelXml::XMLDOMElement& element) {
    std::vector<ZelXml::XMLDOMElement> lines;
    for (ZelXml::XMLDOMNode node = element.firstChild(); node; node = node.nextSibling())
        if (node.isElement() && node.nodeName() == u"Line") lines.emplace_back(node);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        m_entries.push_front(CStringA(WideToAnsi(it->text()).c_str()));
}
