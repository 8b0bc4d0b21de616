// Windows only: each resource script as windres stores it, read back through
// the system from a resource-only library of its own, against the tables the
// native build compiles in.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

#include "TextsTestSupport.h"
#include "core/ResourceID.h"
#include "core/TextEncoding.h"

namespace {

using TextsTest::IDsOf;

// The first call asks for the length, which includes the terminator because -1 is passed: "OK"
// gives 3 and a string of 2. The second call writes that terminator onto the string's own. Invalid
// UTF-8 makes the length 0, and the result is then empty.
std::wstring Widen(const char* utf8)
{
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, &wide[0], length);
    return wide;
}

// Works like Widen in the other direction. A character the code page lacks is replaced by the
// system's default character and causes no error, so callers have to look for "?" themselves. The
// two last arguments must be null for CP_UTF8. The text ends at its first null character.
std::string Narrow(const std::wstring& wide, UINT codePage)
{
    int length = WideCharToMultiByte(codePage, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(length > 0 ? length - 1 : 0, '\0');
    WideCharToMultiByte(codePage, 0, wide.c_str(), -1, &narrow[0], length, nullptr, nullptr);
    return narrow;
}

// Ties one resource library to the tables it has to agree with. The tables are held by reference
// and must outlive the list of scripts.
struct ScriptModule {
    const char* name;
    const wchar_t* fileName;
    const TextTable& texts;
    const ResourceLayout& layout;
    // Null until the suite is set up, and again after it is torn down.
    HMODULE module;
    // Kept beside the handle because the version functions take a file name and not a module.
    std::wstring path;
};

class ResourceScriptTest : public testing::Test {
protected:
    // Runs once for each suite. The code page fixtures derived from this class are suites of their
    // own, so the libraries are loaded and freed again for each of them, through the same static
    // list.
    static void SetUpTestSuite()
    {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring folder(path);
        // Keeps the folder with its backslash: for C:\t\x.exe the last backslash is at 4 and five
        // characters stay. If there were none, npos + 1 would be 0 and the folder empty.
        folder.resize(folder.find_last_of(L'\\') + 1);
        // By full path: a bare name could load a file of the current folder.
        for (ScriptModule& script : Scripts()) {
            script.path = folder + script.fileName;
            // A failed load leaves null here, and SetUp turns that into a failure with the
            // script's name for the test about to run.
            script.module = LoadLibraryW(script.path.c_str());
        }
    }
    static void TearDownTestSuite()
    {
        for (ScriptModule& script : Scripts()) {
            if (script.module)
                FreeLibrary(script.module);
            // The list outlives the suite, so the freed handle is cleared; the next suite must not
            // see it as loaded.
            script.module = nullptr;
        }
    }
    // A fatal failure in SetUp keeps the test body from running, so the tests can use both modules
    // without checking them again. A derived fixture that overrides SetUp has to call this one.
    void SetUp() override
    {
        for (const ScriptModule& script : Scripts())
            ASSERT_NE(nullptr, script.module) << "cannot load the resources of " << script.name;
    }

    static std::vector<ScriptModule>& Scripts()
    {
        // Built on the first call and returned by reference, so that the handles and paths written
        // during setup are seen by later callers. The order matters: Japanese() and English() are
        // indexes 0 and 1.
        static std::vector<ScriptModule> scripts = {
            {"Japanese", L"texts_resources_ja.dll", JapaneseTexts(), JapaneseLayout(), nullptr, L""},
            {"English", L"texts_resources_en.dll", EnglishTexts(), EnglishLayout(), nullptr, L""},
        };
        return scripts;
    }
    static const ScriptModule& Japanese() { return Scripts()[0]; }
    static const ScriptModule& English() { return Scripts()[1]; }
};

// LoadStringW returns the length without the terminator and 0 for a missing string, so missing and
// empty both come back as "". Texts of 4096 characters or more would be cut.
std::wstring LoadWide(HMODULE module, int id)
{
    wchar_t buffer[4096];
    int length = LoadStringW(module, id, buffer, 4096);
    return std::wstring(buffer, length > 0 ? length : 0);
}

// The system converts the stored UTF-16 to the ANSI code page of the process here, so the result
// depends on where the test runs. The buffer size counts bytes, not characters.
std::string LoadNarrow(HMODULE module, int id)
{
    char buffer[4096];
    int length = LoadStringA(module, id, buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? length : 0);
}

// String blocks are named by number, so the name pointer is not a string: its value is the number.
// Reading it as text would crash. TRUE asks the system for the next name.
BOOL CALLBACK AddBlock(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR blocks)
{
    reinterpret_cast<std::vector<int>*>(blocks)->push_back(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

// Every non-empty string ID the module carries in the language, walking its
// blocks of sixteen counted strings.
std::vector<int> StoredStringIDs(HMODULE module, WORD language)
{
    std::vector<int> blocks;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(6), AddBlock, reinterpret_cast<LONG_PTR>(&blocks));
    std::vector<int> ids;
    for (int block : blocks) {
        // The enumeration lists block names without regard to language, so the wanted language is
        // asked for here.
        HRSRC found = FindResourceExW(module, MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(block), language);
        if (!found) {
            // A block that lacks the language is recorded as its negative number, such as -7. No
            // real id looks like that, so the comparison fails and names the block.
            ids.push_back(-block);
            continue;
        }
        const WORD* at = static_cast<const WORD*>(LockResource(LoadResource(module, found)));
        for (int i = 0; i < 16; ++i) {
            // Block 1 holds the ids 0 to 15, and so on: 11601 is slot 1 of block 726, since 725 *
            // 16 + 1 = 11601. A slot of length 0 means that the block has no text for that id.
            if (*at)
                ids.push_back((block - 1) * 16 + i);
            // A stored string is a length word followed by that many characters, with no
            // terminator. Adding 1 passes the length word itself, so an empty slot moves on by one
            // word.
            at += *at + 1;
        }
    }
    return ids;
}

TEST_F(ResourceScriptTest, EveryStringReadsBackAsTheTableHoldsIt)
{
    for (const ScriptModule& script : Scripts()) {
        SCOPED_TRACE(script.name);
        // Comparing the whole lists also finds strings in the library that the table does not
        // have; the loop below could not see them. The vectors are compared in order.
        EXPECT_EQ(IDsOf(script.texts), StoredStringIDs(script.module, static_cast<WORD>(script.layout.languageId)));
        for (std::size_t i = 0; i < script.texts.count; ++i) {
            const TextTableEntry& entry = script.texts.entries[i];
            SCOPED_TRACE(entry.id);
            std::wstring expected = Widen(entry.text);
            EXPECT_EQ(expected, LoadWide(script.module, entry.id));
            // The program reads its texts through the narrow calls.
            EXPECT_EQ(Narrow(expected, CP_ACP), LoadNarrow(script.module, entry.id));
        }
    }
    // These two literals do not come from the tables. The first shows that a character outside
    // ASCII survived the resource compiler, the second that this id gives no text in the English
    // library.
    EXPECT_EQ(L"\u00d7 Button", LoadWide(Scripts()[1].module, IDS_FUNCTION_TIMES));
    EXPECT_EQ(L"", LoadWide(Scripts()[1].module, IDS_LANGPACK_SETTING_FAILED));
}

// A menu as lines of depth, kind, command and text, as ResourceLayout has it.
std::string MenuLine(int depth, const char* kind, UINT id, const std::string& text)
{
    return std::to_string(depth) + " " + kind + " " + std::to_string(id) + " " + text;
}

// Appends to one list, depth first, which is the flat order the layout uses. The position in the
// list and the depth replace the tree.
void ReadMenu(HMENU menu, int depth, std::vector<std::string>& lines)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        item.dwTypeData = text;
        // The call overwrites cch with the length of the text, so the structure is set up again
        // for each item. A text longer than 255 characters would be cut.
        item.cch = 256;
        // TRUE makes i a position. With FALSE it would be taken for a command id, and separators
        // and popups could not be reached in order.
        GetMenuItemInfoW(menu, i, TRUE, &item);
        std::string utf8 = Narrow(text, CP_UTF8);
        if (item.hSubMenu) {
            lines.push_back(MenuLine(depth, "popup", 0, utf8));
            ReadMenu(item.hSubMenu, depth + 1, lines);
        } else if (item.fType & MFT_SEPARATOR) {
            lines.push_back(MenuLine(depth, "separator", 0, ""));
        } else {
            lines.push_back(MenuLine(depth, "command", item.wID, utf8));
        }
    }
}

