/*
 * Draws skin parts into memory surfaces and reports which window pixels changed. InitBuffer has to
 * come first, because drawing calls are ignored until the window's surface exists. Each drawing
 * goes to the surface Drawing() picks and then through Changed, which scales the touched part if
 * zoomed, adds it to the pending screen update and calls the hook. Region changes ask for a whole
 * update instead.
 */
#include "cover/SurfaceSkinAppearance.h"

#include "bitmap/DIBSurface24.h"
#include "bitmap/DIBSurface32.h"
#include "bitmap/SurfaceScaler.h"
#include "core/CoverZoom.h"

SurfaceSkinAppearance::SurfaceSkinAppearance(Kind kind, bool ignoreTransparentRegion, int edgeSmoothing,
                                             int opacity, int zoom)
    : kind(kind), zoom(CoverZoom::IsStep(zoom) ? zoom : 100), ignoreTransparentRegion(ignoreTransparentRegion),
      edgeSmoothing(DIBSurface32::ClampEdgeSmoothing(edgeSmoothing)),
      opacity(DIBSurface32::ClampOpacity(opacity)), hasRegion(false)
{
    // Only the object is made here; it gets its size and memory in InitBuffer.
    surface.reset(NewSurface());
}

SurfaceSkinAppearance::~SurfaceSkinAppearance() = default;

DIBSurface* SurfaceSkinAppearance::NewSurface() const
{
    if (kind == Layered)
        return new DIBSurface32;
    return new DIBSurface24;
}

const DIBSurface32* SurfaceSkinAppearance::GetLayeredSurface() const
{
    // The cast holds because NewSurface makes a DIBSurface32 for Layered, for both the window's
    // and the cover-sized surface.
    return kind == Layered ? static_cast<const DIBSurface32*>(&GetCoverSurface()) : nullptr;
}

bool SurfaceSkinAppearance::InitBuffer(int width, int height)
{
    // CreateSurface expects a released surface, so a repeated InitBuffer has to let go of the old
    // one first.
    if (surface->IsCreated())
        surface->Release();
    coverSurface.reset();
    if (zoom != 100) {
        // Held locally until Create is done, so an exception there leaves coverSurface null rather
        // than set but unusable.
        std::unique_ptr<DIBSurface> drawn(NewSurface());
        drawn->Create(width, height);
        coverSurface = std::move(drawn);
    }
    int windowWidth = CoverZoom::WindowLength(width, zoom);
    int windowHeight = CoverZoom::WindowLength(height, zoom);
    CreateSurface(*surface, windowWidth, windowHeight);
    screenUpdate.AddWhole();
    return ResizeWindow(windowWidth, windowHeight);
}

void SurfaceSkinAppearance::SetTransparentRegion(const DIBitmap& map, const ColorValue& color)
{
    if (kind == Layered) {
        if (ignoreTransparentRegion)
            return;
        // While zoomed, the mask goes to the cover-sized surface. Nothing is scaled here, so the
        // window's surface takes it up with later drawing.
        static_cast<DIBSurface32&>(Drawing()).SetTransparentRegion(map, color, edgeSmoothing);
    } else {
        DIBSurface24::CollectRegionRects(map, color, regionRects);
        // Ends are inclusive, so the right end is the edge of the next column minus one. If edges
        // double, columns 3..5 become 6..11, and neighbouring rows meet without gap or overlap.
        if (zoom != 100) {
            // Each cover row becomes the window rows that map back to it, so the
            // shape cuts exactly where hit tests stop finding the face.
            for (SurfaceRect& row : regionRects)
                row = SurfaceRect{CoverZoom::WindowEdge(row.left, zoom), CoverZoom::WindowEdge(row.top, zoom),
                                  CoverZoom::WindowEdge(row.right + 1, zoom) - 1,
                                  CoverZoom::WindowEdge(row.bottom + 1, zoom) - 1};
        }
        // Kept apart from the list, so a region without rectangles still differs from no region.
        hasRegion = true;
    }
    // A layered surface's cut-out edges are in every pixel's alpha from now on.
    screenUpdate.AddWhole();
    ShapeChanged();
}

void SurfaceSkinAppearance::ClearTransparentRegion()
{
    if (kind == Layered) {
        static_cast<DIBSurface32&>(Drawing()).ClearTransparentRegion();
    } else {
        regionRects.clear();
        hasRegion = false;
    }
    screenUpdate.AddWhole();
    ShapeChanged();
}

void SurfaceSkinAppearance::CopyPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& image,
                                     const ColorValue& color, const SurfaceRect& source)
{
    // Testing the window's surface is enough while zoomed as well: InitBuffer creates the
    // cover-sized one before it.
    if (!surface->IsCreated())
        return;
    Drawing().CopyPart(destination, map, image, color, source);
    Changed(destination, source);
}

void SurfaceSkinAppearance::BlendPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& imageA,
                                      const DIBitmap& imageB, const ColorValue& color, const SurfaceRect& source,
                                      int level)
{
    if (!surface->IsCreated())
        return;
    Drawing().BlendPart(destination, map, imageA, imageB, color, source, level);
    Changed(destination, source);
}

void SurfaceSkinAppearance::CopyColorKeyed(const SurfacePoint& destination, const DIBitmap& image,
                                           const SurfaceRect& source, const ColorValue& keyColor)
{
    if (!surface->IsCreated())
        return;
    Drawing().CopyColorKeyed(destination, image, source, keyColor);
    Changed(destination, source);
}

void SurfaceSkinAppearance::CopyWhole(const SurfacePoint& destination, const DIBitmap& image,
                                      const SurfaceRect& source)
{
    if (!surface->IsCreated())
        return;
    Drawing().CopyWhole(destination, image, source);
    Changed(destination, source);
}

// Turns a finished drawing into the window rectangle it touched. The size comes from source and
// the place from destination, both ends included: source columns 10..19 drawn at x 5 touch 5..14.
void SurfaceSkinAppearance::Changed(const SurfacePoint& destination, const SurfaceRect& source)
{
    SurfaceRect touched{destination.x, destination.y, destination.x + (source.right - source.left),
                        destination.y + (source.bottom - source.top)};
    // Without a cover-sized surface, cover pixels are window pixels and nothing needs scaling.
    if (!coverSurface) {
        screenUpdate.Add(touched);
        SurfaceChanged(touched);
        return;
    }
    SurfaceRect shown;
    if (!SurfaceScaler::WindowRectOf(touched, zoom, surface->GetWidth(), surface->GetHeight(), shown))
        return;
    // Scaling comes before the hook, so a window that repaints from it finds the new pixels.
    SurfaceScaler::Scale(*coverSurface, *surface, zoom, shown);
    screenUpdate.Add(shown);
    SurfaceChanged(shown);
}

void SurfaceSkinAppearance::CreateSurface(DIBSurface& newSurface, int width, int height)
{
    newSurface.Create(width, height);
}

// Without a window there is nothing to size, and true lets InitBuffer succeed.
bool SurfaceSkinAppearance::ResizeWindow(int, int)
{
    return true;
}

void SurfaceSkinAppearance::SurfaceChanged(const SurfaceRect&) {}

void SurfaceSkinAppearance::ShapeChanged() {}
