// The language's built-in identifiers (besides e, pi and i) and their lookup.
#include "expressions/BuiltinNames.h"

#include <array>
#include <cstdint>

namespace ZEL_CORE_NS {

// The register entries take their names from RegistersNames when the library loads.
const BuiltinName BuiltinNameTable[kBuiltinNameCount] = {
    {"sin", etSin}, {"cos", etCos}, {"tan", etTan}, {"ctg", etCtg}, {"sec", etSec}, {"csc", etCsc},
    {"asin", etASin}, {"acos", etACos}, {"atan", etATan}, {"actg", etACtg}, {"asec", etASec}, {"acsc", etACsc},
    {"sinh", etSinH}, {"cosh", etCosH}, {"tanh", etTanH}, {"ctgh", etCtgH}, {"sech", etSecH}, {"csch", etCscH},
    {"asinh", etASinH}, {"acosh", etACosH}, {"atanh", etATanH}, {"actgh", etACtgH}, {"asech", etASecH}, {"acsch", etACscH},
    {"log", etLog}, {"ln", etLn}, {"log2", etLog2}, {"abs", etAbs}, {"carg", etCArg}, {"cre", etCRe},
    {"cim", etCIm}, {"cconj", etCConj}, {"int", etIntX}, {"intx", etIntX}, {"intt", etIntT}, {"intz", etIntZ},
    {"der", etDerX}, {"derx", etDerX}, {"dert", etDerT}, {"derz", etDerZ}, {"sum", etSumN}, {"sumn", etSumN},
    {"summ", etSumM}, {"sumk", etSumK}, {"prod", etProdN}, {"prodn", etProdN}, {"prodm", etProdM}, {"prodk", etProdK},
    {"gamma", etGamma}, {"lngamma", etLnGamma}, {"gammai", etIGamma}, {"gammar", etIGammaR}, {"igammar", etIIGammaR}, {"psi", etPsi},
    {"beta", etBeta}, {"betai", etBetaI}, {"betar", etBetaR}, {"ibetar", etIBetaR}, {"cheb1", etCheb1}, {"cheb2", etCheb2},
    {"herm", etHermite}, {"lagu", etLaguerre}, {"lege", etLegendre}, {"besj0", etBesselJ0}, {"besy0", etBesselY0}, {"besj1", etBesselJ1},
    {"besy1", etBesselY1}, {"besjs", etBesselJS}, {"besys", etBesselYS}, {"besi0", etBesselI0}, {"besk0", etBesselK0}, {"besi1", etBesselI1},
    {"besk1", etBesselK1}, {"besi", etBesselIn}, {"besk", etBesselKn}, {"besj", etBesselJn}, {"besy", etBesselYn}, {"ai", etAi},
    {"bi", etBi}, {"aip", etAip}, {"bip", etBip}, {"hg1f1", etHG1F1}, {"hg2f1", etHG2F1}, {"hg1f1r", etHG1F1R},
    {"hg2f1r", etHG2F1R}, {"hg0f1", etHG0F1}, {"hg0f1r", etHG0F1R}, {"hg1f0", etHG1F0}, {"hg1f2", etHG1F2}, {"hg1f2r", etHG1F2R},
    {"hgu", etHGU}, {"hgf", etHGF}, {"hgfr", etHGFR}, {"erf", etErf}, {"erfc", etErfc}, {"ierf", etInvErf},
    {"ierfc", etInvErfc}, {"snormcdf", etStdNormalCDF}, {"snormicdf", etStdNormalInvCDF}, {"snormpdf", etStdNormalPDF}, {"normcdf", etNormalCDF}, {"normicdf", etNormalInvCDF},
    {"normpdf", etNormalPDF}, {"lognormcdf", etLogNormalCDF}, {"lognormicdf", etLogNormalInvCDF}, {"lognormpdf", etLogNormalPDF}, {"gammacdf", etGammaCDF}, {"gammaicdf", etGammaInvCDF},
    {"gammapdf", etGammaPDF}, {"laplacecdf", etLaplaceCDF}, {"laplaceicdf", etLaplaceInvCDF}, {"laplacepdf", etLaplacePDF}, {"betacdf", etBetaCDF}, {"betaicdf", etBetaInvCDF},
    {"betapdf", etBetaPDF}, {"dawson", etDawson}, {"ellintk", etEllIntK}, {"ellinte", etEllIntE}, {"ellintpi", etEllIntPi}, {"iellintf", etIElli1},
    {"iellinte", etIElli2}, {"iellintpi", etIElli3}, {"jacsc", etJacSC}, {"jacsn", etJacSN}, {"jacsd", etJacSD}, {"jacdn", etJacDN},
    {"jacdc", etJacDC}, {"jacds", etJacDS}, {"jaccn", etJacCN}, {"jaccd", etJacCD}, {"jaccs", etJacCS}, {"jacnc", etJacNC},
    {"jacnd", etJacND}, {"jacns", etJacNS}, {"jacphi", etJacPhi}, {"bincdf", etBinomialCDF}, {"binpdf", etBinomialPDF}, {"cbindist", etCBinDist},
    {"binicdf", etBinomialInvCDF}, {"nbincdf", etNegBinomialCDF}, {"nbinpdf", etNegBinomialPDF}, {"cnbindist", etCNBinDist}, {"nbinicdf", etNegBinomialInvCDF}, {"zeta", etZeta},
    {"bernoullib", etBernoulliB}, {"harmonic", etHarmonic}, {"min", etMin}, {"max", etMax}, {"poch", etPochhammer}, {"chisqcdf", etChiSquareCDF},
    {"chisqicdf", etChiSquareInvCDF}, {"chisqpdf", etChiSquarePDF}, {"cauchycdf", etCauchyCDF}, {"cauchyicdf", etCauchyInvCDF}, {"cauchypdf", etCauchyPDF}, {"scauchycdf", etStdCauchyCDF},
    {"scauchyicdf", etStdCauchyInvCDF}, {"scauchypdf", etStdCauchyPDF}, {"fcdf", etFCDF}, {"fpdf", etFPDF}, {"ficdf", etFInvCDF}, {"tcdf", etTCDF},
    {"tpdf", etTPDF}, {"ticdf", etTInvCDF}, {"expcdf", etExpCDF}, {"exppdf", etExpPDF}, {"expicdf", etExpInvCDF}, {"weibcdf", etWeibullCDF},
    {"weibpdf", etWeibullPDF}, {"weibicdf", etWeibullInvCDF}, {"ei", etExpIntEi}, {"x", etVarX}, {"t", etVarT}, {"z", etVarZ},
    {RegistersNames[0], etRegisterFirst + 0}, {RegistersNames[1], etRegisterFirst + 1}, {RegistersNames[2], etRegisterFirst + 2}, {RegistersNames[3], etRegisterFirst + 3}, {RegistersNames[4], etRegisterFirst + 4}, {RegistersNames[5], etRegisterFirst + 5},
    {RegistersNames[6], etRegisterFirst + 6}, {RegistersNames[7], etRegisterFirst + 7}, {RegistersNames[8], etRegisterFirst + 8}, {RegistersNames[9], etRegisterFirst + 9}, {RegistersNames[10], etRegisterFirst + 10}, {"n", etVarN},
    {"m", etVarM}, {"k", etVarK}, {"inf", etInfinity},};

namespace {

// The key is rejected before hashing when it is longer than this, which also bounds the lowered
// copy in FindBuiltinName. A table name longer than this could never be found.
constexpr std::size_t kLongestName = 16;

// The entries by a hash of their names, open addressing in a table of more
// than twice as many slots: made once on first use, for some 7 000
// instructions where sorting the names cost a first expression 45 000.
constexpr std::size_t kSlotCount = 512;
// A power of two lets a mask replace the modulo. Twice the entries keeps at least half the slots
// empty, so both the insert loop and the lookup loop always reach a free slot and stop.
static_assert(kSlotCount >= 2 * kBuiltinNameCount && (kSlotCount & (kSlotCount - 1)) == 0);

// FNV-1a of the name's characters, reduced to a slot.
std::size_t FirstSlot(const char* name, std::size_t length) {
    // These are the standard 32-bit FNV-1a offset basis and prime.
    std::uint32_t hash = 2166136261u;
    // The cast to unsigned char makes bytes above 127 hash the same whether char is signed or not.
    for (std::size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(name[i])) * 16777619u;
    // Masking keeps the low 9 bits, giving a slot from 0 to 511.
    return hash & (kSlotCount - 1);
}

// This is linear probing, and slot 511 wraps to 0.
std::size_t NextSlot(std::size_t slot) { return (slot + 1) & (kSlotCount - 1); }

std::size_t Length(const char* name) {
    std::size_t length = 0;
    while (name[length] != '\0') ++length;
    return length;
}

// The entry's name is the key's length characters, and no more.
bool NamedBy(const char* entry, const char* key, std::size_t length) {
    // A key holding a NUL could equal the entry's terminator, so the '\0' test stops the
    // comparison there instead of reading past the entry's end.
    for (std::size_t i = 0; i < length; ++i)
        if (entry[i] != key[i] || entry[i] == '\0') return false;
    // A key that is only a prefix fails here: the entry "log" against the key "lo" has 'g' at
    // index 2, not the end.
    return entry[length] == '\0';
}

struct NameSlots {
    // Each slot holds an index into BuiltinNameTable, or -1 for empty. The static_assert limits
    // the entries to 256, which fits in 16 bits.
    std::array<std::int16_t, kSlotCount> entry;

