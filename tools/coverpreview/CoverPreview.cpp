// coverpreview: draws the main window of a cover into PNG pictures, the way a
// layered window shows it, so cover authors can check their work without
// Windows. A broken cover is explained (exception class, text, line, column)
// and the program exits with status 1; bad arguments give status 2. With
// --check it draws nothing and lists what makes the cover work badly instead;
// with --pack it checks the same way and writes the cover as a package.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "PngFile.h"
#include "PreviewComposer.h"
#include "core/AtomicFileWriter.h"
#include "bitmap/DIBSurface.h"
#include "core/CoverZoom.h"
#include "core/FileException.h"
#include "core/Path.h"
#include "core/XMLParseException.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverDef.h"
#include "cover/CoverDefParser.h"
#include "cover/CoverDefReader.h"
#include "cover/CoverPackageWriter.h"
#include "cover/CoverSkinBuilder.h"
#include "cover/SkinDisplayText.h"
#include "cover/SurfaceSkinAppearance.h"
#include "cover/WindowState.h"
#include "cover/CoverCheck.h"
#include "cover/ProgramMessage.h"

namespace {

// The defaults are those promised by the usage text. With --pack, outputFolder holds the cover
// folder that is read, and packageFile is the file written.
struct Options {
    bool check = false;
    bool pack = false;
    std::string packageFile;
    std::string coverDefPath;
    std::string outputFolder;
    int coverNo = 0;
    int edgeSmoothing = 0;
    int opacity = 255;
    int zoom = 100;
    std::string languageCode;
    // The flag selects the checkerboard; the colour counts only when --background clears the flag.
    PreviewComposer::Background background{true, ColorValue()};
};

void PrintUsage()
{
    std::fprintf(stderr,
                 "usage: coverpreview [options] CoverDef.xml output-folder\n"
                 "       coverpreview --check [--language CODE] CoverDef.xml\n"
                 "       coverpreview --pack COVER-FOLDER OUT.vmcover\n"
                 "  --cover N            cover number within the definition (default 0)\n"
                 "  --edge-smoothing N   smoothing passes when the cover leaves it to the user (default 0)\n"
                 "  --opacity N          whole-window opacity 1..255 (default 255)\n"
                 "  --zoom N             the window's size in percent: 100, 125, 150, 175, 200, 250\n"
                 "                       or 300 (default 100), drawn as the program draws it\n"
                 "  --background #RRGGBB show the face over this color instead of a checkerboard\n"
                 "  --language CODE      language code for localized texts, such as enAM\n"
                 "Writes face-active.png, face-inactive.png and buttons-pressed.png,\n"
                 "buttons-hot.png, buttons-checked.png, buttons-grayed.png.\n"
                 "--check lists the cover's faults, one a line; exit status 2 when the\n"
                 "program refuses the cover, 1 with warnings only, 0 for a clean cover.\n"
                 "--pack checks the cover the same way and writes it as a cover package;\n"
                 "a cover the program refuses is not packed (exit status 2).\n");
}

// Options and paths may come in any order. A false result makes main print the usage and exit with
// status 2; where a particular argument is at fault, its own message comes first.
bool ParseOptions(int argc, char** argv, Options& options)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that needs a value but stands last matches none of its branches and ends up in
        // the "unknown or incomplete" message.
        bool hasValue = i + 1 < argc;
        if (arg == "--check") {
            options.check = true;
        } else if (arg == "--pack") {
            options.pack = true;
        } else if (arg == "--cover" && hasValue) {
            options.coverNo = std::atoi(argv[++i]);
        } else if (arg == "--edge-smoothing" && hasValue) {
            options.edgeSmoothing = std::atoi(argv[++i]);
        } else if (arg == "--opacity" && hasValue) {
            options.opacity = std::atoi(argv[++i]);
        } else if (arg == "--zoom" && hasValue) {
            std::string zoom = argv[++i];
            options.zoom = CoverZoom::Parse(zoom);
            // Auto serves as the failure result here, because a picture has to be drawn at one
            // definite size.
            if (options.zoom == CoverZoom::Auto) {
                std::fprintf(stderr, "coverpreview: the zoom \"%s\" is none of 100, 125, 150, 175, 200, 250, 300\n",
                             zoom.c_str());
                return false;
            }
        } else if (arg == "--language" && hasValue) {
            options.languageCode = argv[++i];
        } else if (arg == "--background" && hasValue) {
            std::string color = argv[++i];
            try {
                options.background = PreviewComposer::Background{false, CoverDefReader::ParseColor(color)};
            } catch (Exception* e) {
                // Exceptions are thrown as pointers in this program, so each handler passes the
                // pointer to a holder for the rest of its block.
                ExceptionHolder<> ended(e);
                std::fprintf(stderr, "coverpreview: the background \"%s\" is not a #RRGGBB color\n", color.c_str());
                return false;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "coverpreview: unknown or incomplete option \"%s\"\n", arg.c_str());
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (options.check && options.pack)
        return false;
    // A check takes just the definition file; drawing and packing each take two paths.
    if (positional.size() != (options.check ? 1u : 2u))
        return false;
    // Packing names the folder rather than the definition, so "--pack blue blue.vmcover" reads
    // CoverDef.xml inside blue.
    if (options.pack) {
        options.coverDefPath = CombinePath(positional[0], "CoverDef.xml");
        options.outputFolder = positional[0];
        options.packageFile = positional[1];
        return true;
    }
    options.coverDefPath = positional[0];
    if (!options.check)
        options.outputFolder = positional[1];
    return true;
}

// typeid on the reference gives the class of the actual object, not the static type Exception. If
// demangling fails, the raw name is used instead.
std::string ClassName(const Exception& e)
{
    const char* mangled = typeid(e).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is released with free, after name has
    // taken its copy. Freeing null after a failure does nothing.
    std::free(demangled);
    return name;
}

// Splits at line breaks so that each line gets the indent. For "a\nb" start goes 0, 2, 4 and the
// loop ends. Since start may equal the size, empty text prints one blank line, and so does a final
// line break.
void PrintIndented(const std::string& text)
{
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::fprintf(stderr, "  %s\n", text.substr(start, end - start).c_str());
        start = end + 1;
    }
}

