// Keymap files are shared between users. A refused file raises the program's
// own exception and leaves no document behind; an accepted one imports into the
// binding table, and exporting, saving and loading that table gives it back.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "core/ComponentExceptions.h"
#include "core/Path.h"
#include "keymap/KeyMappingManager.h"
#include "keymap/KeyMappings.h"
#include "keymap/MainWindowKeyFunc.h"

namespace {

const char kCategory[] = "MainWindow";

// The keys of every known function, function by function, in table order. A
// binding to an unknown name is written back with an empty function, which the
// import skips, so it is left out of the comparison.
class KeyCollector : public KeyMappingManager::KeyVisitor {
public:
    bool Visit(const KeyEventParameter& key) override
    {
        keys.emplace_back(key.GetCode(), key.GetModifiers());
        return true;
    }
    std::vector<std::pair<int32_t, int32_t>> keys;
};

std::vector<std::pair<int32_t, int32_t>> Table(const KeyMappingManager& manager)
{
    KeyCollector collector;
    for (int function = 0; function < ButtonNumber::Count; ++function) {
        FUZZ_CHECK(manager.VisitKeys(function, collector));
        collector.keys.emplace_back(-1, -1);
    }
    return collector.keys;
}

void ReadAll(KeyMappings& keymap, KeyMappingManager& manager, std::string& title, bool& hasTitle)
{
    MainWindowKeyFunc functions;
    hasTitle = keymap.GetTitle(title);
    std::string platform;
    keymap.GetPlatformTarget(platform);
    manager.Import(keymap, kCategory, functions);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzScratchFile input("input.vmkxw");
    static FuzzScratchFile saved("saved.vmkxw");

    Path path(input.Write(data, size));
    KeyMappings keymap;
    if (!FuzzRead([&] { keymap.Load(path); })) {
        std::string title;
        std::string refusal;
        FUZZ_CHECK(!FuzzRead([&] { keymap.GetTitle(title); }, &refusal));
        FUZZ_CHECK(refusal == typeid(KeyMappingsExceptions::NotReady).name());
        return 0;
    }

    KeyMappingManager manager;
    std::string title;
    bool hasTitle = false;
    ReadAll(keymap, manager, title, hasTitle);
    MainWindowKeyFunc functions;
    manager.Export(keymap, kCategory, functions);
    FUZZ_CHECK(FuzzRead([&] { keymap.Save(Path(saved.GetPath())); }));

    KeyMappings again;
    FUZZ_CHECK(FuzzRead([&] { again.Load(Path(saved.GetPath())); }));
    KeyMappingManager reread;
    std::string titleAgain;
    bool hasTitleAgain = false;
    ReadAll(again, reread, titleAgain, hasTitleAgain);
    FUZZ_CHECK(Table(manager) == Table(reread));
    FUZZ_CHECK(hasTitle == hasTitleAgain && title == titleAgain);
    return 0;
}
