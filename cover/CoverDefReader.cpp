/*
 * Turns an XML document into a CoverDef and throws at the first fault it meets. ReadDocument makes
 * a short-lived Reader that descends from the root to the covers, their windows and the parts of
 * each window, using the tables to translate class names and the helpers to fetch attributes and
 * paths. Each level is validated after it is filled: the window, then its cover, then the
 * definition. Half-built objects are held by unique_ptr, so an exception frees them on its way
 * out.
 */
#include "cover/CoverDefReader.h"

#include <climits>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "core/ButtonNumber.h"
#include "core/CoverDefException.h"
#include "core/Path.h"
#include "core/TextEncoding.h"
#include "core/XMLParseException.h"
#include "cover/CoverDef.h"
#include "cover/CoverImagePath.h"
#include "cover/CoverMainWindowInfo.h"
#include "cover/WindowState.h"
#include "xml/DOMUtils.h"
#include "xml/MRDNode.h"

namespace {

// A row pairs a class name as written in the XML with the model's number; LookUpClass searches by
// name, ButtonClassName by number.
struct ClassNumber {
    const char* name;
    int number;
};

// "coverImage" classes and the image slot each fills.
constexpr int Slot(WindowState::Value state)
{
    return CoverMainWindowInfo::StateSlot(state);
}
const ClassNumber imageClasses[] = {
    {"BackgroundActive", Slot(WindowState::BackgroundActive)},
    {"BackgroundInactive", Slot(WindowState::BackgroundInactive)},
    {"Pressed", Slot(WindowState::Pressed)},
    {"GrayedActive", Slot(WindowState::GrayedActive)},
    {"GrayedInactive", Slot(WindowState::GrayedInactive)},
    {"CheckedActive", Slot(WindowState::CheckedActive)},
    {"CheckedInactive", Slot(WindowState::CheckedInactive)},
    {"CheckedPressed", Slot(WindowState::CheckedPressed)},
    {"HotActive", Slot(WindowState::HotActive)},
    {"HotInactive", Slot(WindowState::HotInactive)},
    {"CheckedHotActive", Slot(WindowState::CheckedHotActive)},
    {"CheckedHotInactive", Slot(WindowState::CheckedHotInactive)},
};
// Stops the build when a window state is added without a row here.
static_assert(sizeof(imageClasses) / sizeof(imageClasses[0]) == WindowState::Count, "one class per window state");

// "button" classes and their button numbers. A cover's names differ from a
// keymap's ("BackSpace" here, "BS" there); only the numbers are shared.
const ClassNumber buttonClasses[] = {
    {"0", ButtonNumber::Digit0},             {"1", ButtonNumber::Digit1},
    {"2", ButtonNumber::Digit2},             {"3", ButtonNumber::Digit3},
    {"4", ButtonNumber::Digit4},             {"5", ButtonNumber::Digit5},
    {"6", ButtonNumber::Digit6},             {"7", ButtonNumber::Digit7},
    {"8", ButtonNumber::Digit8},             {"9", ButtonNumber::Digit9},
    {"A", ButtonNumber::DigitA},             {"B", ButtonNumber::DigitB},
    {"C", ButtonNumber::DigitC},             {"D", ButtonNumber::DigitD},
    {"E", ButtonNumber::DigitE},             {"F", ButtonNumber::DigitF},
    {"Point", ButtonNumber::Point},          {"Clear", ButtonNumber::Clear},
    {"BackSpace", ButtonNumber::BackSpace},  {"Equal", ButtonNumber::Equal},
    {"Plus", ButtonNumber::Plus},            {"Minus", ButtonNumber::Minus},
    {"Times", ButtonNumber::Times},          {"Div", ButtonNumber::Div},
    {"Negate", ButtonNumber::Negate},        {"Hex", ButtonNumber::Hex},
    {"Dec", ButtonNumber::Dec},              {"Oct", ButtonNumber::Oct},
    {"Bin", ButtonNumber::Bin},              {"Minimize", ButtonNumber::Minimize},
    {"Close", ButtonNumber::Close},
};
static_assert(sizeof(buttonClasses) / sizeof(buttonClasses[0]) == ButtonNumber::Count,
              "one class per button number");

// Compared as exact text, not as numbers: "1.50" is refused although "1.5" is known.
const char* const supportedVersions[] = {"1.0", "1.1", "1.2", "1.3", "1.4", "1.5"};

// Names and keywords are ASCII; other bytes (UTF-8) must match exactly, whatever
// the locale says about them.
char FoldASCII(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes must match before the loop, which indexes b by the length of a.
bool EqualsIgnoreCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldASCII(a[i]) != FoldASCII(b[i]))
            return false;
    }
    return true;
}

