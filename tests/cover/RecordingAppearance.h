/*
 * Turns each drawing call of a skin into a line of text, so that a test can compare a whole
 * drawing with a list of strings. The overridden calls share one path: Add opens a temporary line,
 * the call streams its arguments into it through the formatting helpers, and the line joins the
 * list when the temporary dies. Nothing is drawn, and the list grows until the test clears it.
 * Bitmaps have to be named before the call that uses them, because names are looked up at the
 * moment of recording.
 */
#pragma once
// An appearance that writes down every call the skin makes, one line each, so a
// test reads as the sequence of effects it expects. Images are named by the
// test through Name().
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bitmap/DIBitmap.h"
#include "cover/ColorCodedSkinAppearance.h"

class RecordingAppearance : public ColorCodedSkinAppearance {
public:
    std::vector<std::string> calls;
    // Keyed by address, so a name holds only while its bitmap lives. Naming the same bitmap again
    // replaces the earlier name.
    std::map<const DIBitmap*, std::string> names;

    void Name(const DIBitmap* bitmap, const std::string& name) { names[bitmap] = name; }

    // Reports success whatever the size, so a skin under test never sees the buffer fail.
    bool InitBuffer(int width, int height) override
    {
        Add() << "InitBuffer " << width << "x" << height;
        return true;
    }
    void SetTransparentRegion(const DIBitmap& map, const ColorValue& color) override
    {
        Add() << "SetTransparentRegion " << NameOf(map) << " " << Color(color);
    }
    void ClearTransparentRegion() override { Add() << "ClearTransparentRegion"; }
    void CopyPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& image, const ColorValue& color,
                  const SurfaceRect& source) override
    {
        Add() << "CopyPart " << Point(destination) << " " << NameOf(map) << " " << NameOf(image) << " "
              << Color(color) << " " << Rect(source);
    }
    void BlendPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& imageA,
                   const DIBitmap& imageB, const ColorValue& color, const SurfaceRect& source, int level) override
    {
        Add() << "BlendPart " << Point(destination) << " " << NameOf(map) << " " << NameOf(imageA) << " "
              << NameOf(imageB) << " " << Color(color) << " " << Rect(source) << " " << level;
    }
    void CopyColorKeyed(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source,
                        const ColorValue& keyColor) override
    {
        Add() << "CopyColorKeyed " << Point(destination) << " " << NameOf(image) << " " << Rect(source) << " "
              << Color(keyColor);
    }
    void CopyWhole(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source) override
    {
        Add() << "CopyWhole " << Point(destination) << " " << NameOf(image) << " " << Rect(source);
    }

private:
    // The temporary lasts to the end of the full expression, so its destructor stores the text
    // after the last << has run. A Line can't be copied or moved, since it holds a stream and
    // declares a destructor. Returning one from Add therefore relies on the guaranteed elision of
    // C++17, which also means one push for each call.
    struct Line {
        std::vector<std::string>& calls;
        std::ostringstream text;
        explicit Line(std::vector<std::string>& calls) : calls(calls) {}
        ~Line() { calls.push_back(text.str()); }
        template <typename T>
        Line& operator<<(const T& value)
        {
            text << value;
            return *this;
        }
    };
    Line Add() { return Line(calls); }

    // A bitmap without a name gives "?". The lookup uses find because operator[] would insert an
    // entry and isn't allowed in a const method.
    std::string NameOf(const DIBitmap& bitmap) const
    {
        auto found = names.find(&bitmap);
        return found == names.end() ? "?" : found->second;
    }
    static std::string Point(const SurfacePoint& p)
    {
        return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    }
    static std::string Rect(const SurfaceRect& r)
    {
        return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom) + "]";
    }
    // Writes red, green, blue and alpha, so an opaque (0, 0, 200) reads "#0000C8FF". That takes
    // nine characters and the terminator, within the 16 bytes.
    static std::string Color(const ColorValue& c)
    {
        char text[16];
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.red, c.green, c.blue, c.alpha);
        return text;
    }
};
