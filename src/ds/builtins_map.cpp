// ds_map_* built-ins. Every handler runs whole under the ds lock, which the
// producers of event maps on other threads take as well.
#include "ds/builtins_common.h"
#include "ds/map_lookup.h"

using namespace ds_builtin;

namespace {

[[gnu::always_inline]] inline CDS_Map* MapArg(const KXValue* args, int i = 0) { return Lookup(DS_MapTable(), args, i); }

constexpr char kInvalidList[] = "Invalid list index for value";
constexpr char kInvalidMap[] = "Invalid map index for value";

bool NestedExists(bool is_map, int id) {
    return is_map ? DS_MapTable().Get(id) != nullptr : DS_ListTable().Get(id) != nullptr;
}

// ds_map_add_list / ds_map_add_map: the value must be a plain real naming a live structure.
void AddNested(KXValue* result, KXValue* args, bool is_map) {
    DsLockGuard lock;
    SetResultReal(result, 0);
    CDS_Map* map = MapArg(args);
    if (!map) return;
    KXValue& value = args[2];
    const int id = dsv::KindWord(value) == dsv::kReal ? dsv::ToInt32(value) : -1;
    if (dsv::KindWord(value) != dsv::kReal || !NestedExists(is_map, id)) {
        ds_internal::ReportError(is_map ? kInvalidMap : kInvalidList);
        return;
    }
    // The argument itself carries the mark from here on.
    dsv::SetKindWord(value, is_map ? dsv::kMarkMap : dsv::kMarkList);
    if (map->Add(args[1], value)) SetResultReal(result, 1);
}

// ds_map_replace_list / ds_map_replace_map: any number kind naming a live structure.
void ReplaceNested(KXValue* result, KXValue* args, bool is_map) {
    DsLockGuard lock;
    SetResultReal(result, 0);
    const int map_id = KXGI32(args, 0);
    CDS_Map* map = MapArg(args);
    if (!map) return;
    const int id = KXGI32(args, 2);
    if (is_map && id == map_id) {
        ds_internal::ReportError("Unable to use same map for replace");
        return;
    }
    if (!NestedExists(is_map, id)) {
        ds_internal::ReportError(is_map ? kInvalidMap : kInvalidList);
        return;
    }
    KXValue& value = args[2];
    dsv::SetKindWord(value, (dsv::KindWord(value) & 0x0FFFFFFFu) | (is_map ? dsv::kMarkMap : dsv::kMarkList));
    if (map->Replace(args[1], value)) SetResultReal(result, 1);
}

void SetKeyOf(KXValue* result, const CDS_MapEntry* entry) {
    if (entry)
        SetResultUnmarkedCopy(result, entry->key);
    else
        SetResultUndefined(result);
}

}  // namespace

BUILTIN_FUNCTION(F_DsMapCreate) {
    DsLockGuard lock;
    const int buckets = argc == 1 ? KXGI32(args, 0) : CDS_Map::kDefaultBuckets;
    const int id = DSMap_FindFreeSlot();
    if (id >= 0) DS_MapTable().Store(id, new CDS_Map(buckets));
    SetResultReal(result, id);
}

BUILTIN_FUNCTION(F_DsMapDestroy) {
    DsLockGuard lock;
    const int id = KXGI32(args, 0);
    if (!DS_MapTable().InRange(id)) {
        NoSuchStructure();
        return;
    }
    DS_MapTable().Destroy(id);
}

BUILTIN_FUNCTION(F_DsMapClear) {
    DsLockGuard lock;
    if (CDS_Map* map = MapArg(args)) map->Clear();
}

BUILTIN_FUNCTION(F_DsMapCopy) {
    DsLockGuard lock;
    CDS_Map* dst = MapArg(args);
    if (!dst) return;
    if (CDS_Map* src = MapArg(args, 1)) dst->Copy(*src);
}

BUILTIN_FUNCTION(F_DsMapSize) {
    DsLockGuard lock;
    if (CDS_Map* map = MapArg(args)) SetResultReal(result, map->Size());
}

BUILTIN_FUNCTION(F_DsMapEmpty) {
    DsLockGuard lock;
    if (CDS_Map* map = MapArg(args)) SetResultReal(result, map->Empty() ? 1 : 0);
}

BUILTIN_FUNCTION(F_DsMapAdd) {
    DsLockGuard lock;
    SetResultReal(result, 0);
    CDS_Map* map = MapArg(args);
    if (map && map->Add(args[1], args[2])) SetResultReal(result, 1);
}

BUILTIN_FUNCTION(F_DsMapSet) {
    DsLockGuard lock;
    if (CDS_Map* map = MapArg(args)) map->Set(args[1], args[2], nullptr);
}

BUILTIN_FUNCTION(F_DsMapSetPre) {
    DsLockGuard lock;
    dsv::CopyRef(*result, args[2]);  // before the id check: also the answer for a bad id
    if (CDS_Map* map = MapArg(args)) map->Set(args[1], args[2], nullptr);
}