TEST_F(ResourceScriptTest, MenuReadsBackAsTheLayoutHasIt)
{
    for (const ScriptModule& script : Scripts()) {
        SCOPED_TRACE(script.name);
        const ResourceLayout& layout = script.layout;
        // LoadMenuW below chooses a language by itself, so it would also succeed with a menu
        // stored under another one. This check pins the language.
        EXPECT_NE(nullptr, FindResourceExW(script.module, MAKEINTRESOURCEW(4), MAKEINTRESOURCEW(layout.menuId),
                                           static_cast<WORD>(layout.languageId)));
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < layout.menuCount; ++i) {
            const MenuEntry& entry = layout.menu[i];
            const char* kind = entry.kind == MenuEntryKind::Popup     ? "popup"
                             : entry.kind == MenuEntryKind::Separator ? "separator"
                                                                      : "command";
            // ReadMenu writes 0 as the id of popups and separators and an empty text for
            // separators, so the layout's entries must hold the same values to match.
            expected.push_back(MenuLine(entry.depth, kind, entry.id, entry.text));
        }
        HMENU menu = LoadMenuW(script.module, MAKEINTRESOURCEW(IDR_MAIN_CONTEXT_MENU));
        ASSERT_NE(nullptr, menu);
        std::vector<std::string> stored;
        ReadMenu(menu, 0, stored);
        // Also destroys the submenus, so it has to come after the whole tree is read.
        DestroyMenu(menu);
        EXPECT_EQ(expected, stored);
    }
}

