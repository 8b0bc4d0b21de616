#include "xml/XMLDocumentLoader.h"

#include <climits>
#include <cstring>

#include "core/FileException.h"
#include "core/WinFile.h"
#include "xml/DOMParseEventHandler.h"
#include "xml/MRDNode.h"
#include "xml/XMLParser.h"

namespace {

NodeHolder<MRDDocument> ParseFilled(XMLParser& parser, int length)
{
    DOMParseEventHandler handler;
    parser.SetEventHandler(&handler);
    parser.ParseBuffer(length, true);
    return NodeHolder<MRDDocument>(handler.TakeDocument());
}

// An empty input is parsed as zero bytes so that it fails as XML ("no element
// found"): expat hands out no buffer for zero bytes, which would read as lack of
// memory, and parses only after a buffer was handed out.
void* BufferFor(XMLParser& parser, int length)
{
    return parser.GetBuffer(length > 0 ? length : 1);
}

int CheckedLength(unsigned length)
{
    if (length > static_cast<unsigned>(INT_MAX))
        throw MemoryException::GetInstance();
    return static_cast<int>(length);
}

}  // namespace

NodeHolder<MRDDocument> XMLDocumentLoader::LoadBuffer(const void* bytes, unsigned length)
{
    int size = CheckedLength(length);
    XMLParser parser;
    parser.Create();
    void* buffer = BufferFor(parser, size);
    if (size > 0)
        std::memcpy(buffer, bytes, static_cast<size_t>(size));
    return ParseFilled(parser, size);
}

NodeHolder<MRDDocument> XMLDocumentLoader::LoadFile(const char* path)
{
    XMLParser parser;
    int size;
    {
        WinFile file;
        file.Open(path, WinFile::ModeRead, 0);
        size = CheckedLength(file.GetSize());
        parser.Create();
        void* buffer = BufferFor(parser, size);
        if (size > 0 && file.Read(buffer, static_cast<unsigned>(size)) != static_cast<unsigned>(size))
            throw new FileExceptions::IOError(path);
        file.Close();
    }
    return ParseFilled(parser, size);
}