// Taking the array by reference lets the compiler supply N, so one function serves both tables.
// The first matching row wins, and text without a row is refused with UnknownClass.
template <size_t N>
int LookUpClass(const ClassNumber (&table)[N], const std::string& text)
{
    for (const ClassNumber& entry : table) {
        if (EqualsIgnoreCase(text, entry.name))
            return entry.number;
    }
    throw new CoverDefParseExceptions::UnknownClass(text.c_str());
}

// Hands back only the text, not whether the attribute was found, so callers treat an empty value
// as an absent one.
std::string GetAttribute(MRDNode* element, const char* name)
{
    std::string value;
    DOMUtils::GetAttributeValue(element, name, value);
    return value;
}

// Present and non-empty, or MissingAttribute with the element's position.
std::string GetRequiredAttribute(MRDNode* element, const char* name)
{
    std::string value = GetAttribute(element, name);
    if (value.empty()) {
        std::string tagName;
        element->GetNodeName(tagName);
        throw new XMLParseExceptions::MissingAttribute(element->GetLineNumber(), element->GetColumnNumber(),
                                                       tagName.c_str(), name);
    }
    return value;
}

// An image path in native form, refused when it could lead out of the cover
// folder. Checked before and after the code-page conversion, since a
// conversion may turn look-alike characters into separators or dots.
std::string ReadImagePath(MRDNode* element)
{
    std::string source = GetRequiredAttribute(element, "src");
    CoverImagePath::Check(source);
    std::string path;
    UTF8ToMultiByteString(path, source.c_str());
    CoverImagePath::Check(path);
    // Covers are written with "\" or "/"; both become the native separator.
    for (char& c : path) {
        if (c == '/' || c == '\\')
            c = NativePathSeparator;
    }
    return path;
}

// Callers test the result for null, which is how an optional element gets skipped.
MRDNode* First(MRDNode* parent, const char* name)
{
    return DOMUtils::SelectSingleNode(parent, name, true);
}

// Returned by value, so a range-for written directly over the call keeps the list alive for the
// whole loop.
DOMUtils::NodeList Every(MRDNode* parent, const char* path)
{
    DOMUtils::NodeList list;
    DOMUtils::SelectNodes(parent, path, true, list);
    return list;
}

// State of one reading pass. The document is kept besides the root because translated texts are
// looked up from the top, wherever the element being read stands.
class Reader {
public:
    Reader(MRDDocument* document, const std::string& languageCode)
        : document(document), languageCode(languageCode)
    {
    }

    std::unique_ptr<CoverDef> Read();

private:
    void ReadLocalizedText(MRDNode* element, std::string& text);
    std::unique_ptr<CoverInfo> ReadCover(MRDNode* cover);
    std::unique_ptr<CoverMainWindowInfo> ReadWindow(MRDNode* window);
    void ReadTransparentRegion(CoverMainWindowInfo& info, MRDNode* window);
    void ReadFont(CoverMainWindowInfo& info, MRDNode* window);

    MRDDocument* document;
    // A reference, not a copy: the caller's string must outlive the Reader, as it does in
    // ReadDocument, where the Reader is a temporary.
    const std::string& languageCode;
};

