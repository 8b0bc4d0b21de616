// vemora-face: the end-to-end suite's view of a cover face (see CoverFaceMap.h).
//
//   buttons COVERDEF                       "NUMBER MAPID X Y" for every button of the cover
//   point COVERDEF MAPID                   "X Y" inside that map item
//   corner COVERDEF                        "X Y" of a transparent corner pixel
//   size COVERDEF                          "WIDTH HEIGHT" of the face
//   display COVERDEF SHOT X Y [OPACITY]    the display text a screenshot shows
//   compose COVERDEF BASE OUT [PICTURE MAPID]...
//                                          writes OUT: BASE with each item's pixels from its picture
//   compare SHOT X Y EXPECTED BLACK WHITE [COVERDEF MAPID]
//                                          the shot against the expected picture, over the
//                                          opaque pixels of the face (those that its pictures
//                                          over black and over white share), or of one map item,
//                                          or with "!MAPID" of all but that item
//
// Points are in window coordinates; X Y of a shot is the window's left top in it.
// Pictures are binary PPM files. Exit status 0, 1 when the answer is "no" (a
// point that does not exist, pixels that differ), 2 for bad arguments or files.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "CoverFaceMap.h"
#include "PixelImage.h"
#include "core/ButtonNumber.h"
#include "core/Exception.h"

namespace {

int PrintPoint(bool found, const FacePoint& point)
{
    if (found)
        std::printf("%d %d\n", point.x, point.y);
    return found ? 0 : 1;
}

bool Near(const ColorValue& a, const ColorValue& b)
{
    return std::abs(a.red - b.red) <= 2 && std::abs(a.green - b.green) <= 2 && std::abs(a.blue - b.blue) <= 2;
}

// Opaque pixels are those the two backgrounds do not change; everything else is
// cut out or blended, and a screenshot over black shows those only approximately.
int Compare(int argc, char** argv)
{
    PixelImage shot(argv[2]), expected(argv[5]), black(argv[6]), white(argv[7]);
    std::unique_ptr<CoverFaceMap> face;
    if (argc == 10)
        face.reset(new CoverFaceMap(argv[8]));
    const bool allBut = face && argv[9][0] == '!';
    const std::string item = allBut ? argv[9] + 1 : face ? argv[9] : "";
    const int originX = std::atoi(argv[3]), originY = std::atoi(argv[4]);
    long opaque = 0, differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < black.GetHeight(); ++y) {
        for (int x = 0; x < black.GetWidth(); ++x) {
            if (black.GetColorAt(x, y) != white.GetColorAt(x, y) || (face && face->IsItemAt(item, x, y) == allBut))
                continue;
            ++opaque;
            if (!Near(shot.GetColorAt(originX + x, originY + y), expected.GetColorAt(x, y)) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    std::printf("%ld of %ld opaque pixels differ", differing, opaque);
    if (differing)
        std::printf(", the first at %d,%d", firstX, firstY);
    std::printf("\n");
    return differing == 0 && opaque > 0 ? 0 : 1;
}

// The state of a window in one picture: the face of one state with the buttons
// of other states (grayed digits, the checked radix) taken from their pictures.
int Compose(int argc, char** argv)
{
    CoverFaceMap face(argv[2]);
    PixelImage result(argv[3]);
    for (int i = 5; i + 1 < argc; i += 2) {
        PixelImage part(argv[i]);
        for (int y = 0; y < result.GetHeight(); ++y)
            for (int x = 0; x < result.GetWidth(); ++x)
                if (face.IsItemAt(argv[i + 1], x, y))
                    result.SetColorAt(x, y, part.GetColorAt(x, y));
    }
    result.Save(argv[4]);
    return 0;
}

int Run(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "compare" && (argc == 8 || argc == 10))
        return Compare(argc, argv);
    if (command == "compose" && argc >= 5 && argc % 2 == 1)
        return Compose(argc, argv);
    if (argc < 3)
        return 2;
    CoverFaceMap face(argv[2]);
    FacePoint point{0, 0};
    if (command == "buttons" && argc == 3) {
        for (int number = 0; number < ButtonNumber::Count; ++number) {
            std::string id = face.GetButtonMapID(number);
            if (!id.empty() && face.FindItemPoint(id, point))
                std::printf("%d %s %d %d\n", number, id.c_str(), point.x, point.y);
        }
        return 0;
    }
    if (command == "point" && argc == 4)
        return PrintPoint(face.FindItemPoint(argv[3], point), point);
    if (command == "corner" && argc == 3)
        return PrintPoint(face.FindTransparentCorner(point), point);
    if (command == "size" && argc == 3) {
        std::printf("%d %d\n", face.GetWidth(), face.GetHeight());
        return 0;
    }
    if (command == "display" && (argc == 6 || argc == 7)) {
        PixelImage shot(argv[3]);
        int opacity = argc == 7 ? std::atoi(argv[6]) : 255;
        std::printf("%s\n", face.ReadDisplay(shot, FacePoint{std::atoi(argv[4]), std::atoi(argv[5])}, opacity).c_str());
        return 0;
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        int status = Run(argc, argv);
        if (status == 2 && argc > 0)
            std::fprintf(stderr, "usage: see the head of tests/e2e/face/main.cpp\n");
        return status;
    } catch (Exception* failure) {
        std::fprintf(stderr, "vemora-face: the cover cannot be read (%s)\n", typeid(*failure).name());
        failure->Delete();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vemora-face: %s\n", failure.what());
    }
    return 2;
}
