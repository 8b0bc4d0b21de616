/*
 * Runs the default text edit, button, list box and key input against in-memory adapters in place
 * of real window controls. Each control takes ownership of its adapter, and a test that needs to
 * look behind the control keeps a raw pointer to it. The cases cover reading texts of any length,
 * missing or refused list rows, the opposite senses of editable and read-only, and the nesting of
 * programmatic changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/DefaultUIControls.h"

namespace {

// Copies like the system's text calls: at most size - 1 bytes and a NUL. A text
// that shrinks between asking its length and reading it is modelled by
// "shrinkTo".
class FakeTextAdapter : public TextControlAdapter {
public:
    bool IsEnabled() override { return enabled; }
    void Enable(bool enable) override { enabled = enable; }
    void SetFocus() override { ++focused; }
    void SetText(const char* value) override { text = value; }
    int GetTextLength() override { return static_cast<int>(text.size()); }
    int GetText(char* buffer, int size) override
    {
        // Shrinks only here, after GetTextLength has reported the old length, which puts the
        // change between the two calls.
        if (shrinkTo >= 0)
            text.resize(static_cast<size_t>(shrinkTo));
        // The size has to be at least 1, since one byte is kept for the NUL. A size of 5 copies at
        // most 4 bytes and writes the NUL at index 4.
        int copied = std::min(size - 1, static_cast<int>(text.size()));
        std::memcpy(buffer, text.data(), static_cast<size_t>(copied));
        buffer[copied] = '\0';
        return copied;
    }
    bool IsReadOnly() override { return readOnly; }
    void SetReadOnly(bool value) override { readOnly = value; }

    std::string text;
    bool enabled = true;
    bool readOnly = false;
    int focused = 0;
    // A negative value means the text does not shrink.
    int shrinkTo = -1;
};

// Keeps rows in two parallel vectors, so every change to the rows must touch both texts and data
// to keep their indexes aligned.
class FakeListAdapter : public ListBoxAdapter {
public:
    bool IsEnabled() override { return true; }
    void Enable(bool) override {}
    void SetFocus() override {}
    int GetCount() override { return static_cast<int>(texts.size()); }
    int AddString(const char* text) override
    {
        if (refuse)
            return -1;
        texts.push_back(text);
        data.push_back(0);
        return GetCount() - 1;
    }
    void DeleteString(int index) override
    {
        // The index must name an existing row; neither this method nor SetItemData checks it,
        // unlike the getters, which answer -1 for a missing row.
        texts.erase(texts.begin() + index);
        data.erase(data.begin() + index);
    }
    void ResetContent() override
    {
        texts.clear();
        data.clear();
    }
    int GetTextLength(int index) override { return Exists(index) ? static_cast<int>(texts[index].size()) : -1; }
    int GetText(int index, char* buffer) override
    {
        if (!Exists(index))
            return -1;
        // Copies the NUL as well, so the caller's buffer needs one byte more than GetTextLength
        // reports.
        std::memcpy(buffer, texts[index].c_str(), texts[index].size() + 1);
        return static_cast<int>(texts[index].size());
    }
    UICListBox::ItemData GetItemData(int index) override { return Exists(index) ? data[index] : -1; }
    void SetItemData(int index, UICListBox::ItemData value) override
    {
        // Counts the calls, which lets a test prove that no data was set for a refused row.
        ++dataSet;
        data[index] = value;
    }
    int GetCurSel() override { return selected; }
    void SetCurSel(int index) override { selected = index; }

    std::vector<std::string> texts;
    std::vector<UICListBox::ItemData> data;
    int selected = -1;
    bool refuse = false;
    int dataSet = 0;

private:
    bool Exists(int index) const { return index >= 0 && index < static_cast<int>(texts.size()); }
};

class FakeKeyAdapter : public KeyInputAdapter {
public:
    bool IsEnabled() override { return true; }
    void Enable(bool) override {}
    void SetFocus() override {}
    void SetKey(const KeyEventParameter& value) override { key = value; }
    KeyEventParameter GetKey() override { return key; }

    KeyEventParameter key;
};

TEST(DefaultUIControlsTest, TextsAreReadWholeHoweverLong)
{
    // The lengths sit around a likely buffer limit: 255 bytes and the NUL fill 256 bytes exactly,
    // while 256 bytes need one more.
    const std::string texts[] = {"", "OK", std::string(255, 'a'), std::string(256, 'b'), std::string(3000, 'c')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        DefaultUICTextEdit edit(std::make_unique<FakeTextAdapter>());
        DefaultUICButton button(std::make_unique<FakeTextAdapter>());
        edit.SetText(text.c_str());
        button.SetText(text.c_str());
        // Starts with old content so that reading an empty text must clear the string and not
        // merely leave it alone.
        std::string read = "stale";
        edit.GetText(read);
        EXPECT_EQ(text, read);
        read = "stale";
        button.GetText(read);
        EXPECT_EQ(text, read);
    }
}

TEST(DefaultUIControlsTest, ATextThatShrankWhileReadIsCutToWhatWasCopied)
{
    auto owned = std::make_unique<FakeTextAdapter>();
    // Taken before the move, because owned is empty afterwards. The pointer stays usable while the
    // control that owns the adapter lives.
    FakeTextAdapter* adapter = owned.get();
    DefaultUICTextEdit edit(std::move(owned));
    adapter->text = "Keymap name";
    // The length is reported as 11, but only 4 bytes are then copied. The result must follow the
    // copied count, or it would carry leftover bytes behind "Keym".
    adapter->shrinkTo = 4;
    std::string read;
    edit.GetText(read);
    EXPECT_EQ("Keym", read);
}

TEST(DefaultUIControlsTest, EditableIsTheOppositeOfReadOnly)
{
    auto owned = std::make_unique<FakeTextAdapter>();
    FakeTextAdapter* adapter = owned.get();
    DefaultUICTextEdit edit(std::move(owned));
    for (bool editable : {false, true, false}) {
        edit.SetEditable(editable);
        EXPECT_EQ(!editable, adapter->readOnly);
        EXPECT_EQ(editable, edit.IsEditable());
    }
    edit.Enable(false);
    edit.SetFocus();
    EXPECT_FALSE(edit.IsEnabled());
    EXPECT_EQ(1, adapter->focused);
}

TEST(DefaultUIControlsTest, ListRowsCarryTheirDataAndMissingRowsReadEmpty)
{
    auto owned = std::make_unique<FakeListAdapter>();
    FakeListAdapter* adapter = owned.get();
    DefaultUICListBox list(std::move(owned));
    std::string longText(400, 'r');
    EXPECT_EQ(0, list.AddItem("first", 11));
    EXPECT_EQ(1, list.AddItem(longText.c_str(), 22));
    EXPECT_EQ(2, list.GetCount());
    EXPECT_EQ(22, list.GetItemData(1));

    const struct {
        int index;
        std::string text;
    } rows[] = {{0, "first"}, {1, longText}, {2, ""}, {-1, ""}, {57, ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        std::string text = "stale";
        list.GetItemText(row.index, text);
        EXPECT_EQ(row.text, text);
    }

    // A refused row gets no data, since there is no row to carry it.
    adapter->refuse = true;
    int dataSet = adapter->dataSet;
    EXPECT_EQ(-1, list.AddItem("refused", 33));
    EXPECT_EQ(dataSet, adapter->dataSet);

    list.DeleteItem(0);
    // The long text moves up to row 0 when the first row goes, so the selection set next refers to
    // it.
    EXPECT_EQ(std::vector<std::string>({longText}), adapter->texts);
    list.SetCurSel(0);
    EXPECT_EQ(0, list.GetCurSel());
    list.Clear();
    EXPECT_EQ(0, list.GetCount());
}

TEST(DefaultUIControlsTest, TheKeyInputForwardsTheKey)
{
    DefaultUICKeyInput input(std::make_unique<FakeKeyAdapter>());
    input.SetKey(KeyEventParameter(0x74, 3));
    EXPECT_EQ(0x74, input.GetKey().GetCode());
    EXPECT_EQ(3, input.GetKey().GetModifiers());
}

// Runs the brackets through a control and reads the adapter's state after each.
template <class Control, class Adapter>
std::vector<bool> Brackets(const std::vector<bool>& calls)
{
    auto owned = std::make_unique<Adapter>();
    Adapter* adapter = owned.get();
    Control control(std::move(owned));
    std::vector<bool> open;
    for (bool call : calls) {
        control.SetProgrammaticChange(call);
        // Sampled after every call, so the result shows at which end the outermost bracket closes.
        open.push_back(adapter->IsInProgrammaticChange());
    }
    return open;
}

TEST(DefaultUIControlsTest, ProgrammaticChangesNestAndAStrayEndIsIgnored)
{
    const std::vector<bool> calls = {true, true, false, false, false, true, false};
    // The depth runs 1, 2, 1, 0, 0, 1, 0. The fifth call is the stray end: if it took the depth to
    // -1, the following begin would only reach 0 and read as closed.
    const std::vector<bool> open = {true, true, true, false, false, true, false};
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_EQ(open, (Brackets<DefaultUICTextEdit, FakeTextAdapter>(calls)));
    EXPECT_EQ(open, (Brackets<DefaultUICListBox, FakeListAdapter>(calls)));
    EXPECT_EQ(open, (Brackets<DefaultUICKeyInput, FakeKeyAdapter>(calls)));
}

}  // namespace
