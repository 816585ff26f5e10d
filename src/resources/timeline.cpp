/*
 * Keeps the time lines and runs their moments. A time line is two parallel vectors, times_ and
 * actions_, where equal positions belong together and times_ must ascend because lookups search it
 * by halves. An action is either an owned event loaded from the file or a script index set at run
 * time. Time lines live in a global table whose indexes stay stable through deletion, and
 * performing a moment goes from table to action to event or script.
 */
#include "resources/timeline.h"

#include "resources/loader_services.h"
#include "resources/script.h"

#include <algorithm>

namespace {

// The time lines by index with their names; TimeLine_FreeAll() at a load
// and at shut-down empties both.
struct TimeLineTable {
    std::vector<CTimeLine*> timeLines;  // owned
    // Kept as long as timeLines; an empty slot has an empty name.
    std::vector<std::string> names;
};
TimeLineTable g_TimeLineTable;

constexpr uint32_t kTagTMLN = ChunkTag("TMLN");

}  // namespace

CTimeLine::~CTimeLine() { Clear(); }

// The record holds the name, the moment count and then pairs of step and event offset. The steps
// are taken in file order without sorting, so the lookups rely on the file listing them in
// ascending order.
bool CTimeLine::LoadFromChunk(int index, uint32_t rec) {
    const FileImage& f = GameFile();
    uint32_t n = f.U32(rec + 4);
    // Computed in 64 bits: a count of 0x20000000 times 8 would be 0 in 32 bits and pass the check.
    if (!f.Fits(uint64_t(rec) + 8, uint64_t(n) * 8)) {
        LoadError_Set(kTagTMLN, "time line %d has %u moments past the end of the file", index, n);
        return false;
    }
    actions_.reserve(n);
    times_.reserve(n);
    for (uint32_t m = 0; m < n; ++m) {
        uint32_t at = rec + 8 + 8 * m;
        auto* ev = new CEvent();
        ev->owner = index;
        // Stored before it is loaded, so that an event that fails to load is still owned here and
        // freed by Clear.
        actions_.push_back(Action{ev, -1});
        times_.push_back(f.I32(at));
        if (!ev->LoadFromChunk(kTagTMLN, f.U32(at + 4))) return false;
    }
    return true;
}

const CTimeLine::Action* CTimeLine::GetMomentEvent(int i) const {
    return i >= 0 && i < GetMomentCount() ? &actions_[static_cast<size_t>(i)] : nullptr;
}

// Returns 0 for a bad index, which is also a possible step; GetMomentEvent tells the two apart.
int CTimeLine::GetMomentTime(int i) const {
    return i >= 0 && i < GetMomentCount() ? times_[static_cast<size_t>(i)] : 0;
}

// The position of the moment at exactly this step, or -1.
int CTimeLine::FindMoment(int step) const {
    auto it = std::lower_bound(times_.begin(), times_.end(), step);
    return it != times_.end() && *it == step ? static_cast<int>(it - times_.begin()) : -1;
}

// With steps 10, 20, 30 a time of 15 or 20 gives 1, and 31 gives 3, the count, meaning none is
// left. The empty case is tested first because back() needs an element.
int CTimeLine::FindMomentAtOrAfter(double t) const {
    const int n = GetMomentCount();
    if (n == 0 || t > times_.back()) return n;
    auto it = std::lower_bound(times_.begin(), times_.end(), t, [](int step, double v) { return step < v; });
    return static_cast<int>(it - times_.begin());
}

// The first step beyond t, less one: with steps 10, 20, 30 a time of 20 gives 1 and a time of 5
// gives -1.
int CTimeLine::FindMomentAtOrBefore(double t) const {
    auto it = std::upper_bound(times_.begin(), times_.end(), t, [](double v, int step) { return v < step; });
    return static_cast<int>(it - times_.begin()) - 1;
}

// Does nothing if the step already has a moment; SetMomentScript is the one that replaces.
void CTimeLine::AddScriptMoment(int step, int script) {
    if (FindMoment(step) >= 0) return;
    auto it = std::lower_bound(times_.begin(), times_.end(), step);
    // The position is taken as a number before the insertion, which may invalidate the iterator;
    // both vectors then grow at the same place.
    size_t at = static_cast<size_t>(it - times_.begin());
    times_.insert(it, step);
    actions_.insert(actions_.begin() + static_cast<std::ptrdiff_t>(at), Action{nullptr, script});
}

void CTimeLine::SetMomentScript(int step, int script) {
    int i = FindMoment(step);
    if (i < 0) return;
    Action& a = actions_[static_cast<size_t>(i)];
    // A moment loaded from the file owns an event, which has to go before the pointer is
    // overwritten; for script moments it is null and the delete does nothing.
    delete a.event;
    a = Action{nullptr, script};
}

