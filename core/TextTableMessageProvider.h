#pragma once
// The user-interface texts of a compiled-in TextTable, given as stored (UTF-8),
// for the native build, its tests and the tools. It knows nothing of languages:
// the caller picks the table.
#include "core/TextTable.h"
#include "core/UIMessageProvider.h"

class TextTableMessageProvider : public UIMessageProvider {
public:
    // Borrows table, which must outlive the provider.
    explicit TextTableMessageProvider(const TextTable& table) : table(table) {}

    void LoadMessageText(int messageID, std::string& text) override;
    void FormatMessageText(std::string& text, int messageID, MessageArgs args) override;

private:
    const TextTable& table;
};