    NameSlots() {
        entry.fill(-1);
        // Entries go in in table order and nothing is ever removed. If two entries shared a name,
        // the lower index would sit earlier on the probe chain and always win.
        for (int i = 0; i < kBuiltinNameCount; ++i) {
            const char* name = BuiltinNameTable[i].name;
            // The name is hashed as stored while FindBuiltinName hashes the lowered key, so only
            // names stored in lower case can be found.
            std::size_t slot = FirstSlot(name, Length(name));
            while (entry[slot] >= 0) slot = NextSlot(slot);
            entry[slot] = static_cast<std::int16_t>(i);
        }
    }
};

const NameSlots& Slots() {
    // The index is built on the first lookup, reading the table's names as they stand then,
    // register names included. C++ makes this initialization run once even across threads.
    static const NameSlots slots;
    return slots;
}

// Only A to Z change, so the result does not depend on the locale, and bytes outside ASCII pass
// through unchanged.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Only length characters of name are read, so it need not end in a NUL.
int FindBuiltinName(const char* name, std::size_t length) {
    if (length == 0 || length > kLongestName) return -1;
    // The lowered copy has no terminator: FirstSlot and NamedBy both take the length.
    char lower[kLongestName];
    for (std::size_t i = 0; i < length; ++i) lower[i] = LowerAscii(name[i]);
    const auto& entry = Slots().entry;
    // For example, "Sin" of length 3 is lowered to "sin", hashes to the same first slot as the
    // stored "sin", and is probed until NamedBy matches. The result is etSin. An empty slot ends
    // the search with -1.
    for (std::size_t slot = FirstSlot(lower, length); entry[slot] >= 0; slot = NextSlot(slot)) {
        const BuiltinName& candidate = BuiltinNameTable[entry[slot]];
        if (NamedBy(candidate.name, lower, length)) return candidate.type;
    }
    return -1;
}

// Here b must end exactly at length. With a = "SINH" and length 3, b = "sin" gives true, but b =
// "sinh" fails at b[3] = 'h'.
bool EqualsIgnoreCase(const char* a, std::size_t length, const char* b) {
    // Testing b for its end first stops a shorter b from being read past its terminator.
    for (std::size_t i = 0; i < length; ++i)
        if (b[i] == '\0' || LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return b[length] == '\0';
}

}  // namespace ZEL_CORE_NS
