#include "cover/SurfaceSkinAppearance.h"

#include "bitmap/DIBSurface24.h"
#include "bitmap/DIBSurface32.h"

SurfaceSkinAppearance::SurfaceSkinAppearance(Kind kind, bool ignoreTransparentRegion, int edgeSmoothing,
                                             int opacity)
    : kind(kind), ignoreTransparentRegion(ignoreTransparentRegion),
      edgeSmoothing(DIBSurface32::ClampEdgeSmoothing(edgeSmoothing)),
      opacity(DIBSurface32::ClampOpacity(opacity)), hasRegion(false)
{
    if (kind == Layered)
        surface.reset(new DIBSurface32);
    else
        surface.reset(new DIBSurface24);
}

SurfaceSkinAppearance::~SurfaceSkinAppearance() = default;

const DIBSurface32* SurfaceSkinAppearance::GetLayeredSurface() const
{
    return kind == Layered ? static_cast<const DIBSurface32*>(surface.get()) : nullptr;
}

bool SurfaceSkinAppearance::InitBuffer(int width, int height)
{
    if (surface->IsCreated())
        surface->Release();
    CreateSurface(*surface, width, height);
    return ResizeWindow(width, height);
}

void SurfaceSkinAppearance::SetTransparentRegion(const DIBitmap& map, const ColorValue& color)
{
    if (kind == Layered) {
        if (ignoreTransparentRegion)
            return;
        static_cast<DIBSurface32*>(surface.get())->SetTransparentRegion(map, color, edgeSmoothing);
    } else {
        DIBSurface24::CollectRegionRects(map, color, regionRects);
        hasRegion = true;
    }
    ShapeChanged();
}

void SurfaceSkinAppearance::ClearTransparentRegion()
{
    if (kind == Layered) {
        static_cast<DIBSurface32*>(surface.get())->ClearTransparentRegion();
    } else {
        regionRects.clear();
        hasRegion = false;
    }
    ShapeChanged();
}

void SurfaceSkinAppearance::CopyPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& image,
                                     const ColorValue& color, const SurfaceRect& source)
{
    if (!surface->IsCreated())
        return;
    surface->CopyPart(destination, map, image, color, source);
    Changed(destination, source);
}

void SurfaceSkinAppearance::BlendPart(const SurfacePoint& destination, const DIBitmap& map, const DIBitmap& imageA,
                                      const DIBitmap& imageB, const ColorValue& color, const SurfaceRect& source,
                                      int level)
{
    if (!surface->IsCreated())
        return;
    surface->BlendPart(destination, map, imageA, imageB, color, source, level);
    Changed(destination, source);
}

void SurfaceSkinAppearance::CopyColorKeyed(const SurfacePoint& destination, const DIBitmap& image,
                                           const SurfaceRect& source, const ColorValue& keyColor)
{
    if (!surface->IsCreated())
        return;
    surface->CopyColorKeyed(destination, image, source, keyColor);
    Changed(destination, source);
}

void SurfaceSkinAppearance::CopyWhole(const SurfacePoint& destination, const DIBitmap& image,
                                      const SurfaceRect& source)
{
    if (!surface->IsCreated())
        return;
    surface->CopyWhole(destination, image, source);
    Changed(destination, source);
}

void SurfaceSkinAppearance::Changed(const SurfacePoint& destination, const SurfaceRect& source)
{
    SurfaceChanged(SurfaceRect{destination.x, destination.y, destination.x + (source.right - source.left),
                               destination.y + (source.bottom - source.top)});
}

void SurfaceSkinAppearance::CreateSurface(DIBSurface& newSurface, int width, int height)
{
    newSurface.Create(width, height);
}

bool SurfaceSkinAppearance::ResizeWindow(int, int)
{
    return true;
}

void SurfaceSkinAppearance::SurfaceChanged(const SurfaceRect&) {}

void SurfaceSkinAppearance::ShapeChanged() {}
