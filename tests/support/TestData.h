// Paths of the reference tables in tests/data, usable under Wine too.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace zeltest {

inline std::string DataPath(const std::string& name) {
#if defined(_WIN32)
    return std::string("Z:") + ZEL_TEST_DATA_DIR + "/" + name;   // Wine maps Z: to /
#else
    return std::string(ZEL_TEST_DATA_DIR) + "/" + name;
#endif
}

// The non-empty lines of a data file that do not start with '#'.
inline std::vector<std::string> DataLines(const std::string& name) {
    std::vector<std::string> lines;
    std::ifstream in(DataPath(name));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

}  // namespace zeltest
