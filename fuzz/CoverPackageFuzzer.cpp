// Cover packages come from strangers. A refused archive raises the program's own
// exception; an accepted one hands on only names that stay inside the cover's
// folder and mean one file to Windows, and no more bytes than the limits allow.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "cover/CoverPackage.h"

namespace {

std::string Folded(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

class CheckingSink : public CoverPackageSink {
public:
    // A folder may be named by several entries; a file only once.
    void AddFolder(const std::string& path) override { Check(path, folders, false); }
    void AddFile(const std::string& path, const std::vector<unsigned char>& data) override
    {
        Check(path, files, true);
        FUZZ_CHECK(data.size() <= CoverPackageLimits::kMaxEntryBytes);
        total += data.size();
        FUZZ_CHECK(total <= CoverPackageLimits::kMaxTotalBytes);
        FUZZ_CHECK(++count <= CoverPackageLimits::kMaxEntries);
    }

private:
    void Check(const std::string& path, std::set<std::string>& seen, bool once)
    {
        FUZZ_CHECK(!path.empty());
        size_t start = 0;
        for (;;) {
            size_t end = path.find('/', start);
            FUZZ_CHECK(CoverPackage::IsSafeName(path.substr(start, end == std::string::npos ? end : end - start)));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        FUZZ_CHECK(seen.insert(Folded(path)).second || !once);
        FUZZ_CHECK(files.count(Folded(path)) + folders.count(Folded(path)) == 1);
    }

    std::set<std::string> files;
    std::set<std::string> folders;
    uint64_t total = 0;
    unsigned count = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> archive(data, data + size);
    CheckingSink sink;
    std::string folder;
    if (FuzzRead([&] { CoverPackage::Unpack(archive, sink, folder); }))
        FUZZ_CHECK(folder.empty() || CoverPackage::IsSafeName(folder));
    return 0;
}
