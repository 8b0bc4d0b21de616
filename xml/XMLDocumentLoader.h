#pragma once
// Reads a whole XML file, or a buffer holding one, into a new document in one
// parse. Every XML reader of the program starts here; it keeps nothing on failure.

class MRDDocument;

class XMLDocumentLoader {
public:
    // The caller owns the result and ends it with Release. Raises the FileException
    // of the file, XMLParseException for bad XML, MRDException for a tree the model refuses.
    static MRDDocument* LoadFile(const char* path);
    static MRDDocument* LoadBuffer(const void* bytes, unsigned length);
};
