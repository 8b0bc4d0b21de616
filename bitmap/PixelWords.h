#pragma once
// Little-endian words read from and written to pixel memory: single moves on
// little-endian hosts, bytes elsewhere. Internal to the bitmap code.
#include <cstdint>
#include <cstring>

#include "bitmap/ColorValue.h"

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define VEMORA_LITTLE_ENDIAN 1
#else
#define VEMORA_LITTLE_ENDIAN 0
#endif

namespace PixelWords {

inline uint32_t Load32(const unsigned char* p)
{
#if VEMORA_LITTLE_ENDIAN
    uint32_t value;
    memcpy(&value, p, 4);
    return value;
#else
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
#endif
}

inline uint64_t Load64(const unsigned char* p)
{
#if VEMORA_LITTLE_ENDIAN
    uint64_t value;
    memcpy(&value, p, 8);
    return value;
#else
    return uint64_t(Load32(p)) | (uint64_t(Load32(p + 4)) << 32);
#endif
}

inline void Store32(unsigned char* p, uint32_t value)
{
#if VEMORA_LITTLE_ENDIAN
    memcpy(p, &value, 4);
#else
    p[0] = (unsigned char)value;
    p[1] = (unsigned char)(value >> 8);
    p[2] = (unsigned char)(value >> 16);
    p[3] = (unsigned char)(value >> 24);
#endif
}

inline void Store64(unsigned char* p, uint64_t value)
{
#if VEMORA_LITTLE_ENDIAN
    memcpy(p, &value, 8);
#else
    Store32(p, uint32_t(value));
    Store32(p + 4, uint32_t(value >> 32));
#endif
}

static_assert(sizeof(ColorValue) == 4, "ColorValue is four bytes red, green, blue, alpha");

// A stored word blue | green << 8 | red << 16 | alpha << 24 as a ColorValue.
inline ColorValue FromBGRA(uint32_t word)
{
    return ColorValue((unsigned char)(word >> 16), (unsigned char)(word >> 8), (unsigned char)word,
                      (unsigned char)(word >> 24));
}

// The ColorValue as the word red | green << 8 | blue << 16 | alpha << 24.
inline uint32_t RGBAWord(const ColorValue& c)
{
    return uint32_t(c.red) | (uint32_t(c.green) << 8) | (uint32_t(c.blue) << 16) | (uint32_t(c.alpha) << 24);
}

}  // namespace PixelWords
