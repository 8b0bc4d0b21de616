#pragma once
// The user's settings in memory and in the settings file. The parsed file is kept
// for the object's whole life and the values are written back into it, so
// elements the program does not know, comments and the order of elements survive
// a load and a save. No value is range-checked here.
#include <cstdint>
#include <string>

#include "core/Path.h"
#include "xml/NodeHolder.h"

class SettingValue;

class AppSettings {
public:
    // Every path empty, every number 0 but the opacity (255), every flag false; no
    // document and no file path. Load or Init brings in the defaults.
    AppSettings();
    // Releases the document.
    virtual ~AppSettings();

    // Errors of reading and parsing pass on; the document and file path are then
    // already dropped and replaced, while the values stay as they were.
    void Load(const Path& path);
    // An empty path writes nothing. The file is replaced only once the new content
    // is complete, so a failed save leaves the old file as it was.
    void Save(const Path& path);
    void Save() { Save(filePath); }
    // Drops the document and the file path, and resets every value.
    void Init();
    void ResetToDefaults();

    const Path& GetFilePath() const { return filePath; }

    const Path& GetBaseFolder() const { return baseFolder; }
    void SetBaseFolder(const Path& value) { baseFolder = value; }
    const Path& GetLastCoverDef() const { return lastCoverDef; }
    void SetLastCoverDef(const Path& value) { lastCoverDef = value; }
    int32_t GetLastCoverNo() const { return lastCoverNo; }
    void SetLastCoverNo(int32_t value) { lastCoverNo = value; }
    int32_t GetLastMainWindowX() const { return lastMainWindowX; }
    void SetLastMainWindowX(int32_t value) { lastMainWindowX = value; }
    int32_t GetLastMainWindowY() const { return lastMainWindowY; }
    void SetLastMainWindowY(int32_t value) { lastMainWindowY = value; }
    int32_t GetLastCoverBrowserX() const { return lastCoverBrowserX; }
    void SetLastCoverBrowserX(int32_t value) { lastCoverBrowserX = value; }
    int32_t GetLastCoverBrowserY() const { return lastCoverBrowserY; }
    void SetLastCoverBrowserY(int32_t value) { lastCoverBrowserY = value; }
    bool IsCoverBrowserVisible() const { return coverBrowserVisible; }
    void SetCoverBrowserVisible(bool value) { coverBrowserVisible = value; }
    bool IsMainWindowAlwaysOnTop() const { return mainWindowAlwaysOnTop; }
    void SetMainWindowAlwaysOnTop(bool value) { mainWindowAlwaysOnTop = value; }
    bool IsMainWindowLocked() const { return mainWindowLocked; }
    void SetMainWindowLocked(bool value) { mainWindowLocked = value; }
    // An alpha value, 255 opaque.
    int32_t GetMainWindowOpacity() const { return mainWindowOpacity; }
    void SetMainWindowOpacity(int32_t value) { mainWindowOpacity = value; }
    int32_t GetMainWindowEdgeSmoothing() const { return mainWindowEdgeSmoothing; }
    void SetMainWindowEdgeSmoothing(int32_t value) { mainWindowEdgeSmoothing = value; }
    // Empty: chosen automatically at the next start.
    const Path& GetLanguageFile() const { return languageFile; }
    void SetLanguageFile(const Path& value) { languageFile = value; }
    // Empty: the default keymap is chosen at start-up.
    const Path& GetKeymapFile() const { return keymapFile; }
    void SetKeymapFile(const Path& value) { keymapFile = value; }
    // A CoverZoom step in percent, or CoverZoom::Auto to follow the monitor;
    // stored as "auto" or the number, and anything else reads as "auto".
    int32_t GetMainWindowZoom() const { return mainWindowZoom; }
    void SetMainWindowZoom(int32_t value) { mainWindowZoom = value; }

    AppSettings(const AppSettings&) = delete;
    AppSettings& operator=(const AppSettings&) = delete;

private:
    enum Direction { FromDocument, ToDocument };

    // False when the document, the root, the key or its text is missing.
    bool ReadSetting(const char* key, SettingValue& value) const;
    void WriteSetting(const char* key, const SettingValue& value);
    void TransferSettings(Direction direction);
    MRDElement* FindRoot() const;

    Path filePath;
    NodeHolder<MRDDocument> document;

    Path baseFolder;
    Path lastCoverDef;
    int32_t lastCoverNo = 0;
    int32_t lastMainWindowX = 0;
    int32_t lastMainWindowY = 0;
    int32_t lastCoverBrowserX = 0;
    int32_t lastCoverBrowserY = 0;
    bool coverBrowserVisible = false;
    bool mainWindowAlwaysOnTop = false;
    bool mainWindowLocked = false;
    int32_t mainWindowOpacity = 255;
    int32_t mainWindowEdgeSmoothing = 0;
    Path languageFile;
    Path keymapFile;
    int32_t mainWindowZoom = 0;
};
