#include "cover/CoverDefParser.h"

#include "cover/CoverDef.h"
#include "cover/CoverDefReader.h"
#include "xml/MRDNode.h"
#include "xml/XMLDocumentLoader.h"

namespace {

// Releases the document however reading ends.
class DocumentGuard {
public:
    explicit DocumentGuard(MRDDocument* document) : document(document) {}
    ~DocumentGuard()
    {
        if (document)
            document->Release();
    }
    DocumentGuard(const DocumentGuard&) = delete;
    DocumentGuard& operator=(const DocumentGuard&) = delete;

private:
    MRDDocument* document;
};

}  // namespace

CoverDefParser::CoverDefParser(const std::string& languageCode) : languageCode(languageCode), coverDef(nullptr) {}

CoverDefParser::~CoverDefParser()
{
    Clear();
}

void CoverDefParser::Clear()
{
    delete coverDef;
    coverDef = nullptr;
}

void CoverDefParser::Parse(const char* path)
{
    Clear();
    MRDDocument* document = XMLDocumentLoader::LoadFile(path);
    DocumentGuard guard(document);
    coverDef = CoverDefReader::ReadDocument(document, languageCode);
}

void CoverDefParser::ParseBuffer(const void* bytes, unsigned length)
{
    Clear();
    MRDDocument* document = XMLDocumentLoader::LoadBuffer(bytes, length);
    DocumentGuard guard(document);
    coverDef = CoverDefReader::ReadDocument(document, languageCode);
}

CoverDef* CoverDefParser::DetachCoverDef()
{
    CoverDef* result = coverDef;
    coverDef = nullptr;
    return result;
}