// Prints the program's own message first, then the chain of exceptions from the outermost to its
// innermost cause, one line each. It only reads the exceptions; the caller keeps ownership.
void Report(const std::string& coverDefPath, Exception* e)
{
    std::fprintf(stderr, "coverpreview: %s cannot be shown\n", coverDefPath.c_str());
    std::string message = ProgramMessage(e);
    PrintIndented(message);
    // The root class's stock text says nothing that the class name does not, and
    // a text the message already holds needs no repeating.
    static const Exception plain;
    for (Exception* level = e; level; level = level->GetInnerException()) {
        std::fprintf(stderr, "  %s %s", level == e ? "exception" : "caused by", ClassName(*level).c_str());
        std::string text = level->GetErrorMessage();
        // The text is left out when it is empty, when it is the stock text, or when the message
        // printed above already contains it. The class name is printed in each case.
        if (!text.empty() && text != plain.GetErrorMessage() && message.find(text) == std::string::npos)
            std::fprintf(stderr, ": %s", text.c_str());
        // The two casts are independent, so an exception gets whichever details its class offers.
        // An empty file name or a negative line number means there is nothing to show.
        if (auto* x = dynamic_cast<FileException*>(level)) {
            if (*x->GetFileName())
                std::fprintf(stderr, " (file \"%s\")", x->GetFileName());
        }
        if (auto* x = dynamic_cast<XMLParseException*>(level)) {
            if (x->GetLineNumber() >= 0)
                std::fprintf(stderr, " [line %d, column %d]", x->GetLineNumber(), x->GetColumnNumber());
        }
        std::fprintf(stderr, "\n");
    }
}

