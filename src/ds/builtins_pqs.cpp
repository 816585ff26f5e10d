// ds_priority_*, ds_queue_* and ds_stack_* built-ins, and the two family-wide
// built-ins ds_exists and ds_set_precision.
#include "ds/builtins_common.h"
#include "ds/ds_compare.h"

using namespace ds_builtin;

namespace {

template <class T>
void Create(DsTable<T>& table, KXValue* result) {
    const int id = table.FindFreeSlot();
    if (id >= 0) table.Store(id, new T);
    SetReal(result, id);
}

// Destroy reports an empty slot too (unlike lists and maps).
template <class T>
void Destroy(DsTable<T>& table, const KXValue* args) {
    if (Lookup(table, args, 0)) table.Destroy(KXGI32(args, 0));
}

template <class T>
void CopyFrom(DsTable<T>& table, const KXValue* args) {
    T* dst = Lookup(table, args, 0);
    if (!dst) return;
    if (T* src = Lookup(table, args, 1)) dst->Copy(src);
}

CDS_Priority* PriorityArg(const KXValue* args) { return Lookup(DS_PriorityTable(), args, 0); }
CDS_Queue* QueueArg(const KXValue* args) { return Lookup(DS_QueueTable(), args, 0); }
CDS_Stack* StackArg(const KXValue* args) { return Lookup(DS_StackTable(), args, 0); }

}  // namespace

DS_BUILTIN(F_DsSetPrecision) { DS_SetPrecision(KXGR(args, 0)); }

DS_BUILTIN(F_DsExists) {
    DsLockGuard lock;
    const int id = KXGI32(args, 0);
    bool live = false;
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
    SetReal(result, live ? 1 : 0);
}

// --- priority ----------------------------------------------------------------

DS_BUILTIN(F_DsPriorityCreate) { Create(DS_PriorityTable(), result); }
DS_BUILTIN(F_DsPriorityDestroy) { Destroy(DS_PriorityTable(), args); }
DS_BUILTIN(F_DsPriorityClear) {
    if (CDS_Priority* p = PriorityArg(args)) p->Clear();
}
DS_BUILTIN(F_DsPriorityCopy) { CopyFrom(DS_PriorityTable(), args); }
DS_BUILTIN(F_DsPrioritySize) {
    if (CDS_Priority* p = PriorityArg(args)) SetReal(result, p->Size());
}
DS_BUILTIN(F_DsPriorityEmpty) {
    if (CDS_Priority* p = PriorityArg(args)) SetReal(result, p->Empty() ? 1 : 0);
}
DS_BUILTIN(F_DsPriorityAdd) {
    if (CDS_Priority* p = PriorityArg(args)) p->Add(args[1], args[2]);
}
DS_BUILTIN(F_DsPriorityChangePriority) {
    if (CDS_Priority* p = PriorityArg(args)) p->ChangePriority(args[1], args[2]);
}
DS_BUILTIN(F_DsPriorityFindPriority) {
    if (CDS_Priority* p = PriorityArg(args)) SetFound(result, p->FindPriority(args[1]));
}
DS_BUILTIN(F_DsPriorityDeleteValue) {
    if (CDS_Priority* p = PriorityArg(args)) p->DeleteValue(args[1]);
}
DS_BUILTIN(F_DsPriorityDeleteMin) {
    if (CDS_Priority* p = PriorityArg(args)) p->DeleteMin(*result);
}
DS_BUILTIN(F_DsPriorityFindMin) {
    if (CDS_Priority* p = PriorityArg(args)) SetFound(result, p->FindMin());
}
DS_BUILTIN(F_DsPriorityDeleteMax) {
    if (CDS_Priority* p = PriorityArg(args)) p->DeleteMax(*result);
}
DS_BUILTIN(F_DsPriorityFindMax) {
    if (CDS_Priority* p = PriorityArg(args)) SetFound(result, p->FindMax());
}
DS_BUILTIN(F_DsPriorityWrite) {
    if (CDS_Priority* p = PriorityArg(args)) SetString(result, p->WriteToString());
}
DS_BUILTIN(F_DsPriorityRead) {
    CDS_Priority* p = PriorityArg(args);
    if (!p) return;
    // The priority's legacy flag reads as a bool (above 0.5).
    const bool legacy = argc > 2 && KXGB(args, 2);
    if (const char* text = KXGS(args, 1)) p->ReadFromString(text, legacy);
}

