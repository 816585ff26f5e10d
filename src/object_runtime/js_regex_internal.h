// The matcher under the RegExp methods and the routines of replace and
// split: searching from a start position, recording matches, building the
// replacement text and matching a text separator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "object_runtime/js_text_buffer.h"
#include "values/object_base.h"
#include "values/value.h"

// Pairs the matcher reports: 33 for exec, replace and split, 10 for test and
// search (the whole match first, then the capture groups in order).
inline constexpr int kJSRegexPairsLong = 33;
inline constexpr int kJSRegexPairsShort = 10;

// One match: rc pairs were set (the whole match and the groups up to the
// highest one that matched); an unset pair holds -1, -1.
struct JSRegexMatch {
    int32_t rc = 0;
    std::vector<int64_t> pairs;  // start, end for each pair

    int64_t Start(int k) const { return pairs[static_cast<size_t>(2 * k)]; }
    int64_t End(int k) const { return pairs[static_cast<size_t>(2 * k + 1)]; }
    // A group below rc has a text (empty when the group did not take part);
    // one at or above rc has none.
    bool HasText(int k) const { return k >= 0 && k < rc; }
    std::string_view Text(std::string_view subject, int k) const;
};

// Which wording the matcher uses for an error code it has no name for.
enum class JSRegexWording { kExec, kSearch };

// Searches regexp's pattern on subject for the first match at or after
// start. 1 a match, 0 none (also for start outside 0 ... subject length and
// for an object without a pattern), -1 a matcher error (its line written to
// the debug-output console).
int JSRegex_Match(KXObjectBase* regexp, std::string_view subject, int64_t start, int pairCount, JSRegexMatch* out,
                  JSRegexWording wording = JSRegexWording::kExec);

// An object value of class "RegExp".
bool JSRegex_IsRegExp(const KXValue* value);
// The "global" flag read through [[Get]].
bool JSRegex_Global(KXObjectBase* regexp);
void JSRegex_SetLastIndex(KXObjectBase* regexp, double value, bool throwFlag);
// Constructs a RegExp from (pattern, flags) into result; false when the
// construction threw.
bool JSRegex_Construct(KXValue* result, int argc, const KXValue* args);

// The search of exec and test: from "lastIndex" when "global" is set, else
// from 0; writes nothing. 1 a match (out filled), 0 none or a matcher error.
int JSRegex_Exec(KXObjectBase* regexp, std::string_view subject, int pairCount, JSRegexMatch* out);
// exec whole: the search, the "lastIndex" update, and result := the match
// Array (element k the text of group k, "index", "input") or null. 1 a
// match, 0 none, -1 the method must return (an exception is pending).
int JSRegex_ExecArray(KXObjectBase* regexp, std::string_view subject, KXValue* result);

// ---- replace and split ----

// Searches from start for replace: on a match "lastIndex" becomes the end of
// the whole match (thrown on refusal) and that end is returned; otherwise
// "lastIndex" becomes 0 and the result is -1. A failed search ends the
// search: the matcher has already tried every later position.
int64_t JS_RegExpSearch(KXObjectBase* regexp, std::string_view subject, JSRegexMatch* out, int64_t start);

// A recorded match of replace: its substrings in order, entry 0 the whole
// match.
struct JSReplaceEntry {
    int64_t start = -1;
    int64_t end = -1;
    bool hasText = false;
    std::string text;
};
using JSReplaceMatch = std::vector<JSReplaceEntry>;
JSReplaceMatch JSRegex_Record(const JSRegexMatch& match, std::string_view subject);

// Appends the template with its "$" patterns expanded for match m of
// subject s: "$$", "$&" (the match), "$`" (from start to the match), "$'"
// (after the match) and, with groupReferences, "$n" and "$nn" (a group's
// text; two digits only when there are ten substrings or more). Any other
// "$" stands for itself.
void JS_ExpandReplacementTemplate(JSTextBuffer* out, std::string_view templateText, const JSReplaceMatch& m,
                                  std::string_view subject, size_t start, bool groupReferences);

// Appends to out the subject from start with the recorded matches replaced:
// by the template text (its "$" patterns expanded) or, when replacer is
// given, by the text of what the function returns for (match, groups...,
// position, subject). False when the replacer or the conversion of its
// result threw.
bool JS_BuildReplacement(JSTextBuffer* out, const KXValue* replacer, std::string_view templateText,
                         std::string_view subject, const KXValue* subjectValue, size_t start,
                         const std::vector<JSReplaceMatch>& matches);

// Where a text separator's match at q ends, or none: the separator's bytes
// at q (an empty separator matches at every q up to the subject's length).
std::optional<size_t> JS_SplitMatch(std::string_view subject, size_t q, std::string_view separator);