// The root name and the version are settled before anything else is read, so a foreign or
// unsupported document is refused for that reason and not for some detail further down.
std::unique_ptr<CoverDef> Reader::Read()
{
    MRDElement* root = document->GetDocumentElement();
    if (!root)
        throw new CoverDefParseExceptions::InvalidDocumentElement();
    std::string rootName;
    root->GetNodeName(rootName);
    if (!EqualsIgnoreCase(rootName, "coverDef"))
        throw new CoverDefParseExceptions::InvalidDocumentElement(root->GetLineNumber(), root->GetColumnNumber());

    std::string version = GetRequiredAttribute(root, "version");
    bool supported = false;
    for (const char* known : supportedVersions)
        supported = supported || version == known;
    if (!supported)
        throw new CoverDefParseExceptions::UnsupportedCoverDefVersion(version.c_str());

    std::unique_ptr<CoverDef> coverDef(new CoverDef);
    // Shared by the three texts below; AssembleText clears it first, so nothing carries over from
    // one to the next.
    std::string text;
    if (MRDNode* about = First(root, "about")) {
        ReadLocalizedText(about, text);
        coverDef->SetAbout(text);
    }
    if (MRDNode* title = First(root, "title")) {
        ReadLocalizedText(title, text);
        coverDef->SetTitle(text);
    }
    if (MRDNode* description = First(root, "description")) {
        ReadLocalizedText(description, text);
        coverDef->SetDescription(text);
    }
    for (MRDNode* cover : Every(root, "cover"))
        coverDef->AddCoverInfo(ReadCover(cover));
    coverDef->Validate();
    return coverDef;
}

// Uses the first altText whose textId equals the element's id, within a language element whose
// lang equals the code; otherwise the element's own text. With the code "de" and the id "t1", an
// altText for "t1" under lang "DE" is taken, even when it is empty. A language element without a
// match does not end the search, so several may share one code.
void Reader::ReadLocalizedText(MRDNode* element, std::string& text)
{
    std::string id = GetAttribute(element, "id");
    if (!id.empty() && !languageCode.empty()) {
        for (MRDNode* language : Every(document, "/coverDef/language")) {
            if (!EqualsIgnoreCase(GetAttribute(language, "lang"), languageCode))
                continue;
            for (MRDNode* altText : Every(language, "altText")) {
                if (EqualsIgnoreCase(GetAttribute(altText, "textId"), id)) {
                    CoverDefReader::AssembleText(altText, text);
                    return;
                }
            }
        }
    }
    CoverDefReader::AssembleText(element, text);
}

std::unique_ptr<CoverInfo> Reader::ReadCover(MRDNode* cover)
{
    std::unique_ptr<CoverInfo> info(new CoverInfo);
    for (MRDNode* window : Every(cover, "window")) {
        std::string windowClass = GetRequiredAttribute(window, "class");
        if (!EqualsIgnoreCase(windowClass, "Main"))
            throw new CoverDefParseExceptions::UnknownClass(windowClass.c_str());
        // Replaces a window set by an earlier pass, so the last "Main" window of a cover counts,
        // though each one has to be read without a fault.
        info->SetMainWindowInfo(ReadWindow(window));
    }
    // Reached without a window when the cover has no window element, which is refused here.
    info->Validate();
    return info;
}