// Reads a DLGTEMPLATEEX within the bytes of its resource; a read past the end
// marks the whole template as broken instead of crashing.
class TemplateReader {
public:
    // The bytes are not copied; they must stay valid as long as the reader is used. Resource data
    // does so while its module is loaded.
    TemplateReader(const void* data, DWORD size)
        : at(static_cast<const BYTE*>(data)), end(static_cast<const BYTE*>(data) + size)
    {
    }

    bool Broken() const { return broken; }

    // Takes 1 to 4 bytes, lowest first: 34 12 reads as 0x1234. Building the value byte by byte
    // needs no alignment.
    std::uint32_t Read(int bytes)
    {
        std::uint32_t value = 0;
        // The remaining length is compared, so no pointer beyond the end is formed. The position
        // stays put after a failure, and the 0 returned also ends a string that is being read.
        if (end - at < bytes) {
            broken = true;
            return 0;
        }
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
        at += bytes;
        return value;
    }
    // Sign extension matters because positions may be negative: 0xFFFF is -1, not 65535.
    int ReadShort() { return static_cast<std::int16_t>(Read(2)); }

    std::wstring ReadString()
    {
        std::wstring text;
        for (wchar_t c = static_cast<wchar_t>(Read(2)); c && !broken; c = static_cast<wchar_t>(Read(2)))
            text += c;
        return text;
    }

    // A name or "#" and its number.
    std::string ReadNameOrNumber(const char* const* numberNames = nullptr)
    {
        // The first word decides the form: 0 is an empty name, 0xFFFF announces a number in the
        // next word, and other values are already the first character, which is why the text loop
        // starts with it.
        std::uint32_t first = Read(2);
        if (first == 0xFFFF) {
            std::uint32_t number = Read(2);
            // Class numbers become names when the caller passes the list: 0x82 gives index 2,
            // "STATIC". Control texts must be read without it, because the picture number 129 is
            // 0x81 and would come back as "EDIT" instead of "#129".
            if (numberNames && number >= 0x80 && number <= 0x85)
                return numberNames[number - 0x80];
            return "#" + std::to_string(number);
        }
        std::wstring text;
        for (wchar_t c = static_cast<wchar_t>(first); c && !broken; c = static_cast<wchar_t>(Read(2)))
            text += c;
        return Narrow(text, CP_UTF8);
    }

    void AlignToDword(const void* start)
    {
        // Alignment is counted from the start of the template and not from the address: offset 30
        // moves to 32, offset 32 stays. Stopping at the end leaves it to the next Read to mark the
        // template as broken.
        while ((at - static_cast<const BYTE*>(start)) % 4 && at < end)
            ++at;
    }

private:
    const BYTE* at;
    const BYTE* end;
    // Once set it stays set, so callers can read a whole group of fields and ask afterwards.
    bool broken = false;
};

// The system's numbered control classes.
const char* const predefinedClasses[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};

// Window class names are not case sensitive, so both sides of a comparison are brought to upper
// case; "SysListView32" may be stored in another spelling.
std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

// Stored and expected controls are both written by this function, so a failed comparison shows a
// difference in the control and not in the formatting.
std::string ControlLine(int id, const std::string& className, const std::string& text, std::uint32_t style,
                        std::uint32_t extendedStyle, int x, int y, int width, int height)
{
    return std::to_string(id) + " " + Upper(className) + " \"" + text + "\" " + Hex(style) + " " + Hex(extendedStyle) +
           " " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," +
           std::to_string(height);
}

