// The application's folders: virtual folders in keymap and cover paths, paths relative to
// the base folder, and the "languageFile" setting.
#include <cstring>

#include "app/VemoraAppBase.h"
#include "core/MultiByteText.h"
#include "core/PathContainment.h"
#include "core/PathException.h"
#include "settings/LangFileSetting.h"
#include "settings/VirtualFolder.h"

namespace {

const char kLangFileFolder[] = "NLS";

// One virtual folder: its name, the getter of its parent folder and the subfolder below that. The
// getter is a pointer to a virtual member, so the call reaches the platform's override on the
// object at hand.
struct VirtualFolderRow {
    const char* name;
    const Path& (VemoraAppBase::*base)();
    const char* subfolder;
};
const VirtualFolderRow kVirtualFolders[] = {
    {VirtualFolder::AppKeymaps, &VemoraAppBase::GetAppFolder, "Keymaps"},
    {VirtualFolder::UserKeymaps, &VemoraAppBase::GetUserFolder, "UserKeymaps"},
    {VirtualFolder::UserCovers, &VemoraAppBase::GetUserFolder, "UserCovers"},
};

bool IsSeparator(char c)
{
    return c == '/' || c == NativePathSeparator;
}

// Splits the virtual component ("${name}") and what follows its separators off
// text; false when text does not start with a virtual component.
bool SplitVirtualComponent(const std::string& text, std::string& name, std::string& rest)
{
    const char* start = text.c_str();
    const char* end = start;
    // Steps by whole characters, because the second byte of a multibyte character can have the
    // value of a backslash and would end the component too early.
    while (*end && !IsSeparator(*end))
        end = NextMultiByteChar(end);
    size_t length = static_cast<size_t>(end - start);
    const size_t open = std::strlen(VirtualFolder::kOpen);
    // The length test comes first, so that a closing sign is looked for only behind a complete
    // opening and the subtraction below cannot wrap around. An empty name passes here and is left
    // for the lookup to refuse.
    if (length < open + 1 || std::strncmp(start, VirtualFolder::kOpen, open) != 0 ||
        start[length - 1] != VirtualFolder::kClose)
        return false;
    // For "${UserCovers}/Blue/a.xml" the component is 13 characters long and the opening 2, so the
    // name is the 10 characters from offset 2, and rest becomes "Blue/a.xml".
    name.assign(start + open, length - open - 1);
    // Skips a whole run of separators, so rest does not start with one and is empty when only
    // separators follow.
    while (*end && IsSeparator(*end))
        ++end;
    rest.assign(end);
    return true;
}

}  // namespace

void VemoraAppBase::ResolveVirtualPathName(Path& folder, const std::string& name)
{
    for (const VirtualFolderRow& entry : kVirtualFolders) {
        if (name == entry.name) {
            folder = (this->*entry.base)().Append(entry.subfolder);
            return;
        }
    }
    throw new PathExceptions::VirtualPathNameNotInterpreted(name.c_str());
}

void VemoraAppBase::ExpandVirtualPath(Path& out, const Path& path)
{
    std::string name;
    std::string rest;
    // Paths without a virtual component come back as they are, which lets callers pass any path
    // and compare the result with the input.
    if (path.IsEmpty() || path.IsRoot() || !SplitVirtualComponent(path.GetString(), name, rest)) {
        out = path;
        return;
    }
    Path folder;
    try {
        ResolveVirtualPathName(folder, name);
    } catch (PathExceptions::VirtualPathNameNotInterpreted* e) {
        ExceptionHolder<> ended(e);
        // An unknown name is no error here: the text is kept as an ordinary path.
        out = path;
        return;
    }
    // The path comes from a file the user can edit; it names something in the
    // virtual folder or nothing at all.
    if (!rest.empty() && !StaysInsideFolder(rest))
        throw new PathExceptions::VirtualPathOutsideFolder(path.GetText());
    out = rest.empty() ? folder : folder.Append(rest);
}

void VemoraAppBase::MakeVirtualPath(Path& out, const Path& path, const char* name)
{
    std::string virtualName(name ? name : "");
    Path relative;
    try {
        Path folder;
        ResolveVirtualPathName(folder, virtualName);
        // Both the name lookup and this step can throw a PathException; either way the caller gets
        // an empty path, which CoverDefChanged takes as the sign to try a relative one.
        folder.MakeRelative(path, relative);
    } catch (PathException* e) {
        ExceptionHolder<> ended(e);
        out = Path();
        return;
    }
    // A file outside the folder has no virtual form that would expand again.
    if (!relative.IsEmpty() && !StaysInsideFolder(relative.GetString())) {
        out = Path();
        return;
    }
    Path component(VirtualFolder::Component(virtualName.c_str()));
    // With nothing left after the folder, the result is the bare component, without a trailing
    // part.
    out = relative.IsEmpty() ? component : component.Append(relative);
}

void VemoraAppBase::GetUserCoversFolder(Path& folder)
{
    ResolveVirtualPathName(folder, VirtualFolder::UserCovers);
}

void VemoraAppBase::ToAbsolutePath(Path& out, const Path& base, const Path& path)
{
    const Path& folder = base.IsEmpty() ? GetAppFolder() : base;
    out = folder.Append(path);
}

void VemoraAppBase::ToRelativePath(Path& out, const Path& base, const Path& path)
{
    const Path& folder = base.IsEmpty() ? GetAppFolder() : base;
    folder.MakeRelative(path, out);
}

Path VemoraAppBase::GetLangFileFolder()
{
    return GetAppFolder().Append(kLangFileFolder);
}

void VemoraAppBase::PathToLangFileSetting(Path& setting, const Path& packPath)
{
    ::PathToLangFileSetting(setting, GetLangFileFolder(), packPath);
}

void VemoraAppBase::LangFileSettingToPath(Path& packPath, const Path& setting)
{
    ::LangFileSettingToPath(packPath, GetLangFileFolder(), setting);
}
