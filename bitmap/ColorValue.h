#pragma once
// One pixel as the skin code sees it: red, green, blue and alpha bytes. Colors of
// images without an alpha channel, and every cover color, carry alpha 255.
// Equality and ordering look at all four bytes, so colors that differ only in
// alpha are different map keys.

struct ColorValue {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
    unsigned char alpha;

    constexpr ColorValue() : red(0), green(0), blue(0), alpha(255) {}
    constexpr ColorValue(unsigned char red, unsigned char green, unsigned char blue,
                         unsigned char alpha = 255)
        : red(red), green(green), blue(blue), alpha(alpha)
    {
    }

    constexpr unsigned Packed() const
    {
        return (unsigned(red) << 24) | (unsigned(green) << 16) | (unsigned(blue) << 8) | alpha;
    }
    constexpr bool operator==(const ColorValue& other) const { return Packed() == other.Packed(); }
    constexpr bool operator!=(const ColorValue& other) const { return Packed() != other.Packed(); }
    constexpr bool operator<(const ColorValue& other) const { return Packed() < other.Packed(); }
};
