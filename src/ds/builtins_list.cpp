// ds_list_* built-ins. None takes the ds lock: the list's clear and destructor,
// which destroy nested structures, take it themselves.
#include "ds/builtins_common.h"

using namespace ds_builtin;

namespace {
[[gnu::always_inline]] inline CDS_List* ListArg(const KXValue* args, int i = 0) {
    return Lookup(DS_ListTable(), args, i);
}

// A null text returns without touching the list, so a call with no usable string leaves its
// contents as they were.
void ReadText(CDS_List* list, int argc, const KXValue* args) {
    const char* text = KXGS(args, 1);
    if (text) list->ReadFromString(text, LegacyFlagI32(argc, args));
}

// Flags one stored element as holding a nested list or map. The element is changed in place
// through the pointer from Get, so its payload and position stay the same. A bad id leaves result
// unwritten, while a position without an element answers undefined.
void Mark(KXValue* result, const KXValue* args, uint32_t mark) {
    CDS_List* list = ListArg(args);
    if (!list) return;
    KXValue* item = list->Get(KXGI32(args, 1));
    if (!item) {
        SetResultUndefined(result);
        return;
    }
    // The OR keeps the kind bits and whatever mark is already there, so marking the same element
    // twice changes nothing.
    dsv::SetKindWord(*item, dsv::KindWord(*item) | mark);
    SetResultUnmarkedCopy(result, *item);
}
}  // namespace

BUILTIN_FUNCTION(F_DsListCreate) {
    const int id = DSList_FindFreeSlot();
    // A negative id means no slot was found: nothing is allocated, and that negative id goes back
    // to the script as the answer.
    if (id >= 0) DS_ListTable().Store(id, new CDS_List);
    SetResultReal(result, id);
}

BUILTIN_FUNCTION(F_DsListDestroy) {
    const int id = KXGI32(args, 0);
    // An empty slot inside the table is ignored; only an id outside it reports.
    if (!DS_ListTable().InRange(id)) {
        NoSuchStructure();
        return;
    }
    DS_ListTable().Destroy(id);
}

BUILTIN_FUNCTION(F_DsListClear) {
    if (CDS_List* list = ListArg(args)) list->Clear();
}

BUILTIN_FUNCTION(F_DsListCopy) {
    CDS_List* dst = ListArg(args);
    // The destination is checked first, so with two bad ids the source is never looked up.
    if (!dst) return;
    if (CDS_List* src = ListArg(args, 1)) dst->Copy(src);
}

BUILTIN_FUNCTION(F_DsListSize) {
    if (CDS_List* list = ListArg(args)) SetResultReal(result, list->Size());
}

BUILTIN_FUNCTION(F_DsListEmpty) {
    if (CDS_List* list = ListArg(args)) SetResultReal(result, list->Empty() ? 1 : 0);
}

BUILTIN_FUNCTION(F_DsListAdd) {
    // A call without arguments has no id to read.
    CDS_List* list = argc > 0 ? DS_ListTable().Get(KXGI32(args, 0)) : nullptr;
    // A live list with no value to add, as in a call with the id alone, takes the same report as a
    // bad id.
    if (argc < 2 || !list) {
        NoSuchStructure();
        return;
    }
    // Values go in by argument order: with arguments (id, 5, 6), 5 is added before 6.
    for (int i = 1; i < argc; ++i) list->Add(args[i]);
}

BUILTIN_FUNCTION(F_DsListInsert) {
    if (CDS_List* list = ListArg(args)) list->Insert(KXGI32(args, 1), args[2]);
}

BUILTIN_FUNCTION(F_DsListReplace) {
    if (CDS_List* list = ListArg(args)) list->Replace(KXGI32(args, 1), args[2]);
}

BUILTIN_FUNCTION(F_DsListDelete) {
    if (CDS_List* list = ListArg(args)) list->Delete(KXGI32(args, 1));
}

BUILTIN_FUNCTION(F_DsListFindIndex) {
    if (CDS_List* list = ListArg(args)) SetResultReal(result, list->FindIndex(args[1]));
}

BUILTIN_FUNCTION(F_DsListFindValue) {
    CDS_List* list = ListArg(args);
    if (!list) return;
    const KXValue* item = list->Get(KXGI32(args, 1));
    if (item)
        SetResultUnmarkedCopy(result, *item);
    else
        SetResultUndefined(result);
}

