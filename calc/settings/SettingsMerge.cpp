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

// A register's piece "image=code" as its value and its display format; a
// piece without "=" is all value.
struct Register {
    std::string value, format;
    bool hasFormat = false;
};

Register Split(const std::string& piece) {
    const std::size_t equals = piece.find('=');
    if (equals == std::string::npos) return {piece, std::string(), false};
    return {piece.substr(0, equals), piece.substr(equals + 1), true};
}

// Each half is this copy's where it changed it, else the file's.
std::string MergeRegister(const std::string& ours, const std::string* synced, const std::string& theirs, bool valueSet,
                          bool formatSet) {
    const Register mine = Split(ours), file = Split(theirs);
    const Register before = synced != nullptr ? Split(*synced) : Register{};
    const bool valueChanged = valueSet || synced == nullptr || mine.value != before.value;
    const bool formatChanged =
        formatSet || synced == nullptr || mine.format != before.format || mine.hasFormat != before.hasFormat;
    const Register& value = valueChanged ? mine : file;
    const Register& format = formatChanged || !file.hasFormat ? mine : file;
    if (!format.hasFormat) return value.value;
    return value.value + "=" + format.format;
}

}  // namespace

std::string MergeRegisterTexts(const std::string& ours, const std::string& synced, const std::string& theirs,
                               const RegisterChoices& chosen) {
    const std::vector<std::string> mine = Pieces(ours), before = Pieces(synced), file = Pieces(theirs);
    std::string merged;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const bool inFile = i < file.size() && !file[i].empty();
        const bool valueSet = i < chosen.values.size() && chosen.values[i];
        const bool formatSet = i < chosen.formats.size() && chosen.formats[i];
        merged += inFile ? MergeRegister(mine[i], i < before.size() ? &before[i] : nullptr, file[i], valueSet, formatSet)
                         : mine[i];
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
