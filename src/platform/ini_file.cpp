/*
 * Reads INI text into sections and keys, answers lookups, takes changes and writes the whole
 * document back. A loaded file or a given text goes through Parse, which drives an IniParser along
 * a single position and appends to sections_. Lookups and changes share FindSection and FindKey,
 * whose pointers lead into the vectors and hold only until these grow or shrink. ValueForm links
 * both ends: WriteString refuses what it rejects, and Flush and GetTextLength ask it how a value
 * is quoted. Changes only set modified_; the save area is written when Flush runs.
 */
#include "platform/ini_file.h"

#include "platform/console.h"
#include "platform/save_area.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

bool IsBlankOrComment(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '#' || c == ';'; }

// The parse state over one text: position and line counter.
struct IniParser {
    // A reference, so the string must outlive the parser; Parse keeps both within one call.
    const std::string& text;
    size_t pos = 0;
    // Counts only the '\n' passed by SkipBlanksAndComments, so it is no true line number; ParseKey
    // just compares it before and after one skip.
    int line = 0;

    bool AtEnd() const { return pos >= text.size(); }
    char Peek() const { return text[pos]; }

    // Passes blanks, line ends and comments (from '#' or ';' to the line end).
    void SkipBlanksAndComments() {
        while (!AtEnd() && IsBlankOrComment(Peek())) {
            char c = Peek();
            // Stops before the line end, so the next turn counts that '\n'. CR LF counts as one
            // line.
            if (c == '#' || c == ';') {
                while (!AtEnd() && Peek() != '\r' && Peek() != '\n') ++pos;
                continue;
            }
            if (c == '\n') ++line;
            ++pos;
        }
    }

    // "[name]": everything before the next '[' is passed over; the name is
    // not trimmed. None at the end or without a closing ']'.
    std::optional<std::string> ParseSection() {
        // Passing comments first keeps a '[' inside a leading comment from being taken as a
        // header: "; [old]" and then "[new]" gives "new".
        SkipBlanksAndComments();
        size_t open = text.find('[', pos);
        if (open == std::string::npos) {
            pos = text.size();
            return std::nullopt;
        }
        size_t close = text.find(']', open + 1);
        if (close == std::string::npos) {
            pos = text.size();
            return std::nullopt;
        }
        // For "[a]" at 0, open is 0 and close is 2: the name is the one character at 1 and reading
        // goes on at 3.
        pos = close + 1;
        return text.substr(open + 1, close - open - 1);
    }

    std::optional<IniKey> ParseKey() {
        SkipBlanksAndComments();
        // The '[' is left unread; Parse sees it there and starts a new section.
        if (AtEnd() || Peek() == '[') return std::nullopt;
        // The search for '=' crosses lines: a line without one becomes part
        // of the next key's name.
        size_t equals = text.find('=', pos);
        if (equals == std::string::npos) {
            pos = text.size();
            return std::nullopt;
        }
        // Trims the right end only, as the skip above has already passed what stood on the left.
        // '#' and ';' at the end of a name are cut too.
        size_t nameEnd = equals;
        while (nameEnd > pos && IsBlankOrComment(text[nameEnd - 1])) --nameEnd;
        IniKey key;
        key.name = text.substr(pos, nameEnd - pos);
        pos = equals + 1;
        // The skip below may run over the line end. Then the key is dropped and reading resumes at
        // the next entry: "a=" followed by a line "b=1" yields only b. An empty value is kept when
        // quoted, as Flush writes it.
        int lineBefore = line;
        SkipBlanksAndComments();
        if (line != lineBefore) return std::nullopt;  // nothing on the key's own line

        if (!AtEnd() && (Peek() == '"' || Peek() == '\'')) {
            // Inside quotes '#', ';' and outer blanks belong to the value; only the same quote or
            // the line end closes it.
            char quote = Peek();
            size_t start = ++pos;
            while (!AtEnd() && Peek() != quote && Peek() != '\r' && Peek() != '\n') ++pos;
            key.value = text.substr(start, pos - start);
            // The rest of the line after the closing quote is ignored.
            while (!AtEnd() && Peek() != '\r' && Peek() != '\n') ++pos;
        } else {
            // Bare text ends at a comment: from 5 # fast the value is "5", the blank before '#'
            // being trimmed.
            size_t start = pos;
            while (!AtEnd() && Peek() != '#' && Peek() != ';' && Peek() != '\r' && Peek() != '\n') ++pos;
            size_t end = pos;
            while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
            key.value = text.substr(start, end - start);
        }
        return key;
    }
};

