// Every XML file of the program is read by one loader and written by one
// writer. A refused document raises the program's own exception; whatever is
// read is written as a document the loader reads again, and writing that one
// gives the same bytes. Re-indenting keeps the written document readable too.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "xml/DOMUtils.h"
#include "xml/FormatDirectors.h"
#include "xml/NodeHolder.h"
#include "xml/XMLDocumentLoader.h"

namespace {

NodeHolder<MRDDocument> Load(const std::string& bytes)
{
    NodeHolder<MRDDocument> document;
    bool loaded = FuzzRead([&] { document = XMLDocumentLoader::LoadBuffer(bytes.data(), unsigned(bytes.size())); });
    if (!loaded) {
        std::fprintf(stderr, "the loader refused what the writer wrote:\n%s\n", bytes.c_str());
        std::abort();
    }
    return document;
}

std::string Written(const MRDDocument* document)
{
    std::string bytes;
    DOMUtils::WriteOutAsXML(document, bytes);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NodeHolder<MRDDocument> document;
    if (!FuzzRead([&] { document = XMLDocumentLoader::LoadBuffer(data, unsigned(size)); }))
        return 0;
    FUZZ_CHECK(document.get() != nullptr);

    std::string once = Written(document.get());
    NodeHolder<MRDDocument> again = Load(once);
    FUZZ_CHECK(Written(again.get()) == once);

    SettingFormatDirector settingLayout;
    DOMUtils::FormatDocument(document.get(), settingLayout);
    Load(Written(document.get()));
    FormatDirector keymapLayout;
    DOMUtils::FormatDocument(again.get(), keymapLayout);
    Load(Written(again.get()));
    return 0;
}
