#pragma once
// One key binding as stored in a keymap file: three texts, each of which may be
// missing. The texts are not interpreted here; the key-mapping manager does that.
#include <string>

class KeyMappingItem {
public:
    virtual ~KeyMappingItem() {}
    // Each getter fills the string and returns true when the item has that value.
    virtual bool GetCode(std::string& code) = 0;
    virtual bool GetModifiers(std::string& modifiers) = 0;
    virtual bool GetFunction(std::string& function) = 0;
};

// Walks a sequence of items; GetCurrent is null before the first MoveNext.
template <class T>
class Enumerator {
public:
    virtual ~Enumerator() {}
    virtual T* GetCurrent() = 0;
    virtual bool MoveNext() = 0;
    // Back to before the first item; always true.
    virtual bool Reset() = 0;
};
