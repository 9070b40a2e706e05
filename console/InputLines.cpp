/*
 * Reads standard input into a 64 KiB buffer and hands out one line at a time, calling the waiting
 * hook before each read that may block.
 */
#include "InputLines.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#if !defined(_WIN32)
#include <unistd.h>
#endif

InputLines::InputLines(void (*waiting)()) : m_waiting(waiting), m_buffer(kBlock) {}

#if defined(_WIN32)

// Windows' text-mode standard input, line by line (it drops the CR of CR LF).
bool InputLines::Next(std::string& line) {
    m_waiting();
    return static_cast<bool>(std::getline(std::cin, line));
}

#else

bool InputLines::Next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
        // Bytes between m_next and m_end are scanned first; a line without its newline is
        // appended, and the loop refills the buffer to continue it.
        if (m_next < m_end) {
            const char* start = m_buffer.data() + m_next;
            const std::size_t left = m_end - m_next;
            const void* found = std::memchr(start, '\n', left);
            const std::size_t taken = found ? static_cast<std::size_t>(static_cast<const char*>(found) - start) : left;
            line.append(start, taken);
            any = true;
            if (found) {
                m_next += taken + 1;
                return true;
            }
            m_next = m_end;
        }
        if (m_ended) return any;
        m_waiting();
        ssize_t count;
        do {
            count = read(0, m_buffer.data(), kBlock);
        } while (count < 0 && errno == EINTR);
        // End of input or a read error ends the input for good, yet a partial line is still
        // returned.
        if (count <= 0) {
            m_ended = true;
            return any;
        }
        m_next = 0;
        m_end = static_cast<std::size_t>(count);
    }
}

#endif
