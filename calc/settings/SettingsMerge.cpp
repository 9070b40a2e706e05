#include "SettingsMerge.h"

#include <algorithm>
#include <map>

namespace {

// "p0,p1,...," into its pieces (a missing last "," is accepted).
std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

std::string MergeRegisterTexts(const std::string& ours, const std::string& synced, const std::string& theirs) {
    const std::vector<std::string> mine = Pieces(ours), before = Pieces(synced), file = Pieces(theirs);
    std::string merged;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const bool changedHere = i >= before.size() || mine[i] != before[i];
        merged += !changedHere && i < file.size() && !file[i].empty() ? file[i] : mine[i];
        merged += ',';
    }
    return merged;
}

std::vector<std::string> MergeTapeLines(const std::vector<std::string>& ourNew, const std::vector<std::string>& theirs,
                                        const std::vector<std::string>& synced, bool cleared, std::size_t maxLines) {
    std::vector<std::string> merged(ourNew.begin(), ourNew.begin() + std::min(ourNew.size(), maxLines));
    // Lines known at the last read or write, counted, so that repeated texts
    // are dropped only as often as they were there.
    std::map<std::string, int> known;
    if (cleared)
        for (const std::string& line : synced) ++known[line];
    for (const std::string& line : theirs) {
        if (merged.size() >= maxLines) break;
        auto it = known.find(line);
        if (it != known.end() && it->second > 0) {
            --it->second;
            continue;
        }
        merged.push_back(line);
    }
    return merged;
}
