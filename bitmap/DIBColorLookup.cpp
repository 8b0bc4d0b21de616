/*
 * Turns the stored pixels of a bitmap into ColorValue, whatever their depth, channel masks and row
 * order. The constructor prepares a palette or the masks once and notes whether the pixels have a
 * plain byte layout. MoveTo then sets a cursor that ReadNext advances within one row, while
 * ReadRow copies a whole span and uses faster loops for the common layouts. GetColorAt and ReadRow
 * move the same cursor, so a sequence of ReadNext calls must start with its own MoveTo. Points
 * outside the image read as opaque black.
 */
#include "bitmap/DIBColorLookup.h"

#include "bitmap/DIBitmap.h"
#include "bitmap/PixelWords.h"

namespace {

const ColorValue kBlack(0, 0, 0, 255);

// The zero test is needed because the loop below would never end without a set bit.
unsigned TrailingZeros(uint32_t mask)
{
    if (mask == 0)
        return 0;
    unsigned count = 0;
    while ((mask & 1) == 0) {
        mask >>= 1;
        ++count;
    }
    return count;
}

uint32_t ReadWord32(const unsigned char* p)
{
    return PixelWords::Load32(p);
}

}  // namespace

DIBColorLookup::DIBColorLookup(const DIBitmap& bitmap)
    : bitmap(bitmap),
      bitCount(bitmap.GetBitCount()),
      colorTable(nullptr),
      masks{0, 0, 0, 0},
      shifts{0, 0, 0, 0},
      maxima{0, 0, 0, 0},
      hasAlpha(false),
      position(nullptr),
      bitIndex(0),
      remaining(0),
      readable(bitmap.HasReadableLayout()),
      layout(LayoutOther),
      width(0),
      height(0),
      stride(0),
      bottomUp(false)
{
    for (ColorValue& entry : palette)
        entry = kBlack;
    // Width and height stay 0 for an unreadable layout, and each reading method gives black or
    // null.
    if (!readable)
        return;
    width = bitmap.GetWidth();
    height = bitmap.GetHeight();
    stride = bitmap.GetStride();
    bottomUp = bitmap.IsBottomUp();

    size_t headerSize = bitmap.GetHeaderSize();
    colorTable = static_cast<const unsigned char*>(bitmap.GetInfo()) + headerSize;
    if (bitCount <= 8) {
        // The table may be shorter than the depth allows. Indexes beyond it keep the black set
        // above instead of reading past the info block.
        size_t entries = (bitmap.GetInfoSize() - headerSize) / 4;
        for (size_t i = 0; i < entries && i < 256; ++i) {
            const unsigned char* entry = colorTable + i * 4;
            palette[i] = ColorValue(entry[2], entry[1], entry[0], 255);
        }
    }

    if (bitCount == 16 || bitCount == 32) {
        if (bitmap.GetCompression() == DIBitmap::CompressionBitFields) {
            // A header under 52 bytes has its masks right behind it. A longer one contains them at
            // offset 40, and from 56 bytes on also an alpha mask at offset 52.
            if (headerSize < 52) {
                for (size_t i = 0; i < 3; ++i)
                    masks[i] = bitmap.ReadInfo32(headerSize + i * 4);
            } else {
                for (size_t i = 0; i < 3; ++i)
                    masks[i] = bitmap.ReadInfo32(40 + i * 4);
                if (headerSize >= 56)
                    masks[3] = bitmap.ReadInfo32(52);
            }
        } else if (bitCount == 16) {
            masks[0] = 0x7C00;
            masks[1] = 0x03E0;
            masks[2] = 0x001F;
        } else {
            masks[0] = 0x00FF0000;
            masks[1] = 0x0000FF00;
            masks[2] = 0x000000FF;
            // Deliberate: the fourth byte of every plain 32-bit pixel is read as alpha,
            // so an image whose fourth bytes are 0 is fully transparent.
            masks[3] = 0xFF000000;
        }
        // A zero alpha mask means no alpha channel, which reads as opaque.
        hasAlpha = masks[3] != 0;
        // The green mask 0x03E0, for example, gives shift 5 and maximum 31.
        for (int i = 0; i < 4; ++i) {
            shifts[i] = TrailingZeros(masks[i]);
            maxima[i] = masks[i] >> shifts[i];
        }
        if (bitCount == 32 && masks[0] == 0x00FF0000 && masks[1] == 0x0000FF00 && masks[2] == 0x000000FF) {
            if (masks[3] == 0xFF000000)
                layout = LayoutBGRA;
            else if (masks[3] == 0)
                layout = LayoutBGRX;
        }
    } else if (bitCount == 24) {
        layout = LayoutBGR;
    }
}

// Gives direct access to a span inside one row, or null when the layout is not plain or the span
// leaves the image. Testing count against width - x avoids the overflow that x + count could have.
const unsigned char* DIBColorLookup::GetStoredPixels(int x, int y, int count) const
{
    if (layout == LayoutOther || x < 0 || y < 0 || y >= height || count < 0 || count > width - x)
        return nullptr;
    size_t row = bottomUp ? size_t(height - 1 - y) : size_t(y);
    return static_cast<const unsigned char*>(bitmap.GetBits()) + row * stride + size_t(x) * (bitCount / 8);
}

