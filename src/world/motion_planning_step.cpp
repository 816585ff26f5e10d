// Straight-line and potential-field stepping, and the paths built by
// stepping a planner until it arrives. The path builders always put the
// instance back where it was; only the step functions move it.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "resources/path.h"
#include "values/instance.h"
#include "world/instance_commands.h"
#include "world/motion_planning.h"

namespace {

constexpr float kMotionPlanningStepPi = 3.1415927f;

// What mp_potential_settings set; MotionPlan_ResetPotentialSettings() at
// shut-down brings back the values of process start, so the settings a
// game chose hold for its run only.
struct PotentialSettings {
    float maxRotation = 30;
    float rotationStep = 10;
    float lookAhead = 3;
    bool rotateOnSpot = true;
};
PotentialSettings g_Potential;

bool FreeAt(CInstance* self, float x, float y, int32_t target, bool checkAll) {
    if (target == -3) return checkAll ? Command_PlaceEmpty(self, x, y) : Command_PlaceFree(self, x, y);
    return !Command_PlaceMeeting(self, target, x, y);
}

void MoveTo(CInstance* self, float x, float y) {
    self->SetDirection(MotionPlan_Direction(self->i_x, self->i_y, x, y));
    self->SetPosition(x, y);
}

float Distance(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2, dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

// Position and direction of the planning instance, put back when a path
// builder is done with it.
class SavedPlace {
  public:
    explicit SavedPlace(CInstance* self) : self_(self), x_(self->i_x), y_(self->i_y), direction_(self->i_direction) {}
    ~SavedPlace() {
        self_->SetPosition(x_, y_);
        self_->SetDirection(direction_);
    }
    SavedPlace(const SavedPlace&) = delete;
    SavedPlace& operator=(const SavedPlace&) = delete;

  private:
    CInstance* self_;
    float x_, y_, direction_;
};

// The points a path builder lays down, kept here and handed to the path in
// one piece: the path ends as straight, open and holding exactly these
// points, and the builder's length test costs no recomputation per step.
class MotionPlanningStepPlannedPath {
  public:
    MotionPlanningStepPlannedPath(CPath* path, const CInstance* self) : path_(path) { Add(self->i_x, self->i_y); }
    ~MotionPlanningStepPlannedPath() {
        path_->Clear();
        path_->SetKind(CPath::kStraight);
        path_->SetClosed(false);
        path_->ReplacePoints(std::move(points_));
    }
    MotionPlanningStepPlannedPath(const MotionPlanningStepPlannedPath&) = delete;
    MotionPlanningStepPlannedPath& operator=(const MotionPlanningStepPlannedPath&) = delete;

    void Add(float x, float y) {
        if (!points_.empty()) {
            // As the path measures its curve: float differences, the root in
            // double, the running sum in float.
            const float dx = x - points_.back().x, dy = y - points_.back().y;
            length_ += static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
        }
        points_.push_back(PathPoint{x, y, 100});
    }
    float Length() const { return length_; }

  private:
    CPath* path_;
    std::vector<PathPoint> points_;
    float length_ = 0;
};

bool Finite(float a, float b, float c) { return std::isfinite(a) && std::isfinite(b) && std::isfinite(c); }

float MotionPlanningStepNormalise(float a) {
    while (a < 0) a += 360;
    while (a >= 360) a -= 360;
    return a;
}

bool TryDirection(CInstance* self, float a, float stepSize, int32_t target, bool checkAll) {
    float diff = std::fabs(MotionPlanningStepNormalise(a) - MotionPlanningStepNormalise(self->i_direction));
    if (diff > 180) diff = 360 - diff;
    if (diff > g_Potential.maxRotation) return false;
    const float r = a * kMotionPlanningStepPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    const float ahead = g_Potential.lookAhead * stepSize;
    if (!FreeAt(self, self->i_x + c * ahead, self->i_y - s * ahead, target, checkAll)) return false;
    const float x = self->i_x + c * stepSize, y = self->i_y - s * stepSize;
    if (!FreeAt(self, x, y, target, checkAll)) return false;
    self->SetDirection(a);
    self->SetPosition(x, y);
    return true;
}

}  // namespace

float MotionPlan_Direction(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1, dy = y2 - y1;
    if (dx == 0.0f) return dy > 0 ? 270.0f : (dy < 0 ? 90.0f : 0.0f);
    const float a = std::atan2(dy, dx) * 180.0f / kMotionPlanningStepPi;
    return a <= 0 ? -a : 360.0f - a;
}

bool MotionPlan_LinearStep(CInstance* self, float xGoal, float yGoal, float stepSize, int32_t target, bool checkAll) {
    if (self->i_x == xGoal && self->i_y == yGoal) return true;
    const float dist = Distance(self->i_x, self->i_y, xGoal, yGoal);
    const bool reached = stepSize >= dist;
    float x = xGoal, y = yGoal;
    if (!reached) {
        x = self->i_x + (xGoal - self->i_x) * stepSize / dist;
        y = self->i_y + (yGoal - self->i_y) * stepSize / dist;
    }
    if (FreeAt(self, x, y, target, checkAll)) MoveTo(self, x, y);
    return reached;
}

bool MotionPlan_LinearPath(CInstance* self, CPath* path, float xGoal, float yGoal, float stepSize, int32_t target,
                           bool checkAll) {
    if (!path || !(stepSize > 0)) return false;
    // A goal or step that is not a number could never be reached or found
    // stuck, and would lay points down without end.
    if (!Finite(xGoal, yGoal, stepSize)) return false;
    SavedPlace saved(self);
    MotionPlanningStepPlannedPath planned(path, self);
    for (;;) {
        const float x = self->i_x, y = self->i_y;
        if (MotionPlan_LinearStep(self, xGoal, yGoal, stepSize, target, checkAll)) {
            planned.Add(xGoal, yGoal);
            return true;
        }
        if (self->i_x == x && self->i_y == y) return false;
        planned.Add(self->i_x, self->i_y);
    }
}

bool MotionPlan_PotentialStep(CInstance* self, float xGoal, float yGoal, float stepSize, int32_t target,
                              bool checkAll) {
    if (self->i_x == xGoal && self->i_y == yGoal) return true;
    if (stepSize >= Distance(self->i_x, self->i_y, xGoal, yGoal)) {
        if (FreeAt(self, xGoal, yGoal, target, checkAll)) MoveTo(self, xGoal, yGoal);
        return true;
    }
    const float towards = MotionPlan_Direction(self->i_x, self->i_y, xGoal, yGoal);
    for (float d = 0; d < 180; d += g_Potential.rotationStep) {
        if (TryDirection(self, towards - d, stepSize, target, checkAll)) return false;
        if (TryDirection(self, towards + d, stepSize, target, checkAll)) return false;
    }
    if (g_Potential.rotateOnSpot) self->SetDirection(self->i_direction + g_Potential.maxRotation);
    return false;
}

bool MotionPlan_PotentialPath(CInstance* self, CPath* path, float xGoal, float yGoal, float stepSize, float factor,
                              int32_t target, bool checkAll) {
    if (!path || !(factor >= 1) || !(stepSize > 0)) return false;
    if (!Finite(xGoal, yGoal, stepSize)) return false;
    const float straight = Distance(self->i_x, self->i_y, xGoal, yGoal);
    SavedPlace saved(self);
    MotionPlanningStepPlannedPath planned(path, self);
    float previous = planned.Length();
    int32_t stalled = 0;
    while (!MotionPlan_PotentialStep(self, xGoal, yGoal, stepSize, target, checkAll)) {
        planned.Add(self->i_x, self->i_y);
        const float length = planned.Length();
        if (length > straight * factor) return false;
        if (length == previous) {
            if (++stalled > 100) return false;
        } else {
            stalled = 0;
        }
        previous = length;
    }
    planned.Add(xGoal, yGoal);
    return true;
}

void MotionPlan_PotentialSettings(float maxRotation, float rotationStep, float lookAhead, bool rotateOnSpot) {
    g_Potential.maxRotation = std::max(1.0f, maxRotation);
    g_Potential.rotationStep = std::max(1.0f, rotationStep);
    g_Potential.lookAhead = std::max(1.0f, lookAhead);
    g_Potential.rotateOnSpot = rotateOnSpot;
}

void MotionPlan_ResetPotentialSettings() { g_Potential = PotentialSettings{}; }
