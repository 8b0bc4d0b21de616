#pragma once
// A ColorCodedSkinAppearance that draws into one of the bitmap surfaces: the
// 32-bit premultiplied surface of a layered window (with opacity and a softened
// transparent region) or the 24-bit surface of a plain window (whose shape is a
// list of region rectangles). It calls no window system; a window appearance
// derives from it and adds the calls in the hooks below. At a zoom other than
// 100 % the skin draws on a surface of the cover's size and every change is
// scaled (SurfaceScaler) onto the window's surface, only where it reached.
#include <memory>
#include <vector>

#include "bitmap/DIBSurface.h"
#include "cover/ColorCodedSkinAppearance.h"
#include "cover/LayeredUpdate.h"

class DIBSurface32;

class SurfaceSkinAppearance : public ColorCodedSkinAppearance {
public:
    enum Kind { Layered, Normal };

    // edgeSmoothing is clamped to 0..10 and opacity to 1..255 (both only matter
    // for Layered). With ignoreTransparentRegion the cover's region is not
    // applied to a layered surface: image alpha alone decides.
    // zoom is a CoverZoom step in percent; any other value is taken as 100.
    SurfaceSkinAppearance(Kind kind, bool ignoreTransparentRegion = false, int edgeSmoothing = 0,
                          int opacity = 255, int zoom = 100);
    ~SurfaceSkinAppearance() override;

    bool InitBuffer(int width, int height) override;
    void SetTransparentRegion(const DIBitmap& map, const ColorValue& color) override;
    void ClearTransparentRegion() override;
    void CopyPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& image,
                  const ColorValue& color, const SurfaceRect& source) override;
    void BlendPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& imageA,
                   const DIBitmap& imageB, const ColorValue& color, const SurfaceRect& source,
                   int level) override;
    void CopyColorKeyed(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source,
                        const ColorValue& keyColor) override;
    void CopyWhole(const SurfacePoint& destination, const DIBitmap& image, const SurfaceRect& source) override;

    Kind GetKind() const { return kind; }
    int GetZoom() const { return zoom; }
    // The window's surface, at the window's size: what is shown.
    const DIBSurface& GetSurface() const { return *surface; }
    // Where the skin draws, at the cover's size; the window's surface at 100 %.
    const DIBSurface& GetCoverSurface() const { return coverSurface ? *coverSurface : *surface; }
    // The cover-sized layered surface, holding the alpha mask; null for a normal appearance.
    const DIBSurface32* GetLayeredSurface() const;
    int GetEdgeSmoothing() const { return edgeSmoothing; }
    unsigned char GetOpacity() const { return opacity; }
    bool IsIgnoringTransparentRegion() const { return ignoreTransparentRegion; }
    // The shape of a normal window in window pixels (inclusive rectangles, one
    // cover row each); empty while the window is a full rectangle.
    const std::vector<SurfaceRect>& GetRegionRects() const { return regionRects; }
    bool HasRegion() const { return hasRegion; }
    // What a layered window's next screen update must send of the window's
    // surface: every drawing adds its window rectangle, a new surface or shape
    // asks for all of it. The window tells it what it sent.
    LayeredUpdate& GetScreenUpdate() { return screenUpdate; }

protected:
    // Makes the released surface of that size; here with memory of its own. A
    // window appearance may instead Wrap the bits of a DIB section.
    virtual void CreateSurface(DIBSurface& newSurface, int width, int height);
    // Sizes the window; the result is what InitBuffer returns. Here: true.
    virtual bool ResizeWindow(int width, int height);
    // Called after every drawing operation with the window rectangle it touched
    // (inclusive, window pixels), so a window can schedule a repaint.
    virtual void SurfaceChanged(const SurfaceRect& rect);
    // Called when the window shape changes.
    virtual void ShapeChanged();

    DIBSurface& GetMutableSurface() { return *surface; }

private:
    void Changed(const SurfacePoint& destination, const SurfaceRect& source);
    DIBSurface& Drawing() { return coverSurface ? *coverSurface : *surface; }
    DIBSurface* NewSurface() const;

    Kind kind;
    int zoom;
    // The window's surface, and while zoomed the cover-sized one drawn on.
    std::unique_ptr<DIBSurface> surface;
    std::unique_ptr<DIBSurface> coverSurface;
    bool ignoreTransparentRegion;
    int edgeSmoothing;
    unsigned char opacity;
    std::vector<SurfaceRect> regionRects;
    bool hasRegion;
    LayeredUpdate screenUpdate;
};