// --- queue ---------------------------------------------------------------------

DS_BUILTIN(F_DsQueueCreate) { Create(DS_QueueTable(), result); }
DS_BUILTIN(F_DsQueueDestroy) { Destroy(DS_QueueTable(), args); }
DS_BUILTIN(F_DsQueueClear) {
    if (CDS_Queue* q = QueueArg(args)) q->Clear();
}
DS_BUILTIN(F_DsQueueCopy) { CopyFrom(DS_QueueTable(), args); }
DS_BUILTIN(F_DsQueueSize) {
    if (CDS_Queue* q = QueueArg(args)) SetReal(result, q->Size());
}
DS_BUILTIN(F_DsQueueEmpty) {
    if (CDS_Queue* q = QueueArg(args)) SetReal(result, q->Empty() ? 1 : 0);
}
DS_BUILTIN(F_DsQueueEnqueue) {
    // With a live id and no value, nothing happens and nothing is reported.
    if (CDS_Queue* q = QueueArg(args))
        for (int i = 1; i < argc; ++i) q->Enqueue(args[i]);
}
DS_BUILTIN(F_DsQueueDequeue) {
    if (CDS_Queue* q = QueueArg(args)) SetFound(result, q->Dequeue());
}
DS_BUILTIN(F_DsQueueHead) {
    if (CDS_Queue* q = QueueArg(args)) SetFound(result, q->Head());
}
DS_BUILTIN(F_DsQueueTail) {
    if (CDS_Queue* q = QueueArg(args)) SetFound(result, q->Tail());
}
DS_BUILTIN(F_DsQueueWrite) {
    if (CDS_Queue* q = QueueArg(args)) SetString(result, q->WriteToString());
}
DS_BUILTIN(F_DsQueueRead) {
    CDS_Queue* q = QueueArg(args);
    if (!q) return;
    if (const char* text = KXGS(args, 1)) q->ReadFromString(text, LegacyFlagI32(argc, args));
}

// --- stack ---------------------------------------------------------------------

DS_BUILTIN(F_DsStackCreate) { SetReal(result, DSStack_Create()); }
DS_BUILTIN(F_DsStackDestroy) { Destroy(DS_StackTable(), args); }
DS_BUILTIN(F_DsStackClear) {
    if (CDS_Stack* s = StackArg(args)) s->Clear();
}
DS_BUILTIN(F_DsStackCopy) { CopyFrom(DS_StackTable(), args); }
DS_BUILTIN(F_DsStackSize) {
    if (CDS_Stack* s = StackArg(args)) SetReal(result, s->Size());
}
DS_BUILTIN(F_DsStackEmpty) {
    if (CDS_Stack* s = StackArg(args)) SetReal(result, s->Empty() ? 1 : 0);
}
DS_BUILTIN(F_DsStackPush) {
    CDS_Stack* s = DS_StackTable().Get(KXGI32(args, 0));
    if (argc < 2 || !s) {
        NoSuchStructure();
        return;
    }
    for (int i = 1; i < argc; ++i) s->Push(args[i]);
}
DS_BUILTIN(F_DsStackPop) {
    if (CDS_Stack* s = StackArg(args)) SetFound(result, s->Pop());
}
DS_BUILTIN(F_DsStackTop) {
    if (CDS_Stack* s = StackArg(args)) SetFound(result, s->Top());
}
DS_BUILTIN(F_DsStackWrite) {
    if (CDS_Stack* s = StackArg(args)) SetString(result, s->WriteToString());
}
DS_BUILTIN(F_DsStackRead) {
    CDS_Stack* s = StackArg(args);
    if (!s) return;
    if (const char* text = KXGS(args, 1)) s->ReadFromString(text, LegacyFlagI32(argc, args));
}
