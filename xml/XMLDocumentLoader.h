#pragma once
// Reads a whole XML file, or a buffer holding one, into a new document in one
// parse. Every XML reader of the program starts here; it keeps nothing on failure.

#include "xml/MRDNode.h"
#include "xml/NodeHolder.h"

class XMLDocumentLoader {
public:
    // Raises the FileException of the file, XMLParseException for bad XML,
    // MRDException for a tree the model refuses.
    static NodeHolder<MRDDocument> LoadFile(const char* path);
    static NodeHolder<MRDDocument> LoadBuffer(const void* bytes, unsigned length);
};
