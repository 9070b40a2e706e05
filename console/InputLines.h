// The lines of standard input, read in blocks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class InputLines {
public:
    // waiting: called whenever the next read may have to wait for input.
    explicit InputLines(void (*waiting)());
    InputLines(const InputLines&) = delete;
    InputLines& operator=(const InputLines&) = delete;

    // The next line without its line break; false at the end of the input.
    // A last line without a line break still counts.
    bool Next(std::string& line);

private:
    static constexpr std::size_t kBlock = 1 << 16;
    void (*m_waiting)();
    std::vector<char> m_buffer;
    std::size_t m_next = 0;
    std::size_t m_end = 0;
    bool m_ended = false;
};