// No button state: the face alone.
const int kFaceOnly = -1;

// buttonState is an int rather than a WindowState value so that it can also hold kFaceOnly, which
// must differ from every real button state.
struct Picture {
    const char* file;
    WindowState::Value faceState;
    int buttonState;
};

// Each entry becomes one file, written in this order. The button pictures all use the active face,
// so they differ from face-active.png only through the buttons.
const Picture pictures[] = {
    {"face-active.png", WindowState::BackgroundActive, kFaceOnly},
    {"face-inactive.png", WindowState::BackgroundInactive, kFaceOnly},
    {"buttons-pressed.png", WindowState::BackgroundActive, WindowState::Pressed},
    {"buttons-hot.png", WindowState::BackgroundActive, WindowState::HotActive},
    {"buttons-checked.png", WindowState::BackgroundActive, WindowState::CheckedActive},
    {"buttons-grayed.png", WindowState::BackgroundActive, WindowState::GrayedActive},
};

// Loads the cover, builds its skin once and paints that skin anew for each picture. Failures in
// parsing or building leave as exceptions for main to report; only a PNG that can't be written is
// reported here, with status 1.
int Run(const Options& options)
{
    CoverDefParser parser(options.languageCode);
    parser.Parse(options.coverDefPath.c_str());
    // The definition is taken over from the parser and must live to the end of the function,
    // because window refers into it.
    std::unique_ptr<CoverDef> def(parser.DetachCoverDef());
    // A number out of range falls back to the first cover: --cover 5 with two covers draws cover
    // 0.
    int coverNo = options.coverNo >= 0 && options.coverNo < def->GetCoverCount() ? options.coverNo : 0;
    const CoverMainWindowInfo& window = *def->GetCoverInfo(coverNo)->GetMainWindowInfo();

    std::unique_ptr<ColorCodedSkin> skin(
        CoverSkinBuilder::Build(CoverCheck::CoverFolder(options.coverDefPath), window));
    // A cover that sets its own smoothing wins, even with 0; the option counts only when the
    // cover's value is negative. With --edge-smoothing 2, a cover value of 0 gives 0 and -1 gives
    // 2.
    int smoothing = window.GetEdgeSmoothing() >= 0 ? window.GetEdgeSmoothing() : options.edgeSmoothing;
    SurfaceSkinAppearance appearance(SurfaceSkinAppearance::Layered, !window.IsUsedAgainstAlpha(), smoothing,
                                     options.opacity, options.zoom);
    // The appearance has to be attached before anything is painted, since the pictures are taken
    // from its surface and not from the skin.
    skin->SetAppearance(&appearance);
    // A negative index means the cover names no transparent region.
    if (window.GetTransparentRegionIndex() >= 0)
        skin->SetTransparentRegion(window.GetMapItem(window.GetTransparentRegionIndex())->color);
    else
        skin->ClearTransparentRegion();

    CreateFolderWithParents(options.outputFolder);
    int displayIndex = window.GetDisplayInfo()->GetMapIndex();
    std::printf("%s: %d x %d, %d map items, display holds %d digits\n", options.coverDefPath.c_str(),
                skin->GetWidth(), skin->GetHeight(), window.GetMapItemCount(),
                SkinDisplayText::CountDigits(*skin, displayIndex, *window.GetFontInfo()));
    // This is a reference, so it shows whatever was painted last. The pictures take their size
    // from it because at a zoom other than 100 it differs from the size of the skin.
    const DIBSurface& shown = appearance.GetSurface();
    if (options.zoom != 100)
        std::printf("shown at %d%%: %d x %d\n", options.zoom, shown.GetWidth(), shown.GetHeight());
    for (const Picture& picture : pictures) {
        // Repainting the whole face first removes the buttons and text of the previous picture.
        // Buttons and then the display text go on top, so this order matters.
        skin->PaintWhole(picture.faceState);
        if (picture.buttonState != kFaceOnly) {
            for (int number = 0; number < CoverMainWindowInfo::ButtonCount; ++number) {
                // A cover need not define every button; a missing one comes back as null and is
                // skipped.
                if (const CoverButtonInfo* button = window.GetButtonInfo(number))
                    skin->DrawPart(button->GetMapIndex(), picture.buttonState);
            }
        }
        // The sample text is drawn in every picture, with the face's active or inactive state
        // passed along.
        SkinDisplayText::Draw(*skin, displayIndex, *window.GetFontInfo(), "0.",
                              picture.faceState == WindowState::BackgroundActive);
        std::vector<unsigned char> rgb =
            PreviewComposer::Compose(shown, appearance.GetOpacity(), options.background);
        std::string path = CombinePath(options.outputFolder, picture.file);
        std::string reason;
        // The first failure ends the run, and pictures already written stay in the folder.
        if (!PngFile::WriteRGB(path, shown.GetWidth(), shown.GetHeight(), rgb, reason)) {
            std::fprintf(stderr, "coverpreview: cannot write %s: %s\n", path.c_str(), reason.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return 0;
}

// Findings go to standard output, one a line, so that scripts can read them. The exit status comes
// from CoverCheck, which RunPack also asks, so both modes judge a cover alike.
int RunCheck(const Options& options)
{
    CoverFindings findings = CoverCheck::Run(options.coverDefPath, options.languageCode);
    for (const CoverFinding& finding : findings)
        std::printf("%s\n", finding.Format().c_str());
    if (findings.empty())
        std::printf("%s: no findings\n", options.coverDefPath.c_str());
    return CoverCheck::ExitStatus(findings);
}

// What the program would refuse is not packed: the same check as --check, then
// the package writer, whose own rules (file types, names, sizes) are the reader's.
int RunPack(const Options& options)
{
    CoverFindings findings = CoverCheck::Run(options.coverDefPath, options.languageCode);
    for (const CoverFinding& finding : findings)
        std::printf("%s\n", finding.Format().c_str());
    // Only status 2 stops the packing. A cover with mere warnings is still packed, and the run
    // then ends with 0 although the warnings were printed.
    if (CoverCheck::ExitStatus(findings) == 2) {
        std::fprintf(stderr, "coverpreview: %s is not packed: the program refuses the cover\n",
                     options.outputFolder.c_str());
        return 2;
    }
    try {
        std::vector<unsigned char> archive;
        // The whole archive is built in memory before the output file is touched, so a cover the
        // writer refuses leaves an existing package as it was. The trailing separator is removed
        // so that "blue/" and "blue" name the same folder.
        CoverPackageWriter::Pack(RemoveTrailingSeparator(options.outputFolder), archive);
        AtomicFileWriter::WriteWholeFile(options.packageFile.c_str(), archive.data(),
                                         static_cast<unsigned int>(archive.size()));
        std::printf("wrote %s (%u bytes)\n", options.packageFile.c_str(), static_cast<unsigned>(archive.size()));
    } catch (Exception* e) {
        ExceptionHolder<> refused(e);
        std::fprintf(stderr, "coverpreview: %s is not packed\n", options.outputFolder.c_str());
        PrintIndented(ProgramMessage(refused.get()));
        // A refusal by the package writer or a failed write gives the same status as a cover
        // refused by the check.
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        PrintUsage();
        return 2;
    }
    // Both of these modes return before any skin is built, so the drawing options have no effect
    // on them.
    if (options.check)
        return RunCheck(options);
    if (options.pack)
        return RunPack(options);
    try {
        return Run(options);
    } catch (Exception* e) {
        ExceptionHolder<> failure(e);
        // The holder keeps the exception alive while Report walks its chain of causes.
        Report(options.coverDefPath, failure.get());
        return 1;
    }
}
