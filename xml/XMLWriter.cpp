#include <string>

#include "core/WinFile.h"
#include "xml/DOMUtils.h"

namespace DOMUtils {

namespace {

// Line feeds in text become CR LF. A carriage return of the data is written as a
// reference: read back raw it would become a line feed.
void AppendEscapedText(const std::string& data, std::string& out)
{
    for (char c : data) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\n': out += "\r\n"; break;
        case '\r': out += "&#13;"; break;
        default: out += c; break;
        }
    }
}

// Tabs and line breaks in a value are written as references, because a reader
// turns them into spaces when they stand in an attribute value as they are.
void AppendEscapedValue(const std::string& value, std::string& out)
{
    for (char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c; break;
        }
    }
}

class AttrCollector : public NodeVisitor {
public:
    explicit AttrCollector(std::string& startTag) : startTag(startTag) {}
    bool Visit(MRDNode* node) override
    {
        node->GetNodeName(text);
        startTag += ' ';
        startTag += text;
        startTag += "=\"";
        node->GetNodeValue(text);
        AppendEscapedValue(text, startTag);
        startTag += '"';
        return true;
    }

private:
    std::string& startTag;
    std::string text;
};

// Writes the nodes of one document into a sink, flushing it in large pieces.
template <class Sink>
class NodeOutputter {
public:
    explicit NodeOutputter(Sink& sink) : sink(sink) {}

    void Output(const MRDDocument* document)
    {
        out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
        // Walked without recursion, so that a deep tree cannot exhaust the stack.
        const MRDNode* node = document->GetFirstChild();
        while (node) {
            if (Open(node)) {
                node = node->GetFirstChild();
                continue;
            }
            for (;;) {
                const MRDNode* next = node->GetNextSibling();
                if (next) {
                    // Nodes beside the root element, such as a leading comment,
                    // keep a line of their own.
                    if (node->GetParentNode() == document)
                        out += "\r\n";
                    node = next;
                    break;
                }
                node = node->GetParentNode();
                if (!node || node == document) {
                    node = nullptr;
                    break;
                }
                Close(node);
            }
            if (out.size() >= FlushSize)
                Flush();
        }
        out += "\r\n";
        Flush();
    }

private:
    static const size_t FlushSize = 64 * 1024;

    // Writes the node, or the start tag of an element with children (true).
    bool Open(const MRDNode* node)
    {
        switch (node->GetNodeType()) {
        case MRDElementNode: {
            node->GetNodeName(text);
            out += '<';
            out += text;
            AttrCollector collector(out);
            VisitAttributes(const_cast<MRDNode*>(node), collector);
            if (node->HasChildNodes()) {
                out += '>';
                return true;
            }
            out += " />";
            return false;
        }
        case MRDTextNode:
            node->GetNodeValue(text);
            AppendEscapedText(text, out);
            return false;
        case MRDCommentNode:
            node->GetNodeValue(text);
            out += "<!--";
            out += text;
            out += "-->";
            return false;
        default:
            return false;
        }
    }

    void Close(const MRDNode* element)
    {
        element->GetNodeName(text);
        out += "</";
        out += text;
        out += '>';
    }

    void Flush()
    {
        if (!out.empty())
            sink.Put(out);
        out.clear();
    }

    Sink& sink;
    std::string out;
    std::string text;
};

struct FileSink {
    WinFile& file;
    void Put(const std::string& bytes) { file.Write(bytes.data(), static_cast<unsigned>(bytes.size())); }
};

struct StringSink {
    std::string& output;
    void Put(const std::string& bytes) { output += bytes; }
};

}  // namespace

void WriteOutAsXML(const MRDDocument* document, WinFile& file)
{
    FileSink sink{file};
    NodeOutputter<FileSink> outputter(sink);
    outputter.Output(document);
}

void WriteOutAsXML(const MRDDocument* document, std::string& output)
{
    output.clear();
    StringSink sink{output};
    NodeOutputter<StringSink> outputter(sink);
    outputter.Output(document);
}

}  // namespace DOMUtils
