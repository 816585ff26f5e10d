// The search of replace, the recording of its matches, the builder of the
// replacement text, and the separator match of split.
#include <cstring>
#include <memory>

#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_regex_internal.h"
#include "object_runtime/js_string_internal.h"
#include "values/variables.h"

int64_t JS_RegExpSearch(KXObjectBase* regexp, std::string_view subject, JSRegexMatch* out, int64_t start) {
    // One call of the matcher tries every position from start on, so a
    // failed search is final.
    if (JSRegex_Match(regexp, subject, start, kJSRegexPairsLong, out) != 1) {
        JSRegex_SetLastIndex(regexp, 0, false);
        return -1;
    }
    const int64_t end = out->End(0);
    JSRegex_SetLastIndex(regexp, static_cast<double>(end), true);
    return end;
}

JSReplaceMatch JSRegex_Record(const JSRegexMatch& match, std::string_view subject) {
    JSReplaceMatch record(static_cast<size_t>(match.rc));
    for (int k = 0; k < match.rc; ++k) {
        JSReplaceEntry& e = record[static_cast<size_t>(k)];
        e.start = match.Start(k);
        e.end = match.End(k);
        e.hasText = true;
        e.text = std::string(match.Text(subject, k));
    }
    return record;
}

namespace {

std::string_view Range(std::string_view s, int64_t from, int64_t to) {
    if (from < 0) from = 0;
    if (to > static_cast<int64_t>(s.size())) to = static_cast<int64_t>(s.size());
    if (to <= from) return {};
    return s.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void JS_ExpandReplacementTemplate(JSTextBuffer* out, std::string_view t, const JSReplaceMatch& m, std::string_view s,
                                  size_t start, bool groupReferences) {
    const int64_t ms = m[0].start;
    const int64_t me = m[0].end;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '$') {
            out->AppendChar(t[i]);
            continue;
        }
        if (i + 1 >= t.size()) {
            out->AppendChar('$');
            return;
        }
        const char c = t[++i];
        if (c == '$') {
            out->AppendChar('$');
        } else if (c == '&') {
            if (m[0].hasText) out->Append(m[0].text);
        } else if (c == '\'') {
            out->Append(Range(s, me, static_cast<int64_t>(s.size())));
        } else if (c == '`') {
            out->Append(Range(s, static_cast<int64_t>(start), ms));
        } else if (groupReferences && IsDigit(c)) {
            size_t index = static_cast<size_t>(c - '0');
            if (m.size() >= 10 && i + 1 < t.size() && IsDigit(t[i + 1]))
                index = index * 10 + static_cast<size_t>(t[++i] - '0');
            if (index < m.size() && m[index].hasText) out->Append(m[index].text);
        } else {
            out->AppendChar('$');
            out->AppendChar(c);
        }
    }
}

namespace {

// The text of what the replacer returns for one match; false when it threw.
// The call's arguments are the match's texts, its place and the subject.
bool CallReplacer(JSTextBuffer* out, JSRepeatedCall& replacer, const JSReplaceMatch& m, const KXValue* subjectValue) {
    KXValue* args = replacer.Args();
    for (size_t k = 0; k < m.size(); ++k) JSString_MakeValue(&args[k], m[k].text);
    KXValue_SetReal(&args[m.size()], static_cast<double>(m[0].start));
    KXValue_CopyInto(&args[m.size() + 1], subjectValue);
    KXValue returned;
    KXValue_SetReal(&returned, 0);
    bool ok = replacer.Call(&returned) != 2;
    if (ok) {
        std::string text;
        ok = JSString_ValueText(&returned, &text);
        if (ok) out->Append(text);
    }
    KXValue_Free(&returned);
    return ok;
}

}  // namespace

bool JS_BuildReplacement(JSTextBuffer* out, const KXValue* replacer, std::string_view templateText,
                         std::string_view subject, const KXValue* subjectValue, size_t start,
                         const std::vector<JSReplaceMatch>& matches) {
    // The calls of one replace are set up once for as long as the matches
    // give the same number of texts (a match records the groups up to the
    // last one that took part).
    std::unique_ptr<JSRepeatedCall> call;
    size_t callTexts = 0;
    for (size_t i = 0; i < matches.size(); ++i) {
        const JSReplaceMatch& m = matches[i];
        if (replacer && (!call || callTexts != m.size())) {
            call.reset();
            call = std::make_unique<JSRepeatedCall>(g_pGlobal, replacer->pObj, static_cast<int>(m.size() + 2));
            callTexts = m.size();
        }
        const int64_t next = i + 1 < matches.size() ? matches[i + 1][0].start : static_cast<int64_t>(subject.size());
        if (i == 0) out->Append(Range(subject, static_cast<int64_t>(start), m[0].start));
        if (replacer) {
            if (!CallReplacer(out, *call, m, subjectValue)) return false;
        } else {
            JS_ExpandReplacementTemplate(out, templateText, m, subject, start, true);
        }
        out->Append(Range(subject, m[0].end, next));
    }
    return true;
}

std::optional<size_t> JS_SplitMatch(std::string_view subject, size_t q, std::string_view separator) {
    if (q > subject.size() || separator.size() > subject.size() - q) return std::nullopt;
    if (separator.empty() || subject.compare(q, separator.size(), separator) == 0) return q + separator.size();
    return std::nullopt;
}