// Turns the template into lines: the dialog, its font, then one per control. The fields have no
// names or offsets in the data, so the reads must keep the exact order of the format, including
// fields whose value is not used.
std::vector<std::string> StoredDialog(const void* data, DWORD size)
{
    TemplateReader reader(data, size);
    std::vector<std::string> lines;
    // The extended template starts with version 1 and the signature 0xFFFF. An old style
    // DLGTEMPLATE has another layout and would be misread from here on.
    if (reader.Read(2) != 1 || reader.Read(2) != 0xFFFF)
        return {"not a DLGTEMPLATEEX"};
    reader.Read(4);  // help ID
    std::uint32_t extendedStyle = reader.Read(4);
    std::uint32_t style = reader.Read(4);
    int count = static_cast<int>(reader.Read(2));
    // The initializers of one declaration run from left to right, so the four values come in
    // stored order. As arguments of one function call their order would not be guaranteed.
    int x = reader.ReadShort(), y = reader.ReadShort(), width = reader.ReadShort(), height = reader.ReadShort();
    std::string menu = reader.ReadNameOrNumber();
    std::string windowClass = reader.ReadNameOrNumber();
    std::string caption = Narrow(reader.ReadString(), CP_UTF8);
    lines.push_back("dialog \"" + caption + "\" " + Hex(style) + " " + Hex(extendedStyle) + " " + std::to_string(x) + "," +
                    std::to_string(y) + "," + std::to_string(width) + "," + std::to_string(height) + " menu \"" + menu +
                    "\" class \"" + windowClass + "\"");
    // The font fields exist in the data just when this style is set. Reading them without it would
    // shift everything that follows.
    if (style & DS_SETFONT) {
        int points = static_cast<int>(reader.Read(2));
        reader.Read(2);  // weight
        reader.Read(1);  // italic
        reader.Read(1);  // character set
        lines.push_back("font " + std::to_string(points) + " " + Narrow(reader.ReadString(), CP_UTF8));
    }
    for (int i = 0; i < count && !reader.Broken(); ++i) {
        // Each control starts on a four byte boundary, while the strings before it end at any even
        // offset.
        reader.AlignToDword(data);
        reader.Read(4);  // help ID
        std::uint32_t controlExtended = reader.Read(4);
        std::uint32_t controlStyle = reader.Read(4);
        int cx = reader.ReadShort(), cy = reader.ReadShort(), cw = reader.ReadShort(), ch = reader.ReadShort();
        int id = static_cast<std::int32_t>(reader.Read(4));
        std::string className = reader.ReadNameOrNumber(predefinedClasses);
        std::string text = reader.ReadNameOrNumber();
        // The count of creation data bytes after the control. They are skipped one by one so that
        // the bounds check covers them too.
        std::uint32_t extra = reader.Read(2);
        for (std::uint32_t k = 0; k < extra; ++k)
            reader.Read(1);
        lines.push_back(ControlLine(id, className, text, controlStyle, controlExtended, cx, cy, cw, ch));
    }
    // The extra line does not occur in an expected dialog, so a truncated template fails even if
    // all lines read before the break were right.
    if (reader.Broken())
        lines.push_back("broken template");
    return lines;
}

// Fixes what the layout tables do not hold: no extended style, position 0,0, no menu and no window
// class. The font line is expected for every dialog, so a template without DS_SETFONT fails.
std::vector<std::string> ExpectedDialog(const DialogLayout& dialog)
{
    std::vector<std::string> lines;
    lines.push_back("dialog \"" + std::string(dialog.caption) + "\" " + Hex(dialog.style) + " " + Hex(0) + " 0,0," +
                    std::to_string(dialog.width) + "," + std::to_string(dialog.height) + " menu \"\" class \"\"");
    lines.push_back("font " + std::to_string(dialog.fontSize) + " " + dialog.fontFace);
    for (std::size_t i = 0; i < dialog.controlCount; ++i) {
        const DialogControl& c = dialog.controls[i];
        lines.push_back(ControlLine(c.id, c.className, c.text, c.style, c.extendedStyle, c.x, c.y, c.width, c.height));
    }
    return lines;
}

TEST_F(ResourceScriptTest, DialogTemplatesReadBackAsTheLayoutHasThem)
{
    for (const ScriptModule& script : Scripts()) {
        SCOPED_TRACE(script.name);
        for (std::size_t d = 0; d < script.layout.dialogCount; ++d) {
            const DialogLayout& dialog = script.layout.dialogs[d];
            SCOPED_TRACE(dialog.id);
            HRSRC found = FindResourceExW(script.module, MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(dialog.id),
                                          static_cast<WORD>(script.layout.languageId));
            ASSERT_NE(nullptr, found);
            const void* data = LockResource(LoadResource(script.module, found));
            // The size from the system bounds the reader; the pointer from LockResource carries no
            // length. Neither the handle nor the pointer has to be released.
            EXPECT_EQ(ExpectedDialog(dialog), StoredDialog(data, SizeofResource(script.module, found)));
        }
    }
}

TEST_F(ResourceScriptTest, PictureOfTheAboutBoxIsNamedByNumber)
{
    // The Japanese box names bitmap 129 as the system reads "#129"; English leaves it to the program.
    HRSRC found = FindResourceW(Japanese().module, MAKEINTRESOURCEW(IDD_ABOUT), MAKEINTRESOURCEW(5));
    ASSERT_NE(nullptr, found);
    std::vector<std::string> lines = StoredDialog(LockResource(LoadResource(Japanese().module, found)),
                                                  SizeofResource(Japanese().module, found));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(ControlLine(IDC_ABOUT_PICTURE, "STATIC", "#129", 0x50000A0Eu, 0, 7, 7, 48, 48), lines[3]);
}

