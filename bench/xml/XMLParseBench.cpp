// Reading a 1 MB XML file into a document, against expat alone parsing the same
// bytes with empty callbacks. Prints the ratio of the two at the end.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "xml/NodeHolder.h"
#include "xml/XMLDocumentLoader.h"

namespace {

// Something like a large cover definition: nested elements with attributes,
// indentation, texts, entity references and comments.
std::string MakeDocument(size_t targetSize)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<coverDef version=\"1\">\n";
    xml += "  <title>A large &amp; busy cover</title>\n";
    // The size is tested only between maps, so the document ends on a complete map and can pass
    // targetSize by up to one map and the closing tag.
    for (int map = 0; xml.size() < targetSize; ++map) {
        xml += "  <!-- map " + std::to_string(map) + " -->\n";
        xml += "  <map name=\"map" + std::to_string(map) + "\" image=\"images/map.bmp\">\n";
        for (int item = 0; item < 20; ++item) {
            std::string n = std::to_string(item);
            // Items 0 to 19 give 100000 to 100000 + 19 * 37 = 100703, so the number keeps the six
            // digits a color needs without padding.
            xml += "    <mapItem id=\"button" + n + "\" color=\"#" + std::to_string(100000 + item * 37) +
                   "\" type=\"button\">\n";
            xml += "      <tooltip>Button number " + n + " &lt;press&gt;</tooltip>\n";
            xml += "      <state name=\"pressed\" image=\"images/pressed" + n + ".bmp\"/>\n";
            xml += "    </mapItem>\n";
        }
        xml += "  </map>\n";
    }
    xml += "</coverDef>\n";
    return xml;
}

// Built once, at the first call. The benchmarks reach it before their loops, so generating the
// text is not timed.
const std::string& Document()
{
    static const std::string xml = MakeDocument(1024 * 1024);
    return xml;
}

// The first call writes the file into the current directory, later calls only return its path.
// Binary mode leaves the line feeds alone, so the file holds the same bytes as the buffer.
const std::string& DocumentFile()
{
    static std::string path;
    if (path.empty()) {
        path = "xml_bench_1mb.xml";
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(Document().data(), 1, Document().size(), file);
        std::fclose(file);
    }
    return path;
}

// With these set, expat has to prepare names, attributes and text and make the calls, work it
// leaves out for handlers that are not set.
void XMLCALL NoStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL NoEnd(void*, const XML_Char*) {}
void XMLCALL NoText(void*, const XML_Char*, int) {}
void XMLCALL NoComment(void*, const XML_Char*) {}

void ExpatAlone(benchmark::State& state)
{
    const std::string& xml = Document();
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, NoStart, NoEnd);
        XML_SetCharacterDataHandler(parser, NoText);
        XML_SetCommentHandler(parser, NoComment);
        // The copy into expat's own buffer is part of the measured time. XML_TRUE below marks this
        // piece as the last one, so a document that breaks off is an error.
        void* buffer = XML_GetBuffer(parser, static_cast<int>(xml.size()));
        std::memcpy(buffer, xml.data(), xml.size());
        if (XML_ParseBuffer(parser, static_cast<int>(xml.size()), XML_TRUE) != XML_STATUS_OK)
            state.SkipWithError("expat failed");
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}

void DocumentFromBuffer(benchmark::State& state)
{
    const std::string& xml = Document();
    for (auto _ : state) {
        // The holder lives for one iteration, so its destructor is timed together with the
        // loading, as freeing the parser is in ExpatAlone.
        NodeHolder<MRDDocument> doc(XMLDocumentLoader::LoadBuffer(xml.data(), static_cast<unsigned>(xml.size())));
        benchmark::DoNotOptimize(doc.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}

void DocumentFromFile(benchmark::State& state)
{
    const std::string& path = DocumentFile();
    for (auto _ : state) {
        NodeHolder<MRDDocument> doc(XMLDocumentLoader::LoadFile(path.c_str()));
        benchmark::DoNotOptimize(doc.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}

// All three use one unit because main divides their times by each other, and their function names
// are the keys it looks up.
BENCHMARK(ExpatAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentFromBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentFromFile)->Unit(benchmark::kMillisecond);

// Keeps the best time of each benchmark so that the ratio can be printed after
// the table; with --benchmark_repetitions the best of the repetitions counts,
// which is the least disturbed by other work on the machine.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Aggregate rows are left out because a small standard deviation, for example, would
            // pass for the best time.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            double time = run.GetAdjustedRealTime();
            auto found = times.find(run.run_name.function_name);
            if (found == times.end() || time < found->second)
                times[run.run_name.function_name] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Indexing the map gives 0 for a benchmark that a filter left out: without ExpatAlone no ratio
    // is printed, and without one of the others its ratio shows as 0.00x.
    double expat = reporter.times["ExpatAlone"];
    if (expat > 0) {
        std::printf("\n%zu bytes; document / expat alone: from buffer %.2fx, from file %.2fx\n", Document().size(),
                    reporter.times["DocumentFromBuffer"] / expat, reporter.times["DocumentFromFile"] / expat);
    }
    // If the file benchmark did not run, this call writes the file first and then removes it.
    std::remove(DocumentFile().c_str());
    benchmark::Shutdown();
    return 0;
}
