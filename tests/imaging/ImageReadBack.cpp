/*
 * Decodes an image file with WIC: the factory opens the file, the first frame's size is recorded,
 * and out.indexed is set when its pixel format is 8-bit indexed. The frame is then converted to
 * 32-bit BGRA and copied into out.rgb with the alpha byte masked off. Each COM object sits in a
 * Ptr that releases it when the function returns, so every early false return also lets go of what
 * was created. A failure part way can leave out partly filled.
 */
#include "ImageReadBack.h"

#include <wincodec.h>

#include <string>

namespace {

template <typename T>
struct Ptr {
    T* p = nullptr;
    ~Ptr() {
        if (p) p->Release();
    }
    // Hands out the inner pointer's address so creation calls can fill it; any pointer p already
    // holds would be overwritten, not released.
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

}  // namespace

bool ReadImage(const char* path, ReadBack& out) {
    Ptr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory))))
        return false;
    // Widens byte by byte, so only ASCII characters in the path reach the decoder unchanged.
    std::wstring wide(path, path + strlen(path));
    Ptr<IWICBitmapDecoder> decoder;
    Ptr<IWICBitmapFrameDecode> frame;
    Ptr<IWICBitmapSource> bgra;
    if (FAILED(factory->CreateDecoderFromFilename(wide.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                  &decoder)) ||
        FAILED(decoder->GetContainerFormat(&out.container)) || FAILED(decoder->GetFrame(0, &frame)))
        return false;
    UINT w = 0, h = 0;
    WICPixelFormatGUID format;
    if (FAILED(frame->GetSize(&w, &h)) || FAILED(frame->GetPixelFormat(&format))) return false;
    out.indexed = IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed);
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.p, &bgra))) return false;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    // One word per pixel with no row padding, which matches the w * 4 stride and the byte size
    // given to CopyPixels.
    out.rgb.assign(static_cast<std::size_t>(w) * h, 0);
    if (FAILED(bgra->CopyPixels(nullptr, w * 4, static_cast<UINT>(out.rgb.size() * 4),
                                reinterpret_cast<BYTE*>(out.rgb.data()))))
        return false;
    for (std::uint32_t& c : out.rgb) c &= 0xFFFFFF;   // BGRA in memory is 0xAARRGGBB
    return true;
}