BOOL CALLBACK AddType(HMODULE, LPWSTR type, LONG_PTR types)
{
    reinterpret_cast<std::vector<int>*>(types)->push_back(static_cast<int>(reinterpret_cast<ULONG_PTR>(type)));
    return TRUE;
}

TEST_F(ResourceScriptTest, LanguagePackCarriesOnlyMenuDialogsAndStrings)
{
    std::vector<int> types;
    // Lists all resource types of the library, so an icon, bitmap, version block or manifest added
    // to the English script would show up as another number. They are sorted because the
    // comparison depends on order.
    EnumResourceTypesW(English().module, AddType, reinterpret_cast<LONG_PTR>(&types));
    std::sort(types.begin(), types.end());
    EXPECT_EQ(std::vector<int>({4, 5, 6}), types);  // menu, dialog, string
}

TEST_F(ResourceScriptTest, ProgramCarriesItsIconAndAboutPicture)
{
    HMODULE module = Japanese().module;
    // With both sizes 0 and no default size flag the bitmap is loaded as stored, so the 48 by 48
    // below is the size of the picture itself.
    HBITMAP picture = static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(IDB_ABOUT_PICTURE), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(nullptr, picture);
    BITMAP info = {};
    GetObjectW(picture, sizeof info, &info);
    EXPECT_EQ(48, info.bmWidth);
    EXPECT_EQ(48, info.bmHeight);
    DeleteObject(picture);

    // The icon group lists one 32-bit image for each size the system asks for.
    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(IDI_VEMORA), MAKEINTRESOURCEW(14));
    ASSERT_NE(nullptr, group);
    const BYTE* directory = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
    std::vector<std::string> images;
    // The icon directory has a 6 byte header with the image count at byte 4, then entries of 14
    // bytes: the third starts at 6 + 28 = 34. In an entry, bytes 0 and 1 are width and height and
    // byte 6 is the low byte of the bit depth.
    for (int i = 0; i < directory[4]; ++i) {
        const BYTE* entry = directory + 6 + 14 * i;
        images.push_back(std::to_string(entry[0]) + "x" + std::to_string(entry[1]) + "x" + std::to_string(entry[6]));
    }
    EXPECT_EQ(std::vector<std::string>({"16x16x32", "32x32x32", "48x48x32"}), images);
    // The list above shows what is stored; this shows that the system can make an icon from it at
    // the two usual sizes.
    for (int size : {16, 32}) {
        HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(IDI_VEMORA), IMAGE_ICON, size, size, 0));
        EXPECT_NE(nullptr, icon) << size;
        if (icon)
            DestroyIcon(icon);
    }
}

TEST_F(ResourceScriptTest, ProgramAsksForCommonControlsSixAsInvoker)
{
    HMODULE module = Japanese().module;
    // FindResourceW takes the name before the type, the reverse of FindResourceExW. This asks for
    // resource 1 of type 24, the manifest.
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(nullptr, found);
    // The resource is not terminated, so its size has to be passed along.
    std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, found))),
                         SizeofResource(module, found));
    // The parts are searched as plain text, so the order of the attributes, the quotes and the
    // single spaces in the manifest matter. The version there has a fourth field: an expected
    // version of 1.2.3 is looked for as 1.2.3.0.
    for (const char* part : {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                             "level=\"asInvoker\"", "version=\"" VEMORA_EXPECTED_VERSION ".0\""}) {
        EXPECT_NE(std::string::npos, manifest.find(part)) << part;
    }
}

// Without these a Cyrillic or Japanese folder reached the program as "?" on
// every system whose code page lacks its letters.
TEST_F(ResourceScriptTest, ProgramAsksForTheUTF8CodePageAndNamesTheSystemsItSupports)
{
    HMODULE module = Japanese().module;
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(nullptr, found);
    std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, found))),
                         SizeofResource(module, found));
    for (const char* part : {
             "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>",
             "<compatibility xmlns=\"urn:schemas-microsoft-com:compatibility.v1\">",
             "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",  // Windows 7
             "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>",  // Windows 8
             "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>",  // Windows 8.1
             "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  // Windows 10 and 11
         }) {
        // A missing part does not end the loop, so one run names all that are absent.
        EXPECT_NE(std::string::npos, manifest.find(part)) << part;
    }
}

