// The settings file lives in the user's folder and may be edited or damaged. A
// refused file raises the program's own exception and changes no value; an
// accepted one saves and reloads to the same values, and saving that again
// writes the same bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/Path.h"
#include "settings/AppSettings.h"

namespace {

// The settings as plain lists, so two states compare position by position.
struct Values {
    std::vector<std::string> paths;
    std::vector<int32_t> numbers;

    bool operator==(const Values& other) const { return paths == other.paths && numbers == other.numbers; }
};

Values Snapshot(const AppSettings& s)
{
    Values v;
    v.paths = {s.GetBaseFolder().GetString(), s.GetLastCoverDef().GetString(), s.GetLanguageFile().GetString(),
               s.GetKeymapFile().GetString()};
    // Yes-or-no settings go in as numbers too. A setting missing from these lists goes unnoticed
    // by the value comparisons below, so a new one must be added here.
    v.numbers = {s.GetLastCoverNo(),
                 s.GetLastMainWindowX(),
                 s.GetLastMainWindowY(),
                 s.GetLastCoverBrowserX(),
                 s.GetLastCoverBrowserY(),
                 s.IsCoverBrowserVisible(),
                 s.IsMainWindowAlwaysOnTop(),
                 s.IsMainWindowLocked(),
                 s.GetMainWindowOpacity(),
                 s.GetMainWindowEdgeSmoothing(),
                 s.GetMainWindowZoom()};
    return v;
}

std::string ReadBytes(const std::string& path)
{
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    FUZZ_CHECK(file != nullptr);
    char buffer[4096];
    size_t count;
    // The loop ends when fread returns 0: a file of 5000 bytes comes in as 4096, then 904, then 0.
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, count);
    std::fclose(file);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzScratchFile input("Setting.xml");
    static FuzzScratchFile saved("saved.xml");
    // The two saves go to separate files because the final comparison needs both at once.
    static FuzzScratchFile savedAgain("saved-again.xml");

    Path path(input.Write(data, size));
    AppSettings settings;
    // Taken from the freshly built object, so a refused load that had already set some values
    // shows up as a difference.
    Values before = Snapshot(settings);
    if (!FuzzRead([&] { settings.Load(path); })) {
        FUZZ_CHECK(Snapshot(settings) == before);
        return 0;
    }
    // From here on the loaded values are the reference, not the input bytes, which may be laid out
    // differently from what Save writes.
    Values loaded = Snapshot(settings);
    FUZZ_CHECK(FuzzRead([&] { settings.Save(Path(saved.GetPath())); }));
    // Saving must not change the settings being saved.
    FUZZ_CHECK(Snapshot(settings) == loaded);

    AppSettings reloaded;
    FUZZ_CHECK(FuzzRead([&] { reloaded.Load(Path(saved.GetPath())); }));
    FUZZ_CHECK(Snapshot(reloaded) == loaded);
    FUZZ_CHECK(FuzzRead([&] { reloaded.Save(Path(savedAgain.GetPath())); }));
    FUZZ_CHECK(ReadBytes(saved.GetPath()) == ReadBytes(savedAgain.GetPath()));
    return 0;
}