// How a value is written so that it reads back unchanged: in double quotes;
// in single quotes when it holds a double quote; bare when it holds both
// quotes (read bare, a value must not start with a quote, hold '#', ';' or
// start or end with a blank). kNone: the format cannot carry it.
enum class ValueQuote { kDouble, kSingle, kBare, kNone };

ValueQuote ValueForm(std::string_view value) {
    if (value.find_first_of("\r\n") != std::string_view::npos) return ValueQuote::kNone;
    bool hasDouble = value.find('"') != std::string_view::npos;
    bool hasSingle = value.find('\'') != std::string_view::npos;
    if (!hasDouble) return ValueQuote::kDouble;
    if (!hasSingle) return ValueQuote::kSingle;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // Both quotes occur in the value here, so it is not empty and front() and back() are valid.
    // The text say "it's" passes as bare; "it's" ok, with its leading double quote, does not.
    if (value.front() == '"' || value.front() == '\'' || blank(value.front()) || blank(value.back()) ||
        value.find_first_of("#;") != std::string_view::npos)
        return ValueQuote::kNone;
    return ValueQuote::kBare;
}

}  // namespace

// Null passes because WriteString stores it as an empty value.
bool IniFile_CanWriteValue(const char* value) { return value == nullptr || ValueForm(value) != ValueQuote::kNone; }

IniFile::IniFile(const char* name, bool /*load*/) {
    if (name == nullptr) return;
    name_ = name;
    // Set even when no file is found, so a Flush after a change can create it. Loading leaves
    // modified_ false: a flush without changes writes nothing.
    hasName_ = true;
    std::optional<FileBytes> bytes = LoadSave_ReadSaveOrBundleFile(name);
    if (bytes) Parse(std::string(bytes->begin(), bytes->end()));
}

IniFile IniFile::IniFileEmpty() { return IniFile(); }

bool IniFile::OpenFromString(const char* text) {
    // Parse appends, so the old sections must go first; a null text therefore leaves an empty
    // document. modified_ stays as it was.
    sections_.clear();
    if (text == nullptr) return false;
    return Parse(std::string(text));
}

bool IniFile::Parse(const std::string& text) {
    IniParser parser{text};
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) parser.pos = 3;
    std::optional<std::string> first = parser.ParseSection();
    // Text without a section header still counts as parsed and gives no sections.
    if (!first) return true;
    sections_.push_back(IniSection{std::move(*first), {}});
    IniSection* current = &sections_.back();
    while (!parser.AtEnd()) {
        // Each turn moves the position or ends the loop: ParseKey consumes an entry, or stops at
        // the end or at a '[', which the branch below consumes.
        if (std::optional<IniKey> key = parser.ParseKey()) {
            current->keys.push_back(std::move(*key));
        } else if (!parser.AtEnd() && parser.Peek() == '[') {
            std::optional<std::string> name = parser.ParseSection();
            if (!name) break;
            sections_.push_back(IniSection{std::move(*name), {}});
            // push_back may move the sections in memory, so the pointer must be taken again.
            current = &sections_.back();
        }
    }
    return true;
}