TEST_F(ResourceScriptTest, VersionAndMakerAreTheProjectsInTheJapaneseTranslation)
{
    // As the about box reads it: the first translation names the block.
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(Japanese().path.c_str(), &ignored);
    ASSERT_NE(0u, size);
    std::vector<BYTE> block(size);
    // The results of VerQueryValueW below point into this buffer, so it must live until the last
    // text is compared.
    ASSERT_TRUE(GetFileVersionInfoW(Japanese().path.c_str(), 0, size, block.data()));
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    // For the translation the length is in bytes: 4 is one pair of words, language and code page.
    ASSERT_GE(length, 4u);
    // These two words are the "041104b0" of the query path further down, so a change of the
    // script's translation has to be made in both places.
    EXPECT_EQ(0x0411, translation[0]);
    EXPECT_EQ(0x04B0, translation[1]);
    const struct {
        const wchar_t* name;
        const char* expected;
    } values[] = {
        {L"ProductVersion", VEMORA_EXPECTED_VERSION},
        {L"FileVersion", VEMORA_EXPECTED_VERSION},
        {L"CompanyName", VEMORA_EXPECTED_VENDOR},
        {L"LegalCopyright", VEMORA_EXPECTED_COPYRIGHT},
    };
    for (const auto& value : values) {
        SCOPED_TRACE(Narrow(value.name, CP_UTF8));
        std::wstring query = std::wstring(L"\\StringFileInfo\\041104b0\\") + value.name;
        wchar_t* text = nullptr;
        ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&text), &length));
        EXPECT_EQ(Widen(value.expected), std::wstring(text));
    }
}

// FALSE leaves each message to the dialog manager. Nothing is filled in at creation, so the
// windows show the texts of the template.
INT_PTR CALLBACK IgnoreMessages(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// False where Wine has no X display to make windows on.
bool CanMakeWindows()
{
    // A window of one pixel that is not made visible; failure to create it is the answer wanted,
    // not an error.
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (!probe)
        return false;
    DestroyWindow(probe);
    return true;
}

// Every dialog of every script made hidden, as its code would make it, handed
// to check and destroyed again.
template <class Check>
void CheckEveryDialog(const std::vector<ScriptModule>& scripts, Check check)
{
    // The list view and the trackbar come from the common controls library. Without their classes
    // registered, creating a dialog that holds one would fail.
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&classes));
    for (const ScriptModule& script : scripts) {
        SCOPED_TRACE(script.name);
        for (std::size_t d = 0; d < script.layout.dialogCount; ++d) {
            const DialogLayout& dialog = script.layout.dialogs[d];
            SCOPED_TRACE(dialog.id);
            HWND window = CreateDialogParamW(script.module, MAKEINTRESOURCEW(dialog.id), nullptr, IgnoreMessages, 0);
            // A fatal failure ends this helper alone; the calling test goes on after the call. It
            // also leaves out the dialogs that were still to come.
            ASSERT_NE(nullptr, window);
            // The window is destroyed right after this, so check must not keep the handle. A fatal
            // assertion inside a check returns from the check, and the window is still destroyed.
            check(window, dialog);
            DestroyWindow(window);
        }
    }
}

TEST_F(ResourceScriptTest, DialogsCreateWithTheirControlsInTabOrder)
{
    if (!CanMakeWindows())
        GTEST_SKIP() << "no windows can be made here (Wine without an X display)";
    CheckEveryDialog(Scripts(), [](HWND window, const DialogLayout& dialog) {
        EXPECT_FALSE(IsWindowVisible(window)) << "shown before its code places it";
        std::vector<std::string> expected, created;
        // Ids are compared by their low 16 bits, so -1 and 65535 count as the same id, whichever
        // form the table or the window reports.
        for (std::size_t c = 0; c < dialog.controlCount; ++c)
            expected.push_back(std::to_string(dialog.controls[c].id & 0xFFFF) + " " + Upper(dialog.controls[c].className));
        // The dialog manager creates the controls in template order, and walking the siblings from
        // the first child gives that order back. It is the tab order too.
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t className[64] = {};
            GetClassNameW(child, className, 64);
            created.push_back(std::to_string(GetDlgCtrlID(child) & 0xFFFF) + " " + Upper(Narrow(className, CP_UTF8)));
        }
        EXPECT_EQ(expected, created);
    });
}

// What of a dialog's texts the user cannot read: a text wider (or, over several
// lines, taller) than its control as the dialog's own font draws it, and a text
// control lying over another control. Each finding is one line.
struct PlacedControl {
    HWND window;
    int id;
    std::wstring className;
    LONG style;
    RECT rect;  // in the dialog's client coordinates
    std::wstring text;
};

std::vector<PlacedControl> PlacedControls(HWND dialog)
{
    std::vector<PlacedControl> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        PlacedControl control{child, GetDlgCtrlID(child), L"", GetWindowLongW(child, GWL_STYLE), {}, L""};
        wchar_t className[64] = {};
        GetClassNameW(child, className, 64);
        control.className = className;
        // The later checks compare with names such as L"STATIC" exactly, so the spelling is made
        // uniform once here.
        for (wchar_t& c : control.className)
            c = wchar_t(std::towupper(c));
        GetWindowRect(child, &control.rect);
        // The null source means screen coordinates. The rectangle is passed as two points, its
        // corners, which is why the count is 2.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&control.rect), 2);
        int length = GetWindowTextLengthW(child);
        // One more character is reserved because GetWindowTextW also writes a terminator; the
        // resize below removes it again.
        std::wstring text(size_t(length) + 1, L'\0');
        GetWindowTextW(child, &text[0], length + 1);
        text.resize(size_t(length));
        control.text = text;
        controls.push_back(control);
    }
    return controls;
}