void CTimeLine::DeleteMoment(int step) {
    int i = FindMoment(step);
    if (i < 0) return;
    delete actions_[static_cast<size_t>(i)].event;
    actions_.erase(actions_.begin() + i);
    times_.erase(times_.begin() + i);
}

void CTimeLine::Clear() {
    for (Action& a : actions_) delete a.event;
    actions_.clear();
    times_.clear();
}

void TimeLine_FreeAll() {
    for (CTimeLine* t : g_TimeLineTable.timeLines) delete t;
    g_TimeLineTable.timeLines.clear();
    g_TimeLineTable.names.clear();
}

void TimeLine_Reset() { TimeLine_FreeAll(); }

bool TimeLine_Load(const ChunkView& c) {
    std::vector<uint32_t> records;
    // The table is read before anything is freed, so a bad table leaves the existing time lines in
    // place.
    if (!ReadRecordTable(c, 8, records)) return false;
    TimeLine_FreeAll();
    g_TimeLineTable.timeLines.assign(records.size(), nullptr);
    g_TimeLineTable.names.assign(records.size(), std::string());
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i] == 0) continue;
        auto* t = new CTimeLine();
        // Entered in the table before loading, so a failure further down leaves it for
        // TimeLine_FreeAll to delete.
        g_TimeLineTable.timeLines[i] = t;
        const char* name;
        if (!ReadStringField(c.tag, records[i], "time line name", &name) ||
            !t->LoadFromChunk(static_cast<int>(i), records[i]))
            return false;
        g_TimeLineTable.names[i] = name ? name : "";
    }
    return true;
}

// Walks all moments but changes nothing except the current event, which ends up on the last time
// line present and the last step read; a time line without moments leaves the subtype of an
// earlier one.
bool TimeLine_Prepare() {
    CurrentEvent cur = Event_Current();
    for (size_t i = 0; i < g_TimeLineTable.timeLines.size(); ++i) {
        CTimeLine* t = g_TimeLineTable.timeLines[i];
        if (!t) continue;
        cur.object = static_cast<int>(i);
        cur.type = EV_TIMELINE;
        for (int m = 0; m < t->GetMomentCount(); ++m) cur.subtype = t->GetMomentTime(m);
    }
    Event_SetCurrent(cur);
    return true;
}

CTimeLine* TimeLine_Data(int index) {
    if (index < 0 || static_cast<size_t>(index) >= g_TimeLineTable.timeLines.size()) return nullptr;
    return g_TimeLineTable.timeLines[static_cast<size_t>(index)];
}

bool TimeLine_Exists(int index) { return TimeLine_Data(index) != nullptr; }
int TimeLine_Count() { return static_cast<int>(g_TimeLineTable.timeLines.size()); }

// The pointer refers to the table's own string and holds only until the names change.
const char* TimeLine_GetName(int index) {
    return TimeLine_Data(index) ? g_TimeLineTable.names[static_cast<size_t>(index)].c_str() : "<undefined>";
}

// Empty slots are passed over, and the first of several equal names wins.
int TimeLine_FindByName(const char* name) {
    for (size_t i = 0; i < g_TimeLineTable.timeLines.size(); ++i)
        if (g_TimeLineTable.timeLines[i] && g_TimeLineTable.names[i] == name) return static_cast<int>(i);
    return -1;
}

// Always appends, so deleted slots are not reused; the name is built from the index, as in
// "__newtimeline3" for index 3.
int TimeLine_Add() {
    int index = TimeLine_Count();
    g_TimeLineTable.timeLines.push_back(new CTimeLine());
    g_TimeLineTable.names.push_back("__newtimeline" + std::to_string(index));
    return index;
}

// The deleted index stays an empty slot: later time lines keep their indexes.
bool TimeLine_Delete(int index) {
    CTimeLine* t = TimeLine_Data(index);
    if (!t) return false;
    delete t;
    g_TimeLineTable.timeLines[static_cast<size_t>(index)] = nullptr;
    g_TimeLineTable.names[static_cast<size_t>(index)].clear();
    return true;
}

void Event_PerformTimelineMoment(CInstance* self, CInstance* other, int timeline, int moment) {
    // The service may be unset, which counts as no change pending. Once a room change is pending
    // no further moments run.
    auto pending = Loader_Services().roomChangePending;
    if (pending && pending()) return;
    CTimeLine* t = TimeLine_Data(timeline);
    const CTimeLine::Action* a = t ? t->GetMomentEvent(moment) : nullptr;
    if (!a) return;
    // The moment may itself run while another event is current, so that event is put back
    // afterwards. Meanwhile the subtype is the moment's step and the object field holds the time
    // line's index.
    CurrentEvent saved = Event_Current();
    Event_SetCurrent(CurrentEvent{EV_TIMELINE, t->GetMomentTime(moment), timeline});
    if (a->event)
        a->event->Execute(self, other);
    else
        Script_Execute(a->script, self, other, 0, nullptr, nullptr);
    Event_SetCurrent(saved);
}