// The handlers' answers for a live list, plain values and a number id and
// position; a bad id is left to the handler's report.
bool FastDsListAdd(KXValue* result, int argc, const KXValue* args) {
    // Returning false hands the whole call to the ordinary handler, so nothing may have changed by
    // then.
    if (argc < 2) return false;
    // Later values are tested before the first is added. If the test came during the adding, a
    // refusal at i = 2 would leave args[1] in the list and the handler would add it a second time.
    for (int i = 2; i < argc; ++i)
        if (!IsPlainValue(args[i])) return false;
    CDS_List* list = IsPlainValue(args[1]) ? IdLookup(DS_ListTable(), args[0]) : nullptr;
    if (!list) return false;
    // The first value apart: a call with one, by far the commonest, runs no loop.
    list->Add(args[1]);
    for (int i = 2; i < argc; ++i) list->Add(args[i]);
    KXValue_SetReal(result, 0.0);
    return true;
}

bool FastDsListFindValue(KXValue* result, int argc, const KXValue* args) {
    if (argc != 2) return false;
    CDS_List* list = IdLookup(DS_ListTable(), args[0]);
    int position = 0;
    // ItemAt is reached only once NumberIndex has accepted the position against the current size.
    if (!list || !NumberIndex(args[1], list->Size(), &position)) return false;
    // AnswerPlain can still decline the element found, and its false likewise leaves the call to
    // the handler.
    return AnswerPlain(result, list->ItemAt(position));
}

BUILTIN_FUNCTION(F_DsListMarkAsList) { Mark(result, args, dsv::kMarkList); }
BUILTIN_FUNCTION(F_DsListMarkAsMap) { Mark(result, args, dsv::kMarkMap); }

BUILTIN_FUNCTION(F_DsListSort) {
    if (CDS_List* list = ListArg(args)) list->Sort(KXGB(args, 1));
}

BUILTIN_FUNCTION(F_DsListShuffle) {
    if (CDS_List* list = ListArg(args)) list->Shuffle();
}

BUILTIN_FUNCTION(F_DsListWrite) {
    if (CDS_List* list = ListArg(args)) SetResultString(result, list->WriteToString());
}

BUILTIN_FUNCTION(F_DsListRead) {
    if (CDS_List* list = ListArg(args)) ReadText(list, argc, args);
}

BUILTIN_FUNCTION(F_DsListSet) {
    const int id = KXGI32(args, 0);
    CDS_List* list = ListArg(args);
    if (!list) return;
    const int position = KXGI32(args, 1);
    // A negative position is reported with the list's id and stops here, before Set sees it.
    if (position < 0) {
        ds_internal::OutputLine("LIST %d index is negative (%d)\n", id, position);
        return;
    }
    list->Set(position, args[2], nullptr);
}

BUILTIN_FUNCTION(F_DsListSetPost) {
    CDS_List* list = ListArg(args);
    if (!list) return;
    // Set writes its answer straight into result; the next line then cuts the kind word down to
    // the kKindMask bits, so a nesting mark does not travel out with it.
    list->Set(KXGI32(args, 1), args[2], result);
    dsv::SetKindWord(*result, dsv::KindWord(*result) & dsv::kKindMask);
}

BUILTIN_FUNCTION(F_DsListSetPre) {
    CDS_List* list = ListArg(args);
    if (!list) return;
    list->Set(KXGI32(args, 1), args[2], nullptr);
    // The answer is the argument itself, not a value read back from the list. A bad id has
    // returned by now, so result stays unwritten then, unlike the map counterpart, which answers
    // before its id check.
    dsv::CopyRef(*result, args[2]);
}

// ---------------------------------------------------------------------------
// For other subsystems.

CDS_List* DSList_Get(int id) {
    CDS_List* list = DS_ListTable().Get(id);
    // The report does not stop the caller: null is still returned and has to be tested.
    if (!list) NoSuchStructure();
    return list;
}

int DSList_Size(int id) {
    CDS_List* list = DSList_Get(id);
    // A bad id gives 0, the same number as an empty list; only the report from DSList_Get tells
    // them apart.
    return list ? list->Size() : 0;
}
