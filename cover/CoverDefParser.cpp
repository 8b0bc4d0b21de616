#include "cover/CoverDefParser.h"

#include "cover/CoverDef.h"
#include "cover/CoverDefReader.h"
#include "xml/NodeHolder.h"
#include "xml/XMLDocumentLoader.h"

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
    NodeHolder<MRDDocument> document(XMLDocumentLoader::LoadFile(path));
    coverDef = CoverDefReader::ReadDocument(document.get(), languageCode);
}

void CoverDefParser::ParseBuffer(const void* bytes, unsigned length)
{
    Clear();
    NodeHolder<MRDDocument> document(XMLDocumentLoader::LoadBuffer(bytes, length));
    coverDef = CoverDefReader::ReadDocument(document.get(), languageCode);
}

CoverDef* CoverDefParser::DetachCoverDef()
{
    CoverDef* result = coverDef;
    coverDef = nullptr;
    return result;
}
