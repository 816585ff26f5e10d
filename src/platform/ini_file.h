// One INI document in memory: sections of key/value pairs, read from the save
// area or the bundle (or from a text), queried and changed by the ini_*
// built-ins, and written back to the save area as a whole.
//
// Both lists hold their entries newest first: reading a file puts the last
// section first and, inside a section, the last key first. Lookups walk from
// the newest entry, so of two equal names the one nearer the end of the file
// wins; writing walks the same way, so a rewritten file lists sections and
// keys in reverse order. Names compare exactly (case-sensitive).
//
// Text format written: "[name]" CR LF, then per key name=value CR LF, the
// value in double quotes; in single quotes when it holds a double quote; bare
// when it holds both (the reader has no escapes, so a value it could not read
// back is refused when written).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct IniKey {
    std::string name;
    std::string value;
};

struct IniSection {
    std::string name;
    std::vector<IniKey> keys;  // oldest first in memory; walked newest first
};

class IniFile {
  public:
    // Keeps the name and reads the file: from the save area when it exists
    // there, else from the bundle. A missing file gives an empty document.
    // The load flag only chose when the file was read; both read it.
    IniFile(const char* name, bool load = true);
    // An empty document without a name: never written to a file.
    static IniFile IniFileEmpty();
    // Replaces the content by the parse of a copy of the text.
    bool OpenFromString(const char* text);

    IniSection* FindSection(const char* name);
    IniKey* FindKey(const char* section, const char* key);

    // The value, or the default when the section or key is missing.
    const char* ReadString(const char* section, const char* key, const char* def);
    int ReadInt(const char* section, const char* key, int def);

    // Section "SYSTEM_COMMAND" is a command channel: key "INI_FILE_FLUSH" with
    // value "NOW" flushes at once; anything else there does nothing. A null
    // section or key gives false. A value that the text format cannot carry
    // (a line break; both kinds of quote together with a blank at an end, a
    // leading quote, '#' or ';') is refused with an error on the debug-output
    // console and gives false; the document is not changed.
    bool WriteString(const char* section, const char* key, const char* value);
    bool DeleteKey(const char* section, const char* key);
    bool DeleteSection(const char* section);

    // Builds the text; when modified and named writes it to the save area.
    // Clears modified in both cases.
    std::string Flush();
    int32_t GetTextLength() const;

    bool Modified() const { return modified_; }
    const std::string& Name() const { return name_; }
    bool HasName() const { return hasName_; }

  private:
    IniFile() = default;
    bool Parse(const std::string& text);

    std::string name_;
    bool hasName_ = false;
    std::vector<IniSection> sections_;  // oldest first in memory; walked newest first
    bool modified_ = false;
};

// Whether the INI text format can carry the value so that it reads back
// unchanged.
bool IniFile_CanWriteValue(const char* value);
