#pragma once
// The names under which keys are shown to the user ("Ctrl+Shift+A"): taken from
// the key-name file where it names the key, otherwise from the system, with a
// "(Keycode-XX)" text as the last resort. It names keys; it binds nothing.
#include <cstdint>
#include <map>
#include <string>

#include "keymap/PlatformChecker.h"

class KeyEventParameter;
class MRDDocument;
class Path;

class KeyNameDB {
public:
    KeyNameDB();
    virtual ~KeyNameDB() = default;

    // The checker is borrowed and must outlive this object; null means the
    // program's own platform ("Windows", ignoring case).
    void SetPlatformChecker(PlatformChecker* checker);

    // Adds the names of a key-name file; an empty path does nothing. Names from
    // earlier loads stay unless the file names the same key. A file of another
    // kind, version or platform adds nothing. Errors of reading and parsing pass on.
    void Load(const Path& path);
    // The name of a key without modifiers. Names found through the system are kept,
    // so the system is asked once per key.
    void GetKeyName(uint32_t code, std::string& name);
    // "Ctrl+", "Shift+", "Alt+" (in this order, as set) and the key's name.
    void GetKeyDisplayName(const KeyEventParameter& key, std::string& name);

private:
    void TakeNames(MRDDocument* document);

    std::map<uint32_t, std::string> names;
    PlatformChecker* platformChecker;
    WindowsPlatformChecker ownPlatform;
};