bool IsGroupBox(const PlacedControl& control)
{
    // The low bits of a button style are a number, not separate flags, so they are masked and
    // compared. Testing with & alone would also accept a default button: its type 1 shares a bit
    // with the group box type 7.
    return control.className == L"BUTTON" && (control.style & BS_TYPEMASK) == BS_GROUPBOX;
}

// Whether the control shows its text as a line of its own (static texts,
// buttons, check boxes, radio buttons, group captions), and how much of its
// width the text may take.
bool TextRoom(const PlacedControl& control, int& room)
{
    int width = control.rect.right - control.rect.left;
    // Statics that show a picture return false: the about picture has the style 0x50000A0E, type
    // 0x0E, and its text is the name of a bitmap. The caller may use the room just when the result
    // is true.
    if (control.className == L"STATIC") {
        LONG type = control.style & SS_TYPEMASK;
        room = width;
        return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP ||
               type == SS_SIMPLE;
    }
    if (control.className != L"BUTTON")
        return false;
    switch (control.style & BS_TYPEMASK) {
    // With an edge of 2 pixels, 2 * (2 + 2) = 8 are taken off, so a button 100 pixels wide has
    // room for 92.
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        // The border and the focus rectangle take their pixels on each side.
        room = width - 2 * (GetSystemMetrics(SM_CXEDGE) + 2);
        return true;
    case BS_GROUPBOX:
        // The caption starts a little in from the frame and leaves as much after it.
        room = width - 2 * 8;
        return true;
    // The remaining button types are treated as check boxes and radio buttons: the width of the
    // box and a gap of 4 pixels come off.
    default:
        room = width - GetSystemMetrics(SM_CXMENUCHECK) - 4;
        return true;
    }
}

std::vector<std::string> CutTexts(HWND dialog)
{
    std::vector<std::string> findings;
    std::vector<PlacedControl> controls = PlacedControls(dialog);
    for (const PlacedControl& control : controls) {
        int room = 0;
        if (control.text.empty() || !TextRoom(control, room))
            continue;
        HDC dc = GetDC(control.window);
        // A fresh device context has the system font selected, so the control's own font must go
        // in before measuring. The old one is put back before the context is released.
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control.window, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc, &metrics);
        int height = control.rect.bottom - control.rect.top;
        // A static with room for two lines is taken to wrap. With a line height of 13 pixels that
        // begins at 26; a lower one is measured as a single line.
        bool severalLines = control.className == L"STATIC" && height >= 2 * metrics.tmHeight;
        UINT flags = DT_CALCRECT | (severalLines ? DT_WORDBREAK : DT_SINGLELINE);
        // Normally the "&" of a mnemonic is not drawn and takes no width. Where the style shows it
        // as a character, it has to be measured too.
        if (control.className == L"STATIC" && (control.style & SS_NOPREFIX))
            flags |= DT_NOPREFIX;
        RECT need = {0, 0, room, 0};
        // With DT_CALCRECT nothing is drawn; the rectangle is changed to what the text needs. A
        // single line sets the right edge to its full width, wrapped text keeps to the room and
        // grows downwards.
        DrawTextW(dc, control.text.c_str(), int(control.text.size()), &need, flags);
        SelectObject(dc, old);
        ReleaseDC(control.window, dc);
        std::string text = Narrow(control.text, CP_UTF8);
        // Wrapped text can get here as well, when one word alone is wider than the room.
        if (need.right > room)
            findings.push_back("control " + std::to_string(control.id) + " \"" + text + "\" needs " +
                               std::to_string(need.right) + " pixels across, has " + std::to_string(room));
        if (severalLines && need.bottom > height)
            findings.push_back("control " + std::to_string(control.id) + " \"" + text + "\" needs " +
                               std::to_string(need.bottom) + " pixels down, has " + std::to_string(height));
    }
    // A text must not run into its neighbour; a group box holds others on purpose.
    for (size_t a = 0; a < controls.size(); ++a) {
        // Starting at a + 1 looks at each pair once and does not compare a control with itself.
        for (size_t b = a + 1; b < controls.size(); ++b) {
            const PlacedControl& one = controls[a];
            const PlacedControl& other = controls[b];
            RECT overlap;
            // One text in the pair is enough to count, since the other control could cover it.
            // Controls that merely touch have an empty intersection and are not reported.
            if (IsGroupBox(one) || IsGroupBox(other) || (one.text.empty() && other.text.empty()) ||
                !IntersectRect(&overlap, &one.rect, &other.rect))
                continue;
            findings.push_back("control " + std::to_string(one.id) + " \"" + Narrow(one.text, CP_UTF8) +
                               "\" overlaps control " + std::to_string(other.id) + " \"" +
                               Narrow(other.text, CP_UTF8) + "\"");
        }
    }
    return findings;
}

