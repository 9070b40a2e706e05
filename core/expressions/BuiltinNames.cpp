// The language's built-in identifiers (besides e, pi and i) and their lookup.
#include "expressions/BuiltinNames.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ZEL_CORE_NS {

// The register entries take their names from RegistersNames when the library loads.
const BuiltinName BuiltinNameTable[kBuiltinNameCount] = {
    {"sin", 58}, {"cos", 59}, {"tan", 60}, {"ctg", 61}, {"sec", 62}, {"csc", 63},
    {"asin", 52}, {"acos", 53}, {"atan", 54}, {"actg", 55}, {"asec", 56}, {"acsc", 57},
    {"sinh", 64}, {"cosh", 65}, {"tanh", 66}, {"ctgh", 67}, {"sech", 68}, {"csch", 69},
    {"asinh", 70}, {"acosh", 71}, {"atanh", 72}, {"actgh", 73}, {"asech", 74}, {"acsch", 75},
    {"log", 51}, {"ln", 50}, {"log2", 106}, {"abs", 76}, {"carg", 77}, {"cre", 78},
    {"cim", 79}, {"cconj", 80}, {"int", 205}, {"intx", 205}, {"intt", 206}, {"intz", 207},
    {"der", 208}, {"derx", 208}, {"dert", 209}, {"derz", 210}, {"sum", 214}, {"sumn", 214},
    {"summ", 215}, {"sumk", 216}, {"prod", 211}, {"prodn", 211}, {"prodm", 212}, {"prodk", 213},
    {"gamma", 114}, {"lngamma", 115}, {"gammai", 116}, {"gammar", 117}, {"igammar", 118}, {"psi", 81},
    {"beta", 146}, {"betai", 147}, {"betar", 148}, {"ibetar", 149}, {"cheb1", 119}, {"cheb2", 120},
    {"herm", 121}, {"lagu", 122}, {"lege", 123}, {"besj0", 82}, {"besy0", 83}, {"besj1", 84},
    {"besy1", 85}, {"besjs", 132}, {"besys", 133}, {"besi0", 86}, {"besk0", 87}, {"besi1", 88},
    {"besk1", 89}, {"besi", 134}, {"besk", 135}, {"besj", 130}, {"besy", 131}, {"ai", 90},
    {"bi", 91}, {"aip", 92}, {"bip", 93}, {"hg1f1", 152}, {"hg2f1", 201}, {"hg1f1r", 153},
    {"hg2f1r", 202}, {"hg0f1", 125}, {"hg0f1r", 126}, {"hg1f0", 124}, {"hg1f2", 203}, {"hg1f2r", 204},
    {"hgu", 199}, {"hgf", 150}, {"hgfr", 151}, {"erf", 94}, {"erfc", 95}, {"ierf", 96},
    {"ierfc", 97}, {"snormcdf", 98}, {"snormicdf", 99}, {"snormpdf", 109}, {"normcdf", 171}, {"normicdf", 172},
    {"normpdf", 173}, {"lognormcdf", 180}, {"lognormicdf", 181}, {"lognormpdf", 182}, {"gammacdf", 190}, {"gammaicdf", 191},
    {"gammapdf", 192}, {"laplacecdf", 193}, {"laplaceicdf", 194}, {"laplacepdf", 195}, {"betacdf", 196}, {"betaicdf", 197},
    {"betapdf", 198}, {"dawson", 100}, {"ellintk", 101}, {"ellinte", 102}, {"ellintpi", 129}, {"iellintf", 127},
    {"iellinte", 128}, {"iellintpi", 154}, {"jacsc", 155}, {"jacsn", 157}, {"jacsd", 156}, {"jacdn", 159},
    {"jacdc", 158}, {"jacds", 160}, {"jaccn", 161}, {"jaccd", 162}, {"jaccs", 163}, {"jacnc", 164},
    {"jacnd", 165}, {"jacns", 166}, {"jacphi", 167}, {"bincdf", 183}, {"binpdf", 184}, {"cbindist", 185},
    {"binicdf", 186}, {"nbincdf", 187}, {"nbinpdf", 200}, {"cnbindist", 188}, {"nbinicdf", 189}, {"zeta", 103},
    {"bernoullib", 104}, {"harmonic", 105}, {"min", 107}, {"max", 108}, {"poch", 136}, {"chisqcdf", 137},
    {"chisqicdf", 138}, {"chisqpdf", 139}, {"cauchycdf", 174}, {"cauchyicdf", 175}, {"cauchypdf", 176}, {"scauchycdf", 110},
    {"scauchyicdf", 111}, {"scauchypdf", 112}, {"fcdf", 168}, {"fpdf", 169}, {"ficdf", 170}, {"tcdf", 143},
    {"tpdf", 144}, {"ticdf", 145}, {"expcdf", 140}, {"exppdf", 142}, {"expicdf", 141}, {"weibcdf", 177},
    {"weibpdf", 178}, {"weibicdf", 179}, {"ei", 113}, {"x", 3}, {"t", 4}, {"z", 5},
    {RegistersNames[0], 9}, {RegistersNames[1], 10}, {RegistersNames[2], 11}, {RegistersNames[3], 12}, {RegistersNames[4], 13}, {RegistersNames[5], 14},
    {RegistersNames[6], 15}, {RegistersNames[7], 16}, {RegistersNames[8], 17}, {RegistersNames[9], 18}, {RegistersNames[10], 19}, {"n", 6},
    {"m", 7}, {"k", 8}, {"inf", 243},};

namespace {

constexpr std::size_t kLongestName = 16;

// Entry indices sorted by name, for a binary search.
struct NameIndex {
    std::array<int, kBuiltinNameCount> order{};

    NameIndex() {
        for (int i = 0; i < kBuiltinNameCount; ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [](int a, int b) {
            return std::strcmp(BuiltinNameTable[a].name, BuiltinNameTable[b].name) < 0;
        });
    }
};

const NameIndex& Index() {
    static const NameIndex index;
    return index;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

int FindBuiltinName(const char* name, std::size_t length) {
    if (length == 0 || length > kLongestName) return -1;
    char lower[kLongestName + 1];
    for (std::size_t i = 0; i < length; ++i) lower[i] = LowerAscii(name[i]);
    lower[length] = '\0';
    const auto& order = Index().order;
    const auto it = std::lower_bound(order.begin(), order.end(), lower, [](int entry, const char* key) {
        return std::strcmp(BuiltinNameTable[entry].name, key) < 0;
    });
    if (it == order.end() || std::strcmp(BuiltinNameTable[*it].name, lower) != 0) return -1;
    return BuiltinNameTable[*it].type;
}

bool EqualsIgnoreCase(const char* a, std::size_t length, const char* b) {
    for (std::size_t i = 0; i < length; ++i)
        if (b[i] == '\0' || LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return b[length] == '\0';
}

}  // namespace ZEL_CORE_NS
