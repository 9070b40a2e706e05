// The few Windows types the settings hold (RECT, COLORREF, LOGFONTA). The
// Windows build takes them from the platform; the native build, where the
// settings logic is tested too, gets layout-compatible definitions.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include <cstdint>

typedef std::uint32_t COLORREF;
typedef std::int32_t LONG;
typedef unsigned char BYTE;

struct RECT {
    LONG left, top, right, bottom;
};

#ifndef LF_FACESIZE
#define LF_FACESIZE 32
#endif

struct LOGFONTA {
    LONG lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    BYTE lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
#endif
