// The stored image of a Value: a kind byte, then by kind the 64-bit integer,
// number records (MAPM's layout; IEEE doubles in the double build) or an item
// count and the items. Reading checks every length, count, kind and nesting
// depth against the data, and a damaged image leaves the Value unchanged.
#include "CoreConfig.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "Blob.h"
#include "ValueInternals.h"
#include "Values.h"
#include "atlcomcli.h"

namespace ZEL_CORE_NS {

namespace {

// Deeper nesting than any program builds is taken for damage.
constexpr int kMaxImageDepth = 100;
// The smallest item image (an empty vector: kind byte and count).
constexpr std::size_t kMinItemImage = 5;

// Every failed check on a stored image ends here, so damage is reported as one msgUnexpected Error
// whatever the cause.
[[noreturn]] void ThrowDamaged() { throw Error(msgUnexpected, "Damaged stored value"); }

// Writes the low `bytes` bytes of bits, least significant first, so the image has the same byte
// order on every machine; `bytes` must be at most 8. Example: 0x0102 with 4 bytes gives 02 01 00
// 00.
void PutLittleEndian(BlobWriter& out, std::uint64_t bits, int bytes) {
    unsigned char data[8];
    for (int i = 0; i < bytes; ++i) data[i] = static_cast<unsigned char>(bits >> (8 * i));
    out.Write(data, bytes);
}

// in.Read throws before any byte is used when fewer than `bytes` remain, so the result is never
// built from bytes past the end.
std::uint64_t GetLittleEndian(BlobReader& in, int bytes) {
    unsigned char data[8];
    in.Read(data, bytes);
    std::uint64_t bits = 0;
    for (int i = 0; i < bytes; ++i) bits |= static_cast<std::uint64_t>(data[i]) << (8 * i);
    return bits;
}

void WriteFloat(BlobWriter& out, const Float& x) {
#if ZEL_CORE_IS_AP
    const std::size_t size = x.recordSize();
    // The writer takes an int length, so a larger record cannot be written.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) ThrowDamaged();
    unsigned char stack[256];
    // A record of up to 256 bytes uses the stack buffer; only a larger one is allocated on the
    // heap, and only that one is freed below.
    unsigned char* record = size <= sizeof stack ? stack : new unsigned char[size];
    x.writeRecord(record, size);
    out.Write(record, static_cast<int>(size));
    if (record != stack) delete[] record;
#else
    std::uint64_t bits;
    // The double's 8 bytes are taken as one 64-bit pattern, so its little-endian image does not
    // depend on the host's byte order.
    std::memcpy(&bits, &x, sizeof bits);
    PutLittleEndian(out, bits, 8);
#endif
}

void ReadFloat(BlobReader& in, Float& x) {
#if ZEL_CORE_IS_AP
    std::size_t used = 0;
    Float read;
    // The record reader sees all remaining bytes and reports how many it used. x is assigned only
    // after a successful read, so a damaged record leaves x as it was.
    if (!read.readRecord(in.Peek(), in.Remaining(), &used)) ThrowDamaged();
    in.Skip(used);
    x = std::move(read);
#else
    const std::uint64_t bits = GetLittleEndian(in, 8);
    std::memcpy(&x, &bits, sizeof x);
#endif
}

}  // namespace

// ---- BlobWriter and BlobReader -------------------------------------------------

BlobWriter::~BlobWriter() { delete[] m_pData; }

void BlobWriter::Write(const void* data, int n) {
    if (n <= 0) return;
    // Keeps m_nSize + n, plus 64 bytes of headroom, within int range, so the capacity sum below
    // cannot overflow.
    if (n > std::numeric_limits<int>::max() - 64 - m_nSize) throw std::bad_alloc();
    if (m_nCapacity < m_nSize + n) {
        // The old capacity grows by the shortfall rounded down to 32, plus 32, which always covers
        // it. Example: capacity 32, size 30, n 40: shortfall 38 gives 32 + 32 + 32 = 96 ≥ 70.
        const int capacity = m_nCapacity + ((m_nSize + n - m_nCapacity) / 32) * 32 + 32;
        unsigned char* grown = new unsigned char[static_cast<std::size_t>(capacity)];
        if (m_nSize != 0) std::memcpy(grown, m_pData, static_cast<std::size_t>(m_nSize));
        delete[] m_pData;
        m_pData = grown;
        m_nCapacity = capacity;
    }
    std::memcpy(m_pData + m_nSize, data, static_cast<std::size_t>(n));
    m_nSize += n;
}

BlobReader::BlobReader(int n)
    : m_pOwned(new unsigned char[n > 0 ? static_cast<std::size_t>(n) : 1]()),
      m_pData(m_pOwned),
      m_nSize(n > 0 ? static_cast<std::size_t>(n) : 0) {}

BlobReader::BlobReader(const unsigned char* data, std::size_t size) noexcept
    : m_pData(data), m_nSize(data != nullptr ? size : 0) {}

BlobReader::~BlobReader() { delete[] m_pOwned; }

void BlobReader::Read(void* data, int n) {
    // The position advances only after the whole request is known to fit.
    if (n < 0 || static_cast<std::size_t>(n) > Remaining()) ThrowDamaged();
    std::memcpy(data, m_pData + m_nPosition, static_cast<std::size_t>(n));
    m_nPosition += static_cast<std::size_t>(n);
}

void BlobReader::Skip(std::size_t n) {
    if (n > Remaining()) ThrowDamaged();
    m_nPosition += n;
}

// ---- writing -------------------------------------------------------------------------------

void Value::Save(BlobWriter& out) const {
    const unsigned char kind = static_cast<unsigned char>(m_nType);
    out.Write(&kind, 1);
    switch (m_nType) {
    case kInteger: PutLittleEndian(out, static_cast<std::uint64_t>(m_nValue), 8); break;
    case kReal: WriteFloat(out, m_fValue); break;
    case kComplex:
        WriteFloat(out, m_fRe);
        WriteFloat(out, m_fIm);
        break;
    case kVector:
        // The item count takes 4 bytes, then each item writes its own image, kind byte first.
        PutLittleEndian(out, static_cast<std::uint32_t>(m_pVector->size()), 4);
        for (const Value& item : *m_pVector) item.Save(out);
        break;
    default: break;
    }
}

std::vector<unsigned char> Value::SaveToImage() const {
    BlobWriter out;
    Save(out);
    return std::vector<unsigned char>(out.GetData(), out.GetData() + out.GetSize());
}

void Value::Save(CComBSTR& text) const {
    Environment* host = m_pEnvironment;
    // The text form depends on the host's encoding, so there is no text without an environment.
    if (host == nullptr) detail::ThrowUnexpected(990);
    BlobWriter out;
    Save(out);
    host->EncodeBlob(text, out.GetData(), out.GetSize());
}

// ---- reading -----------------------------------------------------------------------------------

void Value::LoadChecked(BlobReader& in, int depth) {
    // Nesting is counted per vector level; depth 101 is refused, so a crafted image cannot recurse
    // without bound.
    if (depth > kMaxImageDepth) ThrowDamaged();
    unsigned char kind = 0;
    in.Read(&kind, 1);
    if (kind > kVector) ThrowDamaged();
    SetType(kind);
    // Kinds above 3 were refused above, so the default branch reads a vector.
    switch (kind) {
    case kInteger: m_nValue = static_cast<std::int64_t>(GetLittleEndian(in, 8)); break;
    case kReal: ReadFloat(in, m_fValue); break;
    case kComplex:
        ReadFloat(in, m_fRe);
        ReadFloat(in, m_fIm);
        break;
    default: {
        const std::int32_t count = static_cast<std::int32_t>(GetLittleEndian(in, 4));
        // Each item takes at least 5 bytes, so a larger count cannot be honest and is refused
        // before resize allocates. Example: 12 bytes left allow at most 2 items; a count with its
        // top bit set is negative and refused.
        if (count < 0 || static_cast<std::size_t>(count) > in.Remaining() / kMinItemImage) ThrowDamaged();
        m_pVector->resize(static_cast<std::size_t>(count));
        for (Value& item : *m_pVector) item.LoadChecked(in, depth + 1);
        break;
    }
    }
}

void Value::Load(BlobReader& in) {
    // Reading into a fresh Value and moving it in only after success leaves *this unchanged on
    // damage. Bytes after the image stay in the reader.
    Value loaded;
    loaded.LoadChecked(in, 0);
    *this = std::move(loaded);   // no rounding: a stored number keeps its digits
}

void Value::LoadFromImage(const unsigned char* data, std::size_t size) {
    BlobReader in(data, size);
    Value loaded;
    loaded.LoadChecked(in, 0);
    // A whole image must use every byte; leftover bytes count as damage.
    if (in.Remaining() != 0) ThrowDamaged();
    *this = std::move(loaded);
}

void Value::Load(CComBSTR& text) {
    Environment* host = m_pEnvironment;
    if (host == nullptr) detail::ThrowUnexpected(992);
    const int size = host->GetBlobSize(text);
    // The host's size comes first; the decoded bytes then fill a reader of exactly that size.
    if (size <= 0) ThrowDamaged();
    BlobReader in(size);
    host->DecodeBlob(text, in.GetData(), size);
    Value loaded;
    loaded.LoadChecked(in, 0);
    if (in.Remaining() != 0) ThrowDamaged();
    *this = std::move(loaded);
}

}  // namespace ZEL_CORE_NS
