// The shipped covers are exactly what the generator in tools/covergen makes, so
// a change to the generator that is not followed by scripts/gen-covers.sh (or a
// hand edit of a generated file) is caught. Native build only: the generator is
// a native tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "content/ContentFiles.h"
#include "tools/covergen/CoverBuilder.h"

namespace {

TEST(CoverRegeneration, ShippedFilesMatchTheGeneratorByteForByte) {
    std::vector<CoverGen::GeneratedFile> files = CoverGen::BuildShippedCovers();
    ASSERT_FALSE(files.empty());
    std::set<std::string> folders, generated;
    for (const CoverGen::GeneratedFile& f : files) {
        SCOPED_TRACE(f.path);
        std::string shipped;
        ASSERT_TRUE(ContentFiles::ReadWholeFile(ContentFiles::SourceFolder().Append("Covers").Append(f.path), shipped))
            << "missing; run scripts/gen-covers.sh";
        EXPECT_TRUE(shipped.size() == f.bytes.size() &&
                    std::equal(f.bytes.begin(), f.bytes.end(), reinterpret_cast<const uint8_t*>(shipped.data())))
            << "differs from the generator's output; run scripts/gen-covers.sh";
        folders.insert(f.path.substr(0, f.path.find('/')));
        generated.insert(f.path);
    }
    // Nothing stale is left beside the generated files.
    namespace fs = std::filesystem;
    for (const std::string& folder : folders) {
        fs::path dir = fs::path(ContentFiles::SourceFolder().GetText()) / "Covers" / folder;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            std::string name = folder + "/" + entry.path().filename().string();
            EXPECT_TRUE(generated.count(name)) << name << " is not made by the generator";
        }
    }
}

}  // namespace
