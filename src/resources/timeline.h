// Time lines: lists of moments (a step number and an action) that an
// instance runs over its steps.
//
// TMLN: u32 count, count record offsets (0 = empty slot); record {name,
// u32 moment count n, n x {i32 step, u32 offset of the moment's event data}}.
#pragma once

#include "resources/event.h"
#include "resources/game_file.h"

#include <cstdint>
#include <string>
#include <vector>

class CTimeLine {
  public:
    CTimeLine() = default;
    ~CTimeLine();
    CTimeLine(const CTimeLine&) = delete;
    CTimeLine& operator=(const CTimeLine&) = delete;

    // A moment's action: an event, or the index of a script to run.
    struct Action {
        CEvent* event = nullptr;  // owned
        int script = -1;          // used when event is null
    };

    bool LoadFromChunk(int index, uint32_t record);
    int GetMomentCount() const { return static_cast<int>(times_.size()); }
    const Action* GetMomentEvent(int i) const;
    int GetMomentTime(int i) const;
    int FindMoment(int step) const;
    int FindMomentAtOrAfter(double t) const;
    int FindMomentAtOrBefore(double t) const;
    void AddScriptMoment(int step, int script);
    void SetMomentScript(int step, int script);
    void DeleteMoment(int step);
    void Clear();

  private:
    std::vector<Action> actions_;
    std::vector<int> times_;  // ascending, parallel to actions_
};

void TimeLine_Reset();
void TimeLine_FreeAll();
bool TimeLine_Load(const ChunkView& chunk);
bool TimeLine_Prepare();
CTimeLine* TimeLine_Data(int index);
bool TimeLine_Exists(int index);
int TimeLine_Count();
const char* TimeLine_GetName(int index);
int TimeLine_FindByName(const char* name);
int TimeLine_Add();
bool TimeLine_Delete(int index);

void Event_PerformTimelineMoment(CInstance* self, CInstance* other, int timeline, int moment);
