/*
 * Encodes an 8-bit palette image through the Windows Imaging Component and writes it to disk
 * without disturbing an existing file. CreateFromArray copies the caller's rows into a packed
 * top-down buffer, and SetPaletteColor fills the palette. Save calls Encode, which drives a WIC
 * encoder into an in-memory stream and reads the stream's bytes back out. Save then writes those
 * bytes to a temporary file beside the target and moves it over the target. The small ComPtr
 * releases each COM interface when its scope ends.
 */
#include "ximage.h"

#include <windows.h>
#include <wincodec.h>

#include <cstring>
#include <string>

namespace {

// operator& exposes the raw slot for COM out parameters, and the destructor releases whatever was
// stored there.
template <typename T>
struct ComPtr {
    T* p = nullptr;
    ~ComPtr() {
        if (p) p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

// n counts the terminator, so "a.png" gives 6; the string is then cut back to the characters
// before the first null. A failed conversion yields an empty string.
std::wstring Widen(const char* text) {
    const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring w(n > 0 ? n : 1, L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, -1, &w[0], n);
    w.resize(std::wcslen(w.c_str()));
    return w;
}

// Any format other than GIF or PNG, unknown values included, is encoded as BMP.
const GUID& ContainerOf(std::uint32_t format) {
    switch (format) {
    case CXIMAGE_FORMAT_GIF: return GUID_ContainerFormatGif;
    case CXIMAGE_FORMAT_PNG: return GUID_ContainerFormatPng;
    default: return GUID_ContainerFormatBmp;
    }
}

// The stream's bytes from its start.
bool ReadAll(IStream* stream, std::string& bytes) {
    STATSTG stat = {};
    // Sizes above MAXDWORD are refused because Read takes a ULONG count. The seek to the start
    // comes first because reading continues from the current position.
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > MAXDWORD) return false;
    bytes.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
    const LARGE_INTEGER start = {};
    ULONG read = 0;
    return SUCCEEDED(stream->Seek(start, STREAM_SEEK_SET, nullptr)) &&
           (bytes.empty() || SUCCEEDED(stream->Read(&bytes[0], static_cast<ULONG>(bytes.size()), &read))) &&
           read == bytes.size();
}

// True only when every byte reached the disk.
bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
    // Share mode 0 keeps other handles off the file while it is written, and CREATE_ALWAYS
    // truncates any leftover temporary. The handle is closed on every path, and a failed close
    // also counts as failure.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size() && FlushFileBuffers(file);
    return CloseHandle(file) && ok;
}

}  // namespace

bool CxImage::CreateFromArray(const std::uint8_t* pixels, std::uint32_t width, std::uint32_t height,
                              std::uint32_t bitsPerPixel, std::uint32_t bytesPerLine, bool flip) {
    // Only 8-bit indexes are accepted, and each source row must hold at least width bytes.
    if (bitsPerPixel != 8 || !pixels || bytesPerLine < width) return false;
    m_width = width;
    m_height = height;
    m_pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::uint32_t row = 0; row < height; ++row) {
        // With flip, output row 0 reads the last source row: for height 3, source rows 2, 1 and 0
        // are copied in that order.
        const std::uint32_t from = flip ? height - 1 - row : row;
        std::memcpy(&m_pixels[static_cast<std::size_t>(row) * width], pixels + static_cast<std::size_t>(from) * bytesPerLine,
                    width);
    }
    return true;
}

void CxImage::SetPaletteColor(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    m_palette[index] = {b, g, r, 0};
    // m_colors is the highest index set plus one. Setting only index 5 makes 6 entries, with 0 to
    // 4 left as they were.
    if (index >= m_colors) m_colors = index + 1;
}

bool CxImage::Save(const char* path, std::uint32_t format) const {
    if (m_width == 0 || m_height == 0) return false;
    std::string bytes;
    if (!Encode(format, bytes)) return false;
    // The whole image goes to a temporary file beside the target first, so a
    // failed save leaves an existing file as it was.
    const std::wstring target = Widen(path);
    // For example, "plot.png" from process 1234 is first written as "plot.png.1234.tmp" in the
    // same folder, so the move stays on one volume.
    const std::wstring temporary = target + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    if (WriteWholeFile(temporary, bytes) &&
        MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // Removes a partial temporary file; the call does nothing harmful when the file was never
    // created.
    DeleteFileW(temporary.c_str());
    return false;
}

bool CxImage::Encode(std::uint32_t format, std::string& bytes) const {
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory))))
        return false;
    ComPtr<IStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    ComPtr<IWICPalette> palette;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) ||
        FAILED(factory->CreateEncoder(ContainerOf(format), nullptr, &encoder)) ||
        FAILED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(&frame, &options)) || FAILED(frame->Initialize(options.p)) ||
        FAILED(frame->SetSize(m_width, m_height)))
        return false;
    WICPixelFormatGUID pixelFormat = GUID_WICPixelFormat8bppIndexed;
    // The frame may substitute a nearest supported format in pixelFormat. Any format other than
    // 8bpp indexed would misread m_pixels, so it is refused.
    if (FAILED(frame->SetPixelFormat(&pixelFormat)) || !IsEqualGUID(pixelFormat, GUID_WICPixelFormat8bppIndexed))
        return false;
    WICColor colors[256];
    // At least one entry is written, so an image with no palette set gets a one-colour palette
    // taken from slot 0.
    const int count = m_colors > 0 ? m_colors : 1;
    for (int i = 0; i < count; ++i)
        colors[i] = 0xFF000000u | (m_palette[i].r << 16) | (m_palette[i].g << 8) | m_palette[i].b;
    if (FAILED(factory->CreatePalette(&palette)) || FAILED(palette->InitializeCustom(colors, count)) ||
        FAILED(frame->SetPalette(palette.p)))
        return false;
    // Rows in m_pixels are packed at width bytes each, so the stride equals the width.
    const UINT stride = m_width;
    if (FAILED(frame->WritePixels(m_height, stride, static_cast<UINT>(m_pixels.size()),
                                  const_cast<BYTE*>(m_pixels.data()))) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit()))
        return false;
    // Both commits must succeed before the stream holds a complete file.
    return ReadAll(stream.p, bytes);
}
