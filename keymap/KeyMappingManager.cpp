/*
 * Keeps the bindings as a flat list in which order counts: a key may be stored more than once, and
 * a lookup takes the first match. Import fills the list from a document, Load puts the file and
 * platform checks in front of it, and Export turns each record back into text. ParseModifiers and
 * FormatModifiers convert the modifier text, while the caller's translator converts the function
 * names.
 */
#include "keymap/KeyMappingManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/ComponentExceptions.h"
#include "keymap/KeyFuncOperation.h"
#include "keymap/KeyMappings.h"
#include "keymap/PlatformChecker.h"

void KeyMappingManager::AddKey(int function, const KeyEventParameter& key)
{
    records.push_back(Record{key, function});
}

void KeyMappingManager::RemoveKey(int function, KeyEventParameter key)
{
    // The survivors are copied in order, so the precedence among the remaining bindings does not
    // change.
    std::vector<Record> kept;
    kept.reserve(records.size());
    for (const Record& record : records) {
        if (!(record.function == function && record.key.IsSameKey(key)))
            kept.push_back(record);
    }
    records.swap(kept);
}

int KeyMappingManager::FindFunction(const KeyEventParameter& key) const
{
    for (const Record& record : records) {
        if (record.key.IsSameKey(key))
            return record.function;
    }
    return -1;
}

// Walks the live table, so a visitor must not add or remove keys during the visit; that could
// invalidate the loop's iterators.
bool KeyMappingManager::VisitKeys(int function, KeyVisitor& visitor) const
{
    for (const Record& record : records) {
        if (record.function == function && !visitor.Visit(record.key))
            return false;
    }
    return true;
}

void KeyMappingManager::Import(KeyMappings& keymap, const char* category, KeyFuncOperation& translator)
{
    std::vector<Record> imported;
    std::unique_ptr<Enumerator<KeyMappingItem>> items(keymap.CreateItemEnumerator(category));
    std::string code;
    std::string modifiers;
    std::string function;
    while (items->MoveNext()) {
        KeyMappingItem* item = items->GetCurrent();
        if (!item->GetCode(code) || !item->GetModifiers(modifiers) || !item->GetFunction(function))
            continue;
        // Hexadecimal with or without a prefix: "0D" and "0x0D" both give 13. Text that does not
        // start with a hex number gives 0 and is still imported.
        int32_t keyCode = static_cast<int32_t>(std::strtoul(code.c_str(), nullptr, 16));
        KeyEventParameter key(keyCode, ParseModifiers(modifiers.c_str()));
        imported.push_back(Record{key, translator.NameToFunc(function.c_str())});
    }
    // Nothing before this swap touches the live table, which is how a failed import keeps it.
    records.swap(imported);
}

void KeyMappingManager::Load(const Path& file, const char* category, KeyFuncOperation& translator,
                             PlatformChecker& platform)
{
    KeyMappings keymap;
    keymap.Load(file);
    std::string target;
    if (!keymap.GetPlatformTarget(target) || !platform.CheckPlatform(target.c_str()))
        throw new KeyMappingsExceptions::LoadFailed("The key-mapping definition is not for this platform.");
    Import(keymap, category, translator);
}

void KeyMappingManager::Export(KeyMappings& keymap, const char* category,
                               KeyFuncOperation& translator) const
{
    // AddItem only appends, so without this a second export would double the bindings. With an
    // empty table the category stays absent, since AddItem is what creates it.
    keymap.RemoveCategory(category);
    std::string code;
    std::string modifiers;
    std::string function;
    for (const Record& record : records) {
        // The cast through uint32_t limits the text to eight digits, so it fits the buffer; a
        // negative code widened directly to a 64-bit long would take sixteen. Code 13 becomes
        // "0D".
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02lX",
                      static_cast<unsigned long>(static_cast<uint32_t>(record.key.GetCode())));
        code = buffer;
        FormatModifiers(record.key.GetModifiers(), modifiers);
        translator.FuncToName(record.function, function);
        KMRecordItem item(code, modifiers, function);
        keymap.AddItem(category, item);
    }
}

void KeyMappingManager::FormatModifiers(int32_t modifiers, std::string& text)
{
    struct Word {
        int32_t bit;
        const char* text;
    };
    static const Word words[] = {
        {KeyEventParameter::ModifierCtrl, "ctrl"},
        {KeyEventParameter::ModifierShift, "shift"},
        {KeyEventParameter::ModifierAlt, "alt"},
    };
    text.clear();
    for (const Word& word : words) {
        if (modifiers & word.bit) {
            if (!text.empty())
                text += '+';
            text += word.text;
        }
    }
    // ParseModifiers knows no word "none", so this text reads back as 0.
    if (text.empty())
        text = "none";
}

int32_t KeyMappingManager::ParseModifiers(const char* text)
{
    int32_t modifiers = 0;
    if (!text)
        return 0;
    const char* piece = text;
    for (;;) {
        const char* end = std::strchr(piece, '+');
        size_t length = end ? static_cast<size_t>(end - piece) : std::strlen(piece);
        // The length must match as well, or the piece "s" would pass as the start of "shift".
        auto is = [&](const char* word) {
            return length == std::strlen(word) && std::strncmp(piece, word, length) == 0;
        };
        if (is("shift"))
            modifiers |= KeyEventParameter::ModifierShift;
        else if (is("ctrl"))
            modifiers |= KeyEventParameter::ModifierCtrl;
        else if (is("alt"))
            modifiers |= KeyEventParameter::ModifierAlt;
        if (!end)
            break;
        piece = end + 1;
    }
    return modifiers;
}
