// ds_priority_*, ds_queue_* and ds_stack_* built-ins, and the two family-wide
// built-ins ds_exists and ds_set_precision.
#include "ds/builtins_common.h"
#include "ds/ds_compare.h"

using namespace ds_builtin;

namespace {

// Shared by priorities and queues; stacks are made by DSStack_Create instead. T needs a default
// constructor. When no slot is found the negative id is the answer and no object is allocated.
template <class T>
void Create(DsTable<T>& table, KXValue* result) {
    const int id = table.FindFreeSlot();
    if (id >= 0) table.Store(id, new T);
    SetResultReal(result, id);
}

// Destroy reports an empty slot too (unlike lists and maps).
template <class T>
void Destroy(DsTable<T>& table, const KXValue* args) {
    // Lookup is here for its check and report; the table then destroys by id, not through the
    // pointer found.
    if (Lookup(table, args, 0)) table.Destroy(KXGI32(args, 0));
}

// Both ids are resolved before any copying, so a missing source leaves the destination as it was.
// The destination comes first, and when it is missing the source id is not looked up.
template <class T>
void CopyFrom(DsTable<T>& table, const KXValue* args) {
    T* dst = Lookup(table, args, 0);
    if (!dst) return;
    if (T* src = Lookup(table, args, 1)) dst->Copy(src);
}

// This helper and the two below read the id from args[0], so a handler that may be called with no
// arguments has to test argc first. They return null for a bad id, and the handlers then return
// without writing result.
[[gnu::always_inline]] inline CDS_Priority* PriorityArg(const KXValue* args) {
    return Lookup(DS_PriorityTable(), args, 0);
}
[[gnu::always_inline]] inline CDS_Queue* QueueArg(const KXValue* args) { return Lookup(DS_QueueTable(), args, 0); }
[[gnu::always_inline]] inline CDS_Stack* StackArg(const KXValue* args) { return Lookup(DS_StackTable(), args, 0); }

}  // namespace

BUILTIN_FUNCTION(F_DsSetPrecision) { DS_SetPrecision(KXGR(args, 0)); }

BUILTIN_FUNCTION(F_DsExists) {
    // Maps are also produced on other threads under this lock, so it is held from the table read
    // to the answer.
    DsLockGuard lock;
    const int id = KXGI32(args, 0);
    // Stays false for a type number that matches no case, so an unknown type answers 0 instead of
    // reporting.
    bool live = false;
    // The tables are asked through Get rather than Lookup, because a dead id is an ordinary answer
    // here and must not raise the missing-structure report. Each pointer turns into a bool: null
    // is false.
    switch (KXGI32(args, 1)) {
        case kDsTypeMap:
            live = DS_MapTable().Get(id);
            break;
        case kDsTypeList:
            live = DS_ListTable().Get(id);
            break;
        case kDsTypeStack:
            live = DS_StackTable().Get(id);
            break;
        case kDsTypeQueue:
            live = DS_QueueTable().Get(id);
            break;
        case kDsTypeGrid:
            live = DS_GridTable().Get(id);
            break;
        case kDsTypePriority:
            live = DS_PriorityTable().Get(id);
            break;
        default:
            break;
    }
    SetResultReal(result, live ? 1 : 0);
}

// --- priority ----------------------------------------------------------------

BUILTIN_FUNCTION(F_DsPriorityCreate) { Create(DS_PriorityTable(), result); }
BUILTIN_FUNCTION(F_DsPriorityDestroy) { Destroy(DS_PriorityTable(), args); }
BUILTIN_FUNCTION(F_DsPriorityClear) {
    if (CDS_Priority* p = PriorityArg(args)) p->Clear();
}
BUILTIN_FUNCTION(F_DsPriorityCopy) { CopyFrom(DS_PriorityTable(), args); }
BUILTIN_FUNCTION(F_DsPrioritySize) {
    if (CDS_Priority* p = PriorityArg(args)) SetResultReal(result, p->Size());
}
BUILTIN_FUNCTION(F_DsPriorityEmpty) {
    if (CDS_Priority* p = PriorityArg(args)) SetResultReal(result, p->Empty() ? 1 : 0);
}
// args[1] is the value and args[2] its priority, the same order that ChangePriority takes.
BUILTIN_FUNCTION(F_DsPriorityAdd) {
    if (CDS_Priority* p = PriorityArg(args)) p->Add(args[1], args[2]);
}
BUILTIN_FUNCTION(F_DsPriorityChangePriority) {
    if (CDS_Priority* p = PriorityArg(args)) p->ChangePriority(args[1], args[2]);
}
BUILTIN_FUNCTION(F_DsPriorityFindPriority) {
    if (CDS_Priority* p = PriorityArg(args)) SetResultCopy(result, p->FindPriority(args[1]));
}
BUILTIN_FUNCTION(F_DsPriorityDeleteValue) {
    if (CDS_Priority* p = PriorityArg(args)) p->DeleteValue(args[1]);
}
// DeleteMin and DeleteMax are given result to fill themselves, while the two Find forms return a
// value that is then copied into it.
BUILTIN_FUNCTION(F_DsPriorityDeleteMin) {
    if (CDS_Priority* p = PriorityArg(args)) p->DeleteMin(*result);
}
BUILTIN_FUNCTION(F_DsPriorityFindMin) {
    if (CDS_Priority* p = PriorityArg(args)) SetResultCopy(result, p->FindMin());
}
BUILTIN_FUNCTION(F_DsPriorityDeleteMax) {
    if (CDS_Priority* p = PriorityArg(args)) p->DeleteMax(*result);
}
BUILTIN_FUNCTION(F_DsPriorityFindMax) {
    if (CDS_Priority* p = PriorityArg(args)) SetResultCopy(result, p->FindMax());
}
BUILTIN_FUNCTION(F_DsPriorityWrite) {
    if (CDS_Priority* p = PriorityArg(args)) SetResultString(result, p->WriteToString());
}
// The legacy flag is optional: with two arguments argc > 2 fails first, so args[2] is not read and
// the flag is false. A flag of 0.4 counts as false and 0.7 as true. Queues and stacks take theirs
// through LegacyFlagI32 instead.
BUILTIN_FUNCTION(F_DsPriorityRead) {
    CDS_Priority* p = PriorityArg(args);
    if (!p) return;
    // The priority's legacy flag reads as a bool (above 0.5).
    const bool legacy = argc > 2 && KXGB(args, 2);
    // A null text skips the read, so the priority queue keeps its contents.
    if (const char* text = KXGS(args, 1)) p->ReadFromString(text, legacy);
}