BUILTIN_FUNCTION(F_DsMapSetPost) {
    DsLockGuard lock;
    CDS_Map* map = MapArg(args);
    if (!map) return;
    map->Set(args[1], args[2], result);
    dsv::SetKindWord(*result, dsv::KindWord(*result) & dsv::kKindMask);
}

BUILTIN_FUNCTION(F_DsMapAddList) { AddNested(result, args, false); }
BUILTIN_FUNCTION(F_DsMapAddMap) { AddNested(result, args, true); }

BUILTIN_FUNCTION(F_DsMapReplace) {
    DsLockGuard lock;
    SetResultReal(result, 0);
    CDS_Map* map = MapArg(args);
    if (map && map->Replace(args[1], args[2])) SetResultReal(result, 1);
}

BUILTIN_FUNCTION(F_DsMapReplaceList) { ReplaceNested(result, args, false); }
BUILTIN_FUNCTION(F_DsMapReplaceMap) { ReplaceNested(result, args, true); }

BUILTIN_FUNCTION(F_DsMapDelete) {
    DsLockGuard lock;
    if (CDS_Map* map = MapArg(args)) map->Delete(args[1]);
}

BUILTIN_FUNCTION(F_DsMapExists) {
    DsLockGuard lock;
    if (CDS_Map* map = MapArg(args)) SetResultReal(result, map->Exists(args[1]) ? 1 : 0);
}

BUILTIN_FUNCTION(F_DsMapFindValue) {
    DsLockGuard lock;
    CDS_Map* map = MapArg(args);
    if (!map) return;
    if (const CDS_MapEntry* entry = map->Find(args[1]))
        SetResultUnmarkedCopy(result, entry->value);
    else
        SetResultUndefined(result);
}

// The handlers' answers for a live map, a number id, a plain or text key
// and plain or text values; a bad id is left to the handler's report. A
// key keeps its kind (an int32 3 and a real 3 are one key, the first added
// is kept) exactly as the handler's Add and Find treat it; comparing such a
// key with any other runs no script and reports nothing.
//
// Each is written once in its borrowing form, which counts no argument's
// text up or down (the map takes its own reference of what it keeps) and
// reads each argument where it lies; the fast entry is that form and the
// let-go of the call's own references. The answer may go where the last
// argument lies: each reads what it needs of it first.
bool BorrowedDsMapAdd(KXValue* result, const KXValue& id, const KXValue& key, const KXValue* value) {
    if (value == nullptr) return false;
    const bool realKey = dsv::KindWord(key) == dsv::kReal;
    if (!(realKey || IsPlainOrText(key)) || !IsPlainOrText(*value)) return false;
    DsLockGuard lock;
    CDS_Map* map = IdLookup(DS_MapTable(), id);
    if (!map) return false;
    const bool added = realKey ? map->AddRealKey(key, *value) : map->Add(key, *value);
    KXValue_SetReal(result, added ? 1.0 : 0.0);
    return true;
}

namespace {

// A key the held-record path serves (CDS_Map::HeldTextEntry): a text
// whose record keeps its hash.
[[gnu::always_inline]] inline bool HeldTextCandidate(const KXValue& key) {
    return dsv::KindWord(key) == dsv::kString && key.pRefString != nullptr && key.pRefString->m_hashKnown;
}

[[gnu::noinline]] bool SetAnyKey(KXValue* result, const KXValue& id, const KXValue& key, const KXValue& value) {
    DsLockGuard lock;
    CDS_Map* map = IdLookup(DS_MapTable(), id);
    if (!map) return false;
    map->SetInLine(key, value);
    KXValue_SetReal(result, 0.0);
    return true;
}

}  // namespace

// The key met again as the map's own record is answered first with no
// call in between (the look-up of any other key is a call of its own), so
// that the commonest set pays for no registers it does not use.
bool BorrowedDsMapSet(KXValue* result, const KXValue& id, const KXValue& key, const KXValue* value) {
    if (value == nullptr) return false;
    // (A held text candidate is a plain text key: its kind word alone is
    // the key's test.)
    if (HeldTextCandidate(key)) {
        DsLockGuard lock;
        CDS_Map* map = IdLookup(DS_MapTable(), id);
        if (!map) return false;
        if (CDS_MapEntry* entry = map->HeldTextEntry(key)) {
            // A real over a value that holds nothing counted, the commonest
            // set, is a plain copy: the kind word is the real's alone, so it
            // carries no mark to note and is the value's whole test.
            if (dsv::KindWord(*value) == dsv::kReal && !KXValue_NeedsRelease(&entry->value))
                entry->value = *value;
            else if (IsPlainOrText(*value))
                map->SetHeldValue(*entry, *value);
            else
                return false;
            KXValue_SetReal(result, 0.0);
            return true;
        }
    }
    if (!IsPlainOrText(*value) || !IsPlainOrText(key)) return false;
    return SetAnyKey(result, id, key, *value);
}

