#pragma once
// What every fuzz target shares: the rule that a refused input raises one of the
// program's own exceptions and nothing else, a hard stop for a broken invariant,
// and a scratch file for readers that only take a path.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <unistd.h>

#include "core/Exception.h"

// An invariant that must hold for every input; a broken one is a finding.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

// Runs one read. True when it succeeded; false when it raised an Exception*,
// whose class name lands in refusal. Anything else thrown is a finding.
template <class Read>
bool FuzzRead(Read read, std::string* refusal = nullptr)
{
    try {
        read();
        return true;
    } catch (Exception* raw) {
        ExceptionHolder<> e(raw);
        // The user is shown a text made from the exception; it must exist.
        FUZZ_CHECK(e->GetErrorMessage() != nullptr);
        if (refusal)
            *refusal = typeid(*raw).name();
        return false;
    } catch (...) {
        std::fprintf(stderr, "a refused input raised something that is no Exception*\n");
        std::abort();
    }
}

// One file per process (libFuzzer's workers are processes), rewritten for each
// input, in VEMORA_FUZZ_TMP or else the system's temporary folder.
class FuzzScratchFile {
public:
    explicit FuzzScratchFile(const char* name)
    {
        const char* folder = std::getenv("VEMORA_FUZZ_TMP");
        if (!folder || !*folder)
            folder = std::getenv("TMPDIR");
        if (!folder || !*folder)
            folder = "/tmp";
        path = std::string(folder) + "/vemora-fuzz-" + std::to_string(getpid()) + "-" + name;
    }
    ~FuzzScratchFile() { std::remove(path.c_str()); }

    const std::string& Write(const void* data, size_t size)
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        FUZZ_CHECK(file != nullptr);
        FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, file) == size);
        FUZZ_CHECK(std::fclose(file) == 0);
        return path;
    }
    const std::string& GetPath() const { return path; }

    FuzzScratchFile(const FuzzScratchFile&) = delete;
    FuzzScratchFile& operator=(const FuzzScratchFile&) = delete;

private:
    std::string path;
};