std::unique_ptr<CoverMainWindowInfo> Reader::ReadWindow(MRDNode* window)
{
    std::unique_ptr<CoverMainWindowInfo> info(new CoverMainWindowInfo);

    if (MRDNode* basePoint = First(window, "basePoint")) {
        // A missing x or y arrives as empty text and becomes 0.
        info->SetBasePoint(CoverDefReader::ParseInteger(GetAttribute(basePoint, "x")),
                           CoverDefReader::ParseInteger(GetAttribute(basePoint, "y")));
    }
    if (MRDNode* hotting = First(window, "hotting")) {
        std::string steps = GetAttribute(hotting, "steps");
        // A hotting element without steps means 1, whereas a value without digits is parsed and
        // gives 0.
        info->SetHottingSteps(steps.empty() ? 1 : CoverDefReader::ParseInteger(steps));
    }
    // Tooltips, buttons and the display refer to these identifiers by name. The names are only
    // stored while reading and are resolved at the end.
    for (MRDNode* mapItem : Every(window, "map/mapItem")) {
        std::string id = GetRequiredAttribute(mapItem, "id");
        std::string color = GetRequiredAttribute(mapItem, "color");
        info->AddMapItem(CoverDefReader::ParseColor(color), id);
    }
    for (MRDNode* toolTip : Every(window, "tooltip")) {
        std::string mapID = GetRequiredAttribute(toolTip, "mapId");
        std::string text;
        ReadLocalizedText(toolTip, text);
        info->AddToolTipInfo(std::make_unique<CoverToolTipInfo>(mapID, text));
    }
    ReadTransparentRegion(*info, window);
    if (MRDNode* map = First(window, "map"))
        info->SetImagePath(CoverMainWindowInfo::MapSlot, ReadImagePath(map));
    for (MRDNode* coverImage : Every(window, "coverImage")) {
        std::string path = ReadImagePath(coverImage);
        // The path has been read by now, so a missing src is reported ahead of a missing or
        // unknown class.
        int slot = LookUpClass(imageClasses, GetRequiredAttribute(coverImage, "class"));
        info->SetImagePath(slot, path);
    }
    ReadFont(*info, window);
    for (MRDNode* button : Every(window, "button")) {
        // Both attributes are fetched before the class is looked up, so a missing mapId is
        // reported ahead of an unknown class.
        std::string buttonClass = GetRequiredAttribute(button, "class");
        std::string mapID = GetRequiredAttribute(button, "mapId");
        int number = LookUpClass(buttonClasses, buttonClass);
        info->SetButtonInfo(number, std::make_unique<CoverButtonInfo>(mapID));
    }
    if (MRDNode* display = First(window, "display")) {
        std::string mapID = GetRequiredAttribute(display, "mapId");
        info->SetDisplayInfo(std::make_unique<CoverDisplayInfo>(mapID));
    }

    info->Validate();
    // Has to come last: an identifier can be resolved only when the map items and everything that
    // refers to them have been added.
    info->ResolveIDs();
    return info;
}

// The region is used against alpha unless the attribute says "false"; leaving it out counts as
// true. For edgeSmoothing, -1 stands for automatic and 0 for none: absent or "auto" gives -1, "no"
// gives 0, "2" gives 2 and "0" gives -1. A word such as "soft" parses as 0 and so ends as -1 too.
void Reader::ReadTransparentRegion(CoverMainWindowInfo& info, MRDNode* window)
{
    MRDNode* region = First(window, "transparentRegion");
    if (!region)
        return;
    std::string mapID = GetRequiredAttribute(region, "mapId");
    bool usedAgainstAlpha = !EqualsIgnoreCase(GetAttribute(region, "usedAgainstAlpha"), "false");
    std::string smoothing = GetAttribute(region, "edgeSmoothing");
    int edgeSmoothing = -1;
    if (EqualsIgnoreCase(smoothing, "no"))
        edgeSmoothing = 0;
    else if (!smoothing.empty() && !EqualsIgnoreCase(smoothing, "auto"))
        edgeSmoothing = CoverDefReader::ParseInteger(smoothing);
    // Written as a number, 0 means "decide for me", unlike the word "no".
    if (edgeSmoothing == 0 && !EqualsIgnoreCase(smoothing, "no"))
        edgeSmoothing = -1;
    info.SetTransparentRegionInfo(mapID, usedAgainstAlpha, edgeSmoothing);
}

void Reader::ReadFont(CoverMainWindowInfo& info, MRDNode* window)
{
    MRDNode* font = First(window, "font");
    if (!font)
        return;
    info.SetImagePath(CoverMainWindowInfo::FontSlot, ReadImagePath(font));
    // All the attributes are required before any is interpreted, so a missing one is reported
    // ahead of an unknown type or a bad color.
    std::string type = GetRequiredAttribute(font, "type");
    std::string width = GetRequiredAttribute(font, "width");
    std::string height = GetRequiredAttribute(font, "height");
    std::string charSpace = GetRequiredAttribute(font, "charSpace");
    std::string transparentColor = GetRequiredAttribute(font, "transparentColor");
    if (!EqualsIgnoreCase(type, "number"))
        throw new CoverDefParseExceptions::UnknownType(type.c_str());
    ColorValue key = CoverDefReader::ParseColor(transparentColor);
    info.SetFontInfo(std::make_unique<CoverFontInfo>(CoverFontInfo::TypeNumber, CoverDefReader::ParseInteger(width),
                                                     CoverDefReader::ParseInteger(height),
                                                     CoverDefReader::ParseInteger(charSpace), key));
}

