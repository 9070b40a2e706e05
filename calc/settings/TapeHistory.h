// The tape's entries that outlive its window: one process-wide list of 8-bit
// texts, newest first. The settings file keeps the newest of them.
#pragma once

#include "afxstr.h"

#include <cstddef>
#include <deque>

namespace ZelXml {
class DOMDocument;
class XMLDOMElement;
}

class TapeHistory {
public:
    std::deque<CStringA> m_entries;   // newest at the front

    // A new entry at the front; the oldest go beyond limit entries.
    void Add(const CStringA& entry, std::size_t limit);
    void Clear();

    // Reads the "Line" children from the last to the first, each put at the
    // front, so the saved order comes back.
    void LoadLines(const ZelXml::XMLDOMElement& element);

    // What changed since the settings file was last read or written: the
    // entries added at the front, and whether the list was cleared.
    std::size_t AddedSinceSync() const { return m_added < m_entries.size() ? m_added : m_entries.size(); }
    bool ClearedSinceSync() const { return m_cleared; }
    void MarkSynced() {
        m_added = 0;
        m_cleared = false;
    }

    // Told of every Add and Clear (the program saves the tape then).
    void (*m_onChange)() = nullptr;

private:
    std::size_t m_added = 0;
    bool m_cleared = false;
};
