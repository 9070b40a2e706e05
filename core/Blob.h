// The byte buffers a stored Value image is written into and read from.
#include "CoreNamespace.h"

#include <cstddef>

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_BLOB_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_BLOB_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_BLOB_H
#else
#define ZEL_DBL_BLOB_H
#endif

namespace ZEL_CORE_NS {

// A growable byte buffer: the capacity grows in steps of 32 bytes to the
// first size beyond the need.
class ZEL_CORE_API BlobWriter {
public:
    BlobWriter() noexcept = default;
    BlobWriter(const BlobWriter&) = delete;
    BlobWriter& operator=(const BlobWriter&) = delete;
    virtual ~BlobWriter();

    void Write(const void* data, int n);
    const unsigned char* GetData() const noexcept { return m_pData; }
    int GetSize() const noexcept { return m_nSize; }
    int GetCapacity() const noexcept { return m_nCapacity; }

private:
    unsigned char* m_pData = nullptr;
    int m_nSize = 0;
    int m_nCapacity = 0;
};

// The bytes of one image, read front to back. Every read is checked against
// the bytes left; a read past the end throws Error.
class ZEL_CORE_API BlobReader {
public:
    // n bytes for the caller to fill (GetData), position 0.
    explicit BlobReader(int n);
    // A view of bytes the caller keeps alive.
    BlobReader(const unsigned char* data, std::size_t size) noexcept;
    BlobReader(const BlobReader&) = delete;
    BlobReader& operator=(const BlobReader&) = delete;
    virtual ~BlobReader();

    unsigned char* GetData() noexcept { return m_pOwned; }
    void Read(void* data, int n);
    // The unread bytes, without moving (for a record that sizes itself).
    const unsigned char* Peek() const noexcept { return m_pData + m_nPosition; }
    void Skip(std::size_t n);
    std::size_t Remaining() const noexcept { return m_nSize - m_nPosition; }

private:
    unsigned char* m_pOwned = nullptr;
    const unsigned char* m_pData = nullptr;
    std::size_t m_nSize = 0;
    std::size_t m_nPosition = 0;
};

}  // namespace ZEL_CORE_NS

#endif