// Scales each channel from its own maximum to 255, rounding down: with maximum 31, a stored 16
// becomes 16 * 255 / 31 = 131 and 31 becomes 255.
ColorValue DIBColorLookup::MaskedColor(uint32_t value) const
{
    unsigned char channels[4];
    for (int i = 0; i < 4; ++i) {
        // A zero mask has no maximum and reads as 0; 64 bits keep wide masks exact.
        channels[i] = maxima[i] == 0
                          ? 0
                          : (unsigned char)(uint64_t((value & masks[i]) >> shifts[i]) * 255 / maxima[i]);
    }
    return ColorValue(channels[0], channels[1], channels[2], hasAlpha ? channels[3] : 255);
}

void DIBColorLookup::MoveTo(int x, int y)
{
    if (!readable || x < 0 || x >= width || y < 0 || y >= height) {
        remaining = 0;
        return;
    }
    size_t row = bottomUp ? size_t(height - 1 - y) : size_t(y);
    // At 4 bits, x = 5 lies at bit 20, which is byte 2 with bitIndex 4. ReadOne then shifts by 4 -
    // 4 = 0 and takes the low half, as the leftmost pixel sits in the highest bits.
    size_t bitOffset = size_t(x) * size_t(bitCount);
    position = static_cast<const unsigned char*>(bitmap.GetBits()) + row * stride + bitOffset / 8;
    bitIndex = unsigned(bitOffset % 8);
    remaining = width - x;
}

// Does no range check: the caller must have a cursor that MoveTo placed and at least one pixel
// remaining.
ColorValue DIBColorLookup::ReadOne()
{
    ColorValue color = kBlack;
    switch (bitCount) {
    case 1:
        color = palette[(*position >> (7 - bitIndex)) & 0x01];
        bitIndex += 1;
        break;
    case 4:
        color = palette[(*position >> (4 - bitIndex)) & 0x0F];
        bitIndex += 4;
        break;
    case 8:
        color = palette[*position];
        position += 1;
        break;
    case 16:
        color = MaskedColor(uint32_t(position[0]) | (uint32_t(position[1]) << 8));
        position += 2;
        break;
    case 24:
        color = ColorValue(position[2], position[1], position[0], 255);
        position += 3;
        break;
    case 32:
        color = MaskedColor(ReadWord32(position));
        position += 4;
        break;
    default:
        return color;
    }
    if (bitIndex >= 8) {
        position += 1;
        bitIndex = 0;
    }
    return color;
}

ColorValue DIBColorLookup::ReadNext()
{
    if (remaining <= 0)
        return kBlack;
    --remaining;
    return ReadOne();
}

ColorValue DIBColorLookup::GetColorAt(int x, int y)
{
    MoveTo(x, y);
    return ReadNext();
}

void DIBColorLookup::ReadRow(int x, int y, int count, ColorValue* out)
{
    if (count <= 0)
        return;
    // Computed in 64 bits so that x + count cannot overflow. With x = -2, count = 5 and width = 2,
    // end is 3, first 0 and last 2: two black values, two pixels, one black value. Exactly count
    // values are written in each case.
    long long end = (long long)x + count;
    int first = x < 0 ? 0 : x;
    int last = end > width ? width : int(end);
    if (!readable || y < 0 || y >= height || first >= last) {
        for (int i = 0; i < count; ++i)
            out[i] = kBlack;
        return;
    }
    for (int i = x; i < first; ++i)
        *out++ = kBlack;
    MoveTo(first, y);
    int n = last - first;
    const unsigned char* p = position;
    if (bitCount == 24) {
        int i = 0;
        // Four pixels are twelve bytes, read as a long and a short word.
        for (; i + 4 <= n; i += 4, p += 12) {
            uint64_t q = PixelWords::Load64(p);
            uint32_t w = PixelWords::Load32(p + 8);
            // The top byte of each word still holds a byte of the next pixel, or 0 in the last,
            // and the OR replaces it with alpha 255. The third pixel straddles the words: two
            // bytes come from q and its red from w.
            out[i] = PixelWords::FromBGRA(uint32_t(q) | 0xFF000000);
            out[i + 1] = PixelWords::FromBGRA(uint32_t(q >> 24) | 0xFF000000);
            out[i + 2] = PixelWords::FromBGRA(uint32_t(q >> 48) | (w << 16) | 0xFF000000);
            out[i + 3] = PixelWords::FromBGRA((w >> 8) | 0xFF000000);
        }
        for (; i < n; ++i, p += 3)
            out[i] = ColorValue(p[2], p[1], p[0], 255);
    } else if (layout == LayoutBGRA || layout == LayoutBGRX) {
        // Without an alpha channel the fourth byte means nothing, so it is forced to 255; with one
        // it is kept.
        uint32_t forced = layout == LayoutBGRX ? 0xFF000000 : 0;
        for (int i = 0; i < n; ++i, p += 4)
            out[i] = PixelWords::FromBGRA(PixelWords::Load32(p) | forced);
    } else if (bitCount == 8) {
        for (int i = 0; i < n; ++i)
            out[i] = palette[p[i]];
    } else {
        // Handles 1, 4 and 16 bits and 32 bits with unusual masks, through the cursor MoveTo has
        // set.
        for (int i = 0; i < n; ++i)
            out[i] = ReadNext();
    }
    out += n;
    // The fast loops leave the cursor at the start of the span, so it is closed here and a later
    // ReadNext gives black instead of repeating pixels.
    remaining = 0;
    for (long long i = last; i < end; ++i)
        *out++ = kBlack;
}
