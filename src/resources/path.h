// Paths: sequences of control points (position and speed) that instances
// follow, the motion planners write and games draw.
//
// A path is straight (segments through its points) or smooth (quadratic
// pieces between the mid-points of its segments), open or closed. Every
// change recomputes the stored curve (points with their distance from the
// start), its length and its time at once, so readers only interpolate.
//
// PATH: u32 count, count record offsets (0 = empty slot); record {name,
// i32 kind (1 smooth), u32 closed, i32 precision, u32 point count m,
// m x {f32 x, f32 y, f32 speed}}.
#pragma once

#include <cstdint>
#include <vector>

#include "resources/game_file.h"

struct PathPoint {
    float x = 0;
    float y = 0;
    float speed = 0;  // percent: 100 is normal speed
};

struct PathCurvePoint {
    float x = 0;
    float y = 0;
    float speed = 0;
    float distance = 0;  // length of the curve from its first point
};

class CPath {
  public:
    enum Kind : int32_t { kStraight = 0, kSmooth = 1 };

    // Nothing unless 0 <= index <= point count.
    void InsertPoint(int32_t index, float x, float y, float speed);
    int32_t AddPoint(float x, float y, float speed);
    // Nothing unless 0 <= index < point count.
    void ChangePoint(int32_t index, float x, float y, float speed);
    void DeletePoint(int32_t index);
    void Clear();
    // Adds the other path's points after this path's (kind, closed and
    // precision stay this path's); nothing for a null or empty other.
    void Append(const CPath* other);
    void Assign(const CPath& other);
    // Replaces every point at once (one recomputation for a whole path).
    void ReplacePoints(std::vector<PathPoint> points);
    // Kinds other than straight and smooth become straight.
    void SetKind(int32_t kind);
    void SetClosed(bool closed);
    // Clamped to 0..8.
    void SetPrecision(int32_t precision);

    // Transforms of the points; those about the centre use the middle of
    // the points' bounding box.
    void Shift(float dx, float dy);
    void Rotate(float degrees);
    void Rescale(float sx, float sy);
    void Mirror();
    void Flip();
    void Reverse();

    int32_t GetCount() const { return static_cast<int32_t>(points_.size()); }
    int32_t GetKind() const { return kind_; }
    bool GetClosed() const { return closed_; }
    int32_t GetPrecision() const { return precision_; }
    float GetLength() const { return length_; }
    float GetTime() const { return time_; }
    // The point, or x 0, y 0, speed 1 for an index out of range.
    PathPoint GetPoint(int32_t index) const;
    const std::vector<PathCurvePoint>& Curve() const { return curve_; }

    // Position at the fraction p (clamped to 0..1) of the curve's length; an
    // empty curve gives (0, 0, 100).
    void GetPosition(float p, float* x, float* y, float* speed) const;
    float GetX(float p) const;
    float GetY(float p) const;
    float GetSpeed(float p) const;

    // Reads a PATH record (its fields checked against the file by the
    // caller); false with a load error when its points run past the file.
    bool LoadFromChunk(int32_t index, uint32_t record);

  private:
    void Recompute();
    void AddCurvePoint(float x, float y, float speed);
    void AddPiece(const PathPoint& s, const PathPoint& q, const PathPoint& e, int32_t depth);
    template <class F>
    void AboutCentre(F change);

    std::vector<PathPoint> points_;
    std::vector<PathCurvePoint> curve_;
    int32_t kind_ = kStraight;
    bool closed_ = true;
    int32_t precision_ = 4;
    float length_ = 0;
    float time_ = 0;
};

// ---- the path table ----------------------------------------------------------------------
// Indexes address slots; a slot may be empty. Paths live until the next load,
// Path_Delete or Path_ClearTable (which forgets every path: the platform
// initialisation starts each run with none).
bool Path_Load(const ChunkView& chunk);
void Path_ClearTable();
// Null for an index out of range or an empty slot.
CPath* Path_Data(int32_t index);
bool Path_Exists(int32_t index);
int32_t Path_Count();
int32_t Path_CountForDebug();
// "<undefined>" for an index out of range or an empty slot.
const char* Path_GetName(int32_t index);
// The first slot holding a path of exactly that name; -1 when none.
int32_t Path_FindByName(const char* name);
// A new empty path named "__newpath<index>" at the end of the table.
int32_t Path_Add();
// A copy of the source at the end of the table; -1 for a missing source.
int32_t Path_Duplicate(int32_t source);
// False for a missing source or a target out of range; assigning a path to
// itself is reported and refused.
bool Path_Assign(int32_t target, int32_t source);
bool Path_Delete(int32_t index);

// What instances ask of paths: its length (false when there is no path) and
// the position at a fraction of it.
bool Path_Info(int32_t index, float* length);
bool Path_Position(int32_t index, float position, float* x, float* y, float* speed);

void InitPathFunctions();
