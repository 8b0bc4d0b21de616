/*
 * Answers name requests from one map that holds both the names read from files and those fetched
 * from the system. Load overwrites entries, so a file read later also replaces a system name
 * already kept. GetKeyDisplayName puts the modifiers in front of what GetKeyName returns. A file
 * that does not fit is ignored without an error, and its keys fall back to the system's names.
 */
#include "keymap/KeyNameDB.h"

#include <cstdio>
#include <cstdlib>

#include "core/Path.h"
#include "core/TextEncoding.h"
#include "keymap/KeyEventParameter.h"
#include "keymap/SystemKeyName.h"
#include "xml/DOMUtils.h"
#include "xml/NodeHolder.h"
#include "xml/XMLDocumentLoader.h"

namespace {

MRDElement* FindFrom(MRDNode* node, const char* name)
{
    return node ? DOMUtils::FindElement(node, name, false) : nullptr;
}

}  // namespace

// Only the address is taken here: ownPlatform is constructed after this pointer, following the
// order of declaration.
KeyNameDB::KeyNameDB() : platformChecker(&ownPlatform) {}

void KeyNameDB::SetPlatformChecker(PlatformChecker* checker)
{
    platformChecker = checker ? checker : &ownPlatform;
}

void KeyNameDB::Load(const Path& path)
{
    if (path.IsEmpty())
        return;
    NodeHolder<MRDDocument> document(XMLDocumentLoader::LoadFile(path.GetText()));
    TakeNames(document.get());
}

void KeyNameDB::TakeNames(MRDDocument* document)
{
    MRDElement* root = document->GetDocumentElement();
    if (!root)
        return;
    std::string text;
    root->GetTagName(text);
    if (text != "keyNames")
        return;
    root->GetAttribute("version", text);
    long version = std::strtol(text.c_str(), nullptr, 10);
    if (version == 0 || version > 1)
        return;

    // One matching platform is enough, so a file may list several; a file listing none adds
    // nothing.
    bool forThisPlatform = false;
    for (MRDElement* platform = FindFrom(root->GetFirstChild(), "platform"); platform;
         platform = FindFrom(platform->GetNextSibling(), "platform")) {
        platform->GetAttribute("target", text);
        if (platformChecker->CheckPlatform(text.c_str())) {
            forThisPlatform = true;
            break;
        }
    }
    if (!forThisPlatform)
        return;

    std::string name;
    for (MRDElement* nameDef = FindFrom(root->GetFirstChild(), "nameDef"); nameDef;
         nameDef = FindFrom(nameDef->GetNextSibling(), "nameDef")) {
        nameDef->GetAttribute("code", text);
        // Read before GetTextContent reuses the string. "1B" gives 27.
        uint32_t code = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
        DOMUtils::GetTextContent(nameDef, false, text);
        UTF8ToMultiByteString(name, text.c_str());
        names[code] = name;
    }
}

void KeyNameDB::GetKeyName(uint32_t code, std::string& name)
{
    auto found = names.find(code);
    if (found != names.end()) {
        name = found->second;
        return;
    }
    if (!GetSystemKeyName(code, name)) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "(Keycode-%02lX)", static_cast<unsigned long>(code));
        name = buffer;
    }
    // The fallback text is kept as well, so the system is not asked again for a key it cannot
    // name.
    names[code] = name;
}

void KeyNameDB::GetKeyDisplayName(const KeyEventParameter& key, std::string& name)
{
    int32_t modifiers = key.GetModifiers();
    name.clear();
    if (modifiers & KeyEventParameter::ModifierCtrl)
        name += "Ctrl+";
    if (modifiers & KeyEventParameter::ModifierShift)
        name += "Shift+";
    if (modifiers & KeyEventParameter::ModifierAlt)
        name += "Alt+";
    // GetKeyName assigns its result, so writing straight into name would wipe the modifiers.
    std::string keyName;
    GetKeyName(static_cast<uint32_t>(key.GetCode()), keyName);
    name += keyName;
}
