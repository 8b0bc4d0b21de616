// The key-name file sits in the program's folder but is edited by hand. A
// refused file raises the program's own exception; an accepted one names keys,
// and loading it a second time changes no name.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/Path.h"
#include "keymap/KeyEventParameter.h"
#include "keymap/KeyNameDB.h"

namespace {

// Every platform is this one, so the names of any file are taken.
class AnyPlatform : public PlatformChecker {
public:
    bool CheckPlatform(const char*) override { return true; }
};

std::vector<std::string> Names(KeyNameDB& db)
{
    std::vector<std::string> names;
    std::string name;
    for (uint32_t code = 0; code < 256; ++code) {
        db.GetKeyName(code, name);
        names.push_back(name);
    }
    KeyEventParameter key(0x41, KeyEventParameter::ModifierMask);
    db.GetKeyDisplayName(key, name);
    FUZZ_CHECK(name.compare(0, 15, "Ctrl+Shift+Alt+") == 0);
    return names;
}

void LoadTwice(const Path& path, PlatformChecker* checker)
{
    KeyNameDB db;
    db.SetPlatformChecker(checker);
    if (!FuzzRead([&] { db.Load(path); }))
        return;
    std::vector<std::string> once = Names(db);
    FUZZ_CHECK(FuzzRead([&] { db.Load(path); }));
    FUZZ_CHECK(Names(db) == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzScratchFile input("keyname.vmknw");
    static AnyPlatform anyPlatform;

    Path path(input.Write(data, size));
    LoadTwice(path, nullptr);
    LoadTwice(path, &anyPlatform);
    return 0;
}