// The -1 for any other character lets ParseColor tell a bad digit from a real 0.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

namespace CoverDefReader {

std::unique_ptr<CoverDef> ReadDocument(MRDDocument* document, const std::string& languageCode)
{
    return Reader(document, languageCode).Read();
}

// The pointer leads to a string literal in the table, so it stays valid for the whole run and must
// not be freed.
const char* ButtonClassName(int number)
{
    for (const ClassNumber& entry : buttonClasses) {
        if (entry.number == number)
            return entry.name;
    }
    return nullptr;
}

// Seven characters are the "#" and the six digits, which pair up into red, green and blue:
// "#FF8000" gives 255, 8 * 16 + 0 = 128 and 0. Alpha is fixed at 255.
ColorValue ParseColor(const std::string& text)
{
    if (text.size() < 7 || text[0] != '#')
        throw new CoverDefParseExceptions::ColorStringNotUnderstood(text.c_str());
    int digits[6];
    for (int i = 0; i < 6; ++i) {
        digits[i] = HexDigit(text[i + 1]);
        if (digits[i] < 0)
            throw new CoverDefParseExceptions::ColorStringNotUnderstood(text.c_str());
    }
    return ColorValue(static_cast<unsigned char>(digits[0] * 16 + digits[1]),
                      static_cast<unsigned char>(digits[2] * 16 + digits[3]),
                      static_cast<unsigned char>(digits[4] * 16 + digits[5]), 255);
}

// Reads " -12px" as -12 and "abc" as 0; it never throws, so callers cannot tell a written 0 from
// text without digits.
int ParseInteger(const std::string& text)
{
    size_t i = 0;
    // strchr also finds the terminating zero of its list, so a zero byte in the text has to be
    // ruled out separately.
    while (i < text.size() && std::strchr(" \t\n\r\v\f", text[i]) && text[i] != '\0')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    // Digits are still consumed after the value has passed INT_MAX, but no longer added, which
    // keeps it well inside long long. "99999999999" stops growing at 9999999999 and is clamped to
    // INT_MAX below.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Beyond the int range the value saturates instead of wrapping.
        if (value <= INT_MAX)
            value = value * 10 + (text[i] - '0');
    }
    // The sign is applied before clamping, so "-2147483648" comes out exactly as INT_MIN instead
    // of being cut to INT_MAX first.
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Replaces whatever text held. The children "a", "br", "b" give "a", a line feed and "b"; an
// element other than "br" and "pre" is never entered, so its whole content is dropped.
void AssembleText(MRDNode* element, std::string& text)
{
    text.clear();
    // Nested "pre" elements are walked with a stack of their own, so a deep
    // document cannot exhaust the call stack; inside any "pre" text stays raw.
    std::vector<std::pair<MRDNode*, bool>> pending;
    MRDNode* child = element->GetFirstChild();
    bool raw = false;
    std::string piece;
    std::string name;
    for (;;) {
        // The end of a list of siblings: either a "pre" is finished and the walk resumes after it,
        // or everything is done. The resumed node may itself be null, when the "pre" was the last
        // child, so the loop tests again.
        if (!child) {
            if (pending.empty())
                break;
            child = pending.back().first;
            raw = pending.back().second;
            pending.pop_back();
            continue;
        }
        MRDNode* next = child->GetNextSibling();
        int type = child->GetNodeType();
        if (type == MRDTextNode) {
            DOMUtils::GetTextContent(child, raw, piece);
            text += piece;
        } else if (type == MRDElementNode) {
            child->GetNodeName(name);
            if (EqualsIgnoreCase(name, "br")) {
                text += '\n';
            } else if (EqualsIgnoreCase(name, "pre")) {
                // Saves where to resume and the raw state outside. After a "pre" nested in another
                // the restored state is still true, and only leaving the outermost one brings
                // collapsing back. An empty "pre" has no first child and is popped at once.
                pending.emplace_back(next, raw);
                next = child->GetFirstChild();
                raw = true;
            }
        }
        child = next;
    }
}

}  // namespace CoverDefReader
