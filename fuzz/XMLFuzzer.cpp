// Every XML file of the program is read by one loader and written by one
// writer. A refused document raises the program's own exception; whatever is
// read is written as a document the loader reads again, and writing that one
// gives the same bytes. Re-indenting keeps the written document readable too.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "xml/DOMUtils.h"
#include "xml/FormatDirectors.h"
#include "xml/MRDNode.h"
#include "xml/XMLDocumentLoader.h"

namespace {

struct DocumentReleaser {
    void operator()(MRDDocument* document) const { document->Release(); }
};
typedef std::unique_ptr<MRDDocument, DocumentReleaser> Document;

Document Load(const std::string& bytes)
{
    MRDDocument* document = nullptr;
    bool loaded = FuzzRead([&] { document = XMLDocumentLoader::LoadBuffer(bytes.data(), unsigned(bytes.size())); });
    if (!loaded) {
        std::fprintf(stderr, "the loader refused what the writer wrote:\n%s\n", bytes.c_str());
        std::abort();
    }
    return Document(document);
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
    MRDDocument* read = nullptr;
    if (!FuzzRead([&] { read = XMLDocumentLoader::LoadBuffer(data, unsigned(size)); }))
        return 0;
    FUZZ_CHECK(read != nullptr);
    Document document(read);

    std::string once = Written(document.get());
    Document again = Load(once);
    FUZZ_CHECK(Written(again.get()) == once);

    SettingFormatDirector settingLayout;
    DOMUtils::FormatDocument(document.get(), settingLayout);
    Load(Written(document.get()));
    FormatDirector keymapLayout;
    DOMUtils::FormatDocument(again.get(), keymapLayout);
    Load(Written(again.get()));
    return 0;
}
