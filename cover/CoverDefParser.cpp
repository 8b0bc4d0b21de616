/*
 * Loads an XML document from a file or a buffer, has CoverDefReader turn it into a CoverDef and
 * keeps that until it is detached or replaced.
 */
#include "cover/CoverDefParser.h"

#include <utility>

#include "cover/CoverDef.h"
#include "cover/CoverDefReader.h"
#include "xml/NodeHolder.h"
#include "xml/XMLDocumentLoader.h"

CoverDefParser::CoverDefParser(const std::string& languageCode) : languageCode(languageCode) {}

CoverDefParser::~CoverDefParser() = default;

void CoverDefParser::Parse(const char* path)
{
    // Cleared before loading, so an exception further down cannot leave the previous definition in
    // place.
    coverDef.reset();
    NodeHolder<MRDDocument> document(XMLDocumentLoader::LoadFile(path));
    coverDef = CoverDefReader::ReadDocument(document.get(), languageCode);
}

void CoverDefParser::ParseBuffer(const void* bytes, unsigned length)
{
    coverDef.reset();
    NodeHolder<MRDDocument> document(XMLDocumentLoader::LoadBuffer(bytes, length));
    coverDef = CoverDefReader::ReadDocument(document.get(), languageCode);
}

std::unique_ptr<CoverDef> CoverDefParser::DetachCoverDef()
{
    return std::move(coverDef);
}