// The texts as the program fills them in before the user sees them are
// short ones; the templates' own texts are what is measured here.
TEST_F(ResourceScriptTest, EveryDialogTextFitsItsControlInTheDialogFont)
{
    if (!CanMakeWindows())
        GTEST_SKIP() << "no windows can be made here (Wine without an X display)";
    CheckEveryDialog(Scripts(), [](HWND window, const DialogLayout&) {
        // Comparing with an empty list instead of testing for emptiness prints the findings when
        // the test fails.
        EXPECT_EQ(std::vector<std::string>(), CutTexts(window));
    });
}

class CodePage932ResourceTest : public ResourceScriptTest {
protected:
    void SetUp() override
    {
        ResourceScriptTest::SetUp();
        if (GetACP() == 932)
            return;
        // With this variable set, the run was meant for a certain code page, so another one is a
        // failure and not a skip. Its presence is enough here.
        if (std::getenv("VEMORA_EXPECT_CODE_PAGE"))
            FAIL() << "ANSI code page " << GetACP() << " instead of 932";
        GTEST_SKIP() << "needs the ANSI code page 932 (run under Wine with LC_ALL=ja_JP.UTF-8)";
    }
};

TEST_F(CodePage932ResourceTest, JapaneseTextsReadAsShiftJIS)
{
    HMODULE module = Japanese().module;
    // "namae" (name), and "hyou" of 11601 whose second byte is a backslash.
    EXPECT_EQ("\x96\xbc\x91\x4f", LoadNarrow(module, IDS_COLUMN_NAME));
    // A byte search with a fixed expectation: code that treats the text as single bytes would take
    // the second byte for a path separator.
    EXPECT_NE(std::string::npos, LoadNarrow(module, IDS_PATH_NOT_RELATIVE).find("\x95\x5c"));
    for (std::size_t i = 0; i < JapaneseTexts().count; ++i) {
        const TextTableEntry& entry = JapaneseTexts().entries[i];
        SCOPED_TRACE(entry.id);
        std::string narrow = LoadNarrow(module, entry.id);
        // The same text by two ways: the table converted explicitly to 932, and the resource
        // converted by the system. They agree just when the stored text and the code page of the
        // process are both right.
        EXPECT_EQ(Narrow(Widen(entry.text), 932), narrow);
        // Replaced characters come out as "?", so this finds them. It also means that a Japanese
        // text with an ASCII question mark of its own would fail here.
        EXPECT_EQ(std::string::npos, narrow.find('?')) << "a character without a place in code page 932";
        // What the native build shows after converting its table agrees with the resource.
        std::unique_ptr<char[]> converted(UTF8ToMultiByte(entry.text));
        EXPECT_EQ(std::string(converted.get()), narrow);
    }
}

class CodePageUTF8ResourceTest : public ResourceScriptTest {
protected:
    void SetUp() override
    {
        ResourceScriptTest::SetUp();
        if (GetACP() == CP_UTF8)
            return;
        const char* expected = std::getenv("VEMORA_EXPECT_CODE_PAGE");
        // The value is read in this case: a run that announces 65001 must have it, while one that
        // announces another page, such as 932, skips these tests.
        if (expected && std::strtoul(expected, nullptr, 10) == CP_UTF8)
            FAIL() << "ANSI code page " << GetACP() << " instead of 65001";
        GTEST_SKIP() << "needs the ANSI code page 65001 (the UTF-8 twin of the test program)";
    }
};

// In code page 1252 the built-in Japanese texts read as question marks; in the
// UTF-8 code page the narrow calls give every one of them whole.
TEST_F(CodePageUTF8ResourceTest, JapaneseTextsReadAsUTF8)
{
    HMODULE module = Japanese().module;
    for (std::size_t i = 0; i < JapaneseTexts().count; ++i) {
        const TextTableEntry& entry = JapaneseTexts().entries[i];
        SCOPED_TRACE(entry.id);
        // The table is UTF-8 already, so its bytes are compared with the narrow call's result
        // directly, with no conversion that could hide a loss.
        EXPECT_EQ(entry.text, LoadNarrow(module, entry.id));
    }
    // The expected bytes are written out, so this check does not depend on how the table itself
    // was encoded when it was compiled.
    EXPECT_NE(std::string::npos, LoadNarrow(module, IDS_LANGPACK_COMMAND_LINE_FAILED).find(
                                     "\xe3\x82\xb3\xe3\x83\x9e\xe3\x83\xb3\xe3\x83\x89"));  // "komando"
}

}  // namespace
