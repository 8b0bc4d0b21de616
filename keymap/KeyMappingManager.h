#pragma once
// The in-memory table of key bindings: which key, with which modifiers, runs
// which function. It reads and writes a category of a keymap document through a
// KeyFuncOperation, so it never knows what the functions are.
#include <cstdint>
#include <string>
#include <vector>

#include "keymap/KeyEventParameter.h"
#include "keymap/KeyMappingItem.h"

class KeyFuncOperation;
class KeyMappings;
class Path;
class PlatformChecker;

// A binding handed to KeyMappings::AddItem. The three strings are borrowed and
// must outlive the item; every getter answers true.
class KMRecordItem : public KeyMappingItem {
public:
    KMRecordItem(const std::string& code, const std::string& modifiers, const std::string& function)
        : code(code), modifiers(modifiers), function(function) {}

    bool GetCode(std::string& out) override { out = code; return true; }
    bool GetModifiers(std::string& out) override { out = modifiers; return true; }
    bool GetFunction(std::string& out) override { out = function; return true; }

private:
    const std::string& code;
    const std::string& modifiers;
    const std::string& function;
};

class KeyMappingManager {
public:
    class KeyVisitor {
    public:
        virtual ~KeyVisitor() {}
        // The key is the record in the table; it stays valid until the table changes.
        // Returns true to go on.
        virtual bool Visit(const KeyEventParameter& key) = 0;
    };

    KeyMappingManager() = default;
    virtual ~KeyMappingManager() = default;

    void Clear() { records.clear(); }
    // Stores every modifier bit of the key, also those above shift, ctrl and alt.
    void AddKey(int function, const KeyEventParameter& key);
    // Removes every record of the function for the same key. The key is taken by
    // value because callers pass records of this very table.
    void RemoveKey(int function, KeyEventParameter key);
    // The function of the first record for the key, or -1.
    int FindFunction(const KeyEventParameter& key) const;
    // Visits the keys of the function in table order; false when a visit stopped it.
    bool VisitKeys(int function, KeyVisitor& visitor) const;

    // Replaces the table by the bindings of the category. Bindings lacking one of
    // their three texts are skipped; unknown function names become -1. A failure
    // leaves the table as it was.
    void Import(KeyMappings& keymap, const char* category, KeyFuncOperation& translator);
    // Reads a keymap file and imports its category, once the file has loaded and
    // names a platform the checker accepts; otherwise its exception passes on
    // (KeyMappingsExceptions::LoadFailed for another platform) and the bindings in
    // force stay, so a keymap that broke since it was chosen costs no keys.
    void Load(const Path& file, const char* category, KeyFuncOperation& translator, PlatformChecker& platform);
    // Replaces the category of the document by the table, in table order.
    void Export(KeyMappings& keymap, const char* category, KeyFuncOperation& translator) const;

    // "ctrl+shift+alt" word order; "none" when no modifier is set.
    static void FormatModifiers(int32_t modifiers, std::string& text);
    // Words split at "+", matched case-sensitively; unknown words add nothing.
    static int32_t ParseModifiers(const char* text);

private:
    struct Record {
        KeyEventParameter key;
        int function;
    };
    std::vector<Record> records;
};