// --- queue ---------------------------------------------------------------------

BUILTIN_FUNCTION(F_DsQueueCreate) { Create(DS_QueueTable(), result); }
BUILTIN_FUNCTION(F_DsQueueDestroy) { Destroy(DS_QueueTable(), args); }
BUILTIN_FUNCTION(F_DsQueueClear) {
    if (CDS_Queue* q = QueueArg(args)) q->Clear();
}
BUILTIN_FUNCTION(F_DsQueueCopy) { CopyFrom(DS_QueueTable(), args); }
BUILTIN_FUNCTION(F_DsQueueSize) {
    if (CDS_Queue* q = QueueArg(args)) SetResultReal(result, q->Size());
}
BUILTIN_FUNCTION(F_DsQueueEmpty) {
    if (CDS_Queue* q = QueueArg(args)) SetResultReal(result, q->Empty() ? 1 : 0);
}
BUILTIN_FUNCTION(F_DsQueueEnqueue) {
    // With a live id and no value, nothing happens and nothing is reported;
    // a call without arguments has no id to read.
    if (argc < 1) {
        NoSuchStructure();
        return;
    }
    // Values enter from left to right: with arguments (id, 1, 2), 1 is enqueued before 2. With the
    // id alone the loop body never runs.
    if (CDS_Queue* q = QueueArg(args))
        for (int i = 1; i < argc; ++i) q->Enqueue(args[i]);
}
BUILTIN_FUNCTION(F_DsQueueDequeue) {
    if (CDS_Queue* q = QueueArg(args)) SetResultCopy(result, q->Dequeue());
}
// Head and Tail only look: the element stays in the queue, whereas Dequeue takes it out.
BUILTIN_FUNCTION(F_DsQueueHead) {
    if (CDS_Queue* q = QueueArg(args)) SetResultCopy(result, q->Head());
}
BUILTIN_FUNCTION(F_DsQueueTail) {
    if (CDS_Queue* q = QueueArg(args)) SetResultCopy(result, q->Tail());
}
BUILTIN_FUNCTION(F_DsQueueWrite) {
    if (CDS_Queue* q = QueueArg(args)) SetResultString(result, q->WriteToString());
}
BUILTIN_FUNCTION(F_DsQueueRead) {
    CDS_Queue* q = QueueArg(args);
    if (!q) return;
    // As with priorities, a null text leaves the queue unchanged.
    if (const char* text = KXGS(args, 1)) q->ReadFromString(text, LegacyFlagI32(argc, args));
}

// --- stack ---------------------------------------------------------------------

BUILTIN_FUNCTION(F_DsStackCreate) { SetResultReal(result, DSStack_Create()); }
BUILTIN_FUNCTION(F_DsStackDestroy) { Destroy(DS_StackTable(), args); }
BUILTIN_FUNCTION(F_DsStackClear) {
    if (CDS_Stack* s = StackArg(args)) s->Clear();
}
BUILTIN_FUNCTION(F_DsStackCopy) { CopyFrom(DS_StackTable(), args); }
BUILTIN_FUNCTION(F_DsStackSize) {
    if (CDS_Stack* s = StackArg(args)) SetResultReal(result, s->Size());
}
BUILTIN_FUNCTION(F_DsStackEmpty) {
    if (CDS_Stack* s = StackArg(args)) SetResultReal(result, s->Empty() ? 1 : 0);
}
BUILTIN_FUNCTION(F_DsStackPush) {
    // argc is tested before the id is read, so a call without arguments ends in the report below
    // instead of reading args[0].
    CDS_Stack* s = argc > 0 ? DS_StackTable().Get(KXGI32(args, 0)) : nullptr;
    // Stricter than enqueue: a live stack with no value to push is reported too, not passed over
    // in silence.
    if (argc < 2 || !s) {
        NoSuchStructure();
        return;
    }
    // The last argument ends on top: after pushing (id, 1, 2, 3), the next pop gives 3.
    for (int i = 1; i < argc; ++i) s->Push(args[i]);
}
BUILTIN_FUNCTION(F_DsStackPop) {
    if (CDS_Stack* s = StackArg(args)) SetResultCopy(result, s->Pop());
}
// Leaves the value on the stack, so repeated calls see the same element until a push or pop.
BUILTIN_FUNCTION(F_DsStackTop) {
    if (CDS_Stack* s = StackArg(args)) SetResultCopy(result, s->Top());
}
BUILTIN_FUNCTION(F_DsStackWrite) {
    if (CDS_Stack* s = StackArg(args)) SetResultString(result, s->WriteToString());
}
BUILTIN_FUNCTION(F_DsStackRead) {
    CDS_Stack* s = StackArg(args);
    if (!s) return;
    // The id is checked before the text is fetched, and a null text leaves the stack as it was.
    if (const char* text = KXGS(args, 1)) s->ReadFromString(text, LegacyFlagI32(argc, args));
}
