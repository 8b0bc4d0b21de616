// Writes the covers shipped with the program into a covers folder:
//   vemora_covergen <covers folder>
// or, with --pictures, the program's icon and about picture into its picture
// folder (win/pictures), or, with --installer, the installer's header and
// welcome pictures into its folder (packaging/pictures). With --check it
// compares instead of writing and fails on any difference.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

#include "tools/covergen/CoverBuilder.h"
#include "tools/covergen/ProgramPictures.h"

namespace {

bool MakeFolders(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            std::string part = path.substr(0, i);
            struct stat st;
            if (stat(part.c_str(), &st) != 0 && mkdir(part.c_str(), 0755) != 0) return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::vector<CoverGen::GeneratedFile> (*build)() = CoverGen::BuildShippedCovers;
    int arg = 1;
    for (; arg < argc - 1; ++arg) {
        if (std::strcmp(argv[arg], "--check") == 0)
            check = true;
        else if (std::strcmp(argv[arg], "--pictures") == 0)
            build = CoverGen::BuildProgramPictures;
        else if (std::strcmp(argv[arg], "--installer") == 0)
            build = CoverGen::BuildInstallerPictures;
        else
            break;
    }
    if (arg != argc - 1) {
        std::fprintf(stderr, "usage: %s [--check] [--pictures | --installer] <folder>\n", argv[0]);
        return 2;
    }
    std::string root = argv[arg];
    int differences = 0;
    for (const CoverGen::GeneratedFile& f : build()) {
        std::string path = root + "/" + f.path;
        if (check) {
            std::ifstream in(path, std::ios::binary);
            std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old.size() != f.bytes.size() || std::memcmp(old.data(), f.bytes.data(), old.size()) != 0) {
                std::fprintf(stderr, "differs: %s\n", path.c_str());
                ++differences;
            }
            continue;
        }
        if (!MakeFolders(path.substr(0, path.rfind('/')))) {
            std::fprintf(stderr, "cannot create the folder for %s\n", path.c_str());
            return 1;
        }
        std::string temp = path + ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
            if (!out) {
                std::fprintf(stderr, "cannot write %s\n", temp.c_str());
                return 1;
            }
        }
        if (std::rename(temp.c_str(), path.c_str()) != 0) {
            std::fprintf(stderr, "cannot replace %s\n", path.c_str());
            return 1;
        }
    }
    return differences == 0 ? 0 : 1;
}