namespace {

// Find and exists: the entry of a plain or text key (null: none) handed
// to `answer`, under the lock, to write the result; false where the call
// is the handler's.
template <class Answer>
[[gnu::noinline]] bool AnswerOfAnyKey(KXValue* result, const KXValue& id, const KXValue& key, Answer answer) {
    // The answer may go where the key lies: the key is read first.
    const KXValue held = key;
    const bool realKey = dsv::KindWord(held) == dsv::kReal;
    if (!realKey && !IsPlainOrText(held)) return false;
    DsLockGuard lock;
    CDS_Map* map = IdLookup(DS_MapTable(), id);
    if (!map) return false;
    return answer(realKey ? map->FindRealKey(held) : map->FindInLine(held), result);
}

// The same, a key met again as the map's own record answered first (see
// BorrowedDsMapSet).
template <class Answer>
[[gnu::always_inline]] inline bool AnswerOfEntry(KXValue* result, const KXValue& id, const KXValue& key,
                                                 const KXValue* value, Answer answer) {
    if (value != nullptr) return false;
    if (HeldTextCandidate(key)) {
        DsLockGuard lock;
        CDS_Map* map = IdLookup(DS_MapTable(), id);
        if (!map) return false;
        if (const CDS_MapEntry* entry = map->HeldTextEntry(key)) return answer(entry, result);
    }
    return AnswerOfAnyKey(result, id, key, answer);
}

}  // namespace

bool BorrowedDsMapFindValue(KXValue* result, const KXValue& id, const KXValue& key, const KXValue* value) {
    return AnswerOfEntry(result, id, key, value, [](const CDS_MapEntry* entry, KXValue* out) {
        // (The answer writes `out` only when it answers.)
        if (entry) return AnswerPlainOrText(out, entry->value);
        KXValue_SetUndefined(out);
        return true;
    });
}

bool BorrowedDsMapExists(KXValue* result, const KXValue& id, const KXValue& key, const KXValue* value) {
    return AnswerOfEntry(result, id, key, value, [](const CDS_MapEntry* entry, KXValue* out) {
        KXValue_SetReal(out, entry != nullptr ? 1.0 : 0.0);
        return true;
    });
}

namespace {

// A borrowing form answering a call whose key and value hold references
// of their own: those are let go once it has answered (copied first, as
// the answer may be written over them).
template <BuiltinBorrowingEntry borrowed>
bool Owned(KXValue* result, int argc, const KXValue* args) {
    if (argc < 2 || argc > 3) return false;
    const KXValue key = args[1];
    const KXValue value = argc == 3 ? args[2] : KXValue{};
    if (!borrowed(result, args[0], args[1], argc == 3 ? &args[2] : nullptr)) return false;
    LetGoText(key);
    if (argc == 3) LetGoText(value);
    return true;
}

}  // namespace

bool FastDsMapAdd(KXValue* result, int argc, const KXValue* args) {
    return Owned<BorrowedDsMapAdd>(result, argc, args);
}
bool FastDsMapSet(KXValue* result, int argc, const KXValue* args) {
    return Owned<BorrowedDsMapSet>(result, argc, args);
}
bool FastDsMapFindValue(KXValue* result, int argc, const KXValue* args) {
    return Owned<BorrowedDsMapFindValue>(result, argc, args);
}
bool FastDsMapExists(KXValue* result, int argc, const KXValue* args) {
    return Owned<BorrowedDsMapExists>(result, argc, args);
}

BUILTIN_FUNCTION(F_DsMapFindPrevious) {
    DsLockGuard lock;
    if (CDS_Map* map = MapArg(args)) SetKeyOf(result, map->FindPrevious(args[1]));
}

BUILTIN_FUNCTION(F_DsMapFindNext) {
    DsLockGuard lock;
    if (CDS_Map* map = MapArg(args)) SetKeyOf(result, map->FindNext(args[1]));
}

BUILTIN_FUNCTION(F_DsMapFindFirst) {
    DsLockGuard lock;
    if (CDS_Map* map = MapArg(args)) SetKeyOf(result, map->FindFirst());
}

BUILTIN_FUNCTION(F_DsMapFindLast) {
    DsLockGuard lock;
    if (CDS_Map* map = MapArg(args)) SetKeyOf(result, map->FindLast());
}

BUILTIN_FUNCTION(F_DsMapWrite) {
    DsLockGuard lock;
    if (CDS_Map* map = MapArg(args)) SetResultString(result, map->WriteToString());
}

BUILTIN_FUNCTION(F_DsMapRead) {
    DsLockGuard lock;
    CDS_Map* map = MapArg(args);
    if (!map) return;
    map->ReadFromString(KXGS(args, 1), LegacyFlagI32(argc, args));
}