IniSection* IniFile::FindSection(const char* name) {
    if (name == nullptr) return nullptr;
    for (auto it = sections_.rbegin(); it != sections_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

IniKey* IniFile::FindKey(const char* section, const char* key) {
    IniSection* s = FindSection(section);
    if (s == nullptr || key == nullptr) return nullptr;
    for (auto it = s->keys.rbegin(); it != s->keys.rend(); ++it)
        if (it->name == key) return &*it;
    return nullptr;
}

const char* IniFile::ReadString(const char* section, const char* key, const char* def) {
    IniKey* k = FindKey(section, key);
    // The pointer leads into the stored value and goes stale once that key is rewritten or
    // removed.
    return k ? k->value.c_str() : def;
}

int IniFile::ReadInt(const char* section, const char* key, int def) {
    IniKey* k = FindKey(section, key);
    // Text that is no number gives 0, not the default: "12abc" reads as 12, "abc" as 0.
    return k ? std::atoi(k->value.c_str()) : def;
}

bool IniFile::WriteString(const char* section, const char* key, const char* value) {
    if (section == nullptr || key == nullptr) return false;
    if (std::strcmp(section, "SYSTEM_COMMAND") == 0) {
        // Set before the flush, so the command writes a named document even when no key has
        // changed. No key is stored for this section.
        modified_ = true;
        if (std::strcmp(key, "INI_FILE_FLUSH") == 0 && value != nullptr && std::strcmp(value, "NOW") == 0) Flush();
        return true;
    }
    if (!IniFile_CanWriteValue(value)) {
        DebugConsole().Output(
            "INI write refused: the value of key '%s' in section '%s' cannot be kept "
            "by the file (a line break, or both quote characters with a blank, '#' "
            "or ';')\n",
            key, section);
        return false;
    }
    modified_ = true;
    IniKey* k = FindKey(section, key);
    if (k == nullptr) {
        IniSection* s = FindSection(section);
        if (s == nullptr) {
            sections_.push_back(IniSection{section, {}});
            s = &sections_.back();
        }
        // Appending makes the key the newest. Its pointer is taken only afterwards, since
        // push_back may move the keys.
        s->keys.push_back(IniKey{key, {}});
        k = &s->keys.back();
    }
    k->value = value ? value : "";
    return true;
}

bool IniFile::DeleteKey(const char* section, const char* key) {
    IniSection* s = FindSection(section);
    if (s == nullptr || key == nullptr) return false;
    for (auto it = s->keys.rbegin(); it != s->keys.rend(); ++it) {
        if (it->name == key) {
            // A reverse iterator's base() lies one past its element, so next(it).base() is the
            // element itself. With keys a, b, a the last one goes, and lookups then find the first
            // a.
            s->keys.erase(std::next(it).base());
            modified_ = true;
            return true;
        }
    }
    return false;
}

bool IniFile::DeleteSection(const char* section) {
    if (section == nullptr) return false;
    for (auto it = sections_.rbegin(); it != sections_.rend(); ++it) {
        if (it->name == section) {
            // The section's keys go with it; an older section of the same name is then the one
            // found.
            sections_.erase(std::next(it).base());
            modified_ = true;
            return true;
        }
    }
    return false;
}

int32_t IniFile::GetTextLength() const {
    int64_t length = 0;
    for (const IniSection& s : sections_) {
        // Brackets and CR LF make 4; '=', two quotes and CR LF make 5 per key, less 2 when bare.
        // Section "a" with k="1" gives 5 + 7 = 12 bytes.
        length += static_cast<int64_t>(s.name.size()) + 4;
        for (const IniKey& k : s.keys) {
            length += static_cast<int64_t>(k.name.size() + k.value.size()) + 5;
            if (ValueForm(k.value) == ValueQuote::kBare) length -= 2;
        }
    }
    return static_cast<int32_t>(length);
}

std::string IniFile::Flush() {
    std::string text;
    text.reserve(static_cast<size_t>(GetTextLength()));
    for (auto s = sections_.rbegin(); s != sections_.rend(); ++s) {
        text += '[';
        text += s->name;
        text += "]\r\n";
        for (auto k = s->keys.rbegin(); k != s->keys.rend(); ++k) {
            // WriteString refuses values the format cannot carry, and a
            // parsed value always fits one of the forms.
            ValueQuote form = ValueForm(k->value);
            text += k->name;
            text += '=';
            if (form == ValueQuote::kBare) {
                text += k->value;
            } else {
                char quote = form == ValueQuote::kSingle ? '\'' : '"';
                text += quote;
                text += k->value;
                text += quote;
            }
            text += "\r\n";
        }
    }
    // The text is returned in any case; an unchanged or nameless document just skips the save.
    if (modified_ && hasName_ && !LoadSave_WriteFile(name_.c_str(), text.data(), text.size()))
        DebugConsole().Output("INI file '%s' could not be written\n", name_.c_str());
    modified_ = false;
    return text;
}
