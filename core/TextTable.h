#pragma once
// One language's string table compiled into the program logic, for builds and
// tools that read no Windows resources (the native build, its tests, the cover
// preview tool). The tables are generated from the resource scripts, so they
// never differ from what the Windows build stores; texts are UTF-8.
#include <cstddef>

struct TextTableEntry {
    int id;
    const char* text;
};

// Entries stand in ascending order of ID.
struct TextTable {
    const TextTableEntry* entries;
    std::size_t count;

    // The text of a string ID, or nullptr when the table has none.
    const char* Find(int id) const;
};

// The program's built-in Japanese set and the English pack's set.
const TextTable& JapaneseTexts();
const TextTable& EnglishTexts();
