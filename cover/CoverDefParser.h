#pragma once
// Reads a "CoverDef.xml" into a validated CoverDef: every attribute the program
// uses is read and checked, every map identifier resolved, every required image
// named. It does not open the images, and it keeps nothing after a failure.
#include <memory>
#include <string>

class CoverDef;

class CoverDefParser {
public:
    // languageCode picks the alternative texts of the "language" elements; an
    // empty code uses the texts written in the elements themselves.
    explicit CoverDefParser(const std::string& languageCode = std::string());
    virtual ~CoverDefParser();

    // Deletes the definition held, then reads the file at path (system code page).
    // Throws on any failure, holding nothing afterwards.
    void Parse(const char* path);
    // The same from a buffer holding the file's bytes.
    void ParseBuffer(const void* bytes, unsigned length);
    // The parser holds nothing afterwards.
    std::unique_ptr<CoverDef> DetachCoverDef();
    const CoverDef* GetCoverDef() const { return coverDef.get(); }

    void SetLanguageCode(const std::string& code) { languageCode = code; }
    const std::string& GetLanguageCode() const { return languageCode; }

    CoverDefParser(const CoverDefParser&) = delete;
    CoverDefParser& operator=(const CoverDefParser&) = delete;

private:
    std::string languageCode;
    std::unique_ptr<CoverDef> coverDef;
};
