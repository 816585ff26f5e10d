/*
 * Holds a table of paths and the geometry behind them. A path stores control points, and from
 * these Recompute derives a polyline with running distances, the total length and the travel time.
 * Editing and transform methods change the points or settings and then call Recompute, so that
 * lookups by GetPosition, which take a fraction of the length, see a matching curve. The table
 * hands out slot numbers as path indexes; deleting a path empties its slot without moving the
 * others.
 */
#include "resources/path.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "vm/errors.h"

namespace {

constexpr uint32_t kTagPATH = ChunkTag("PATH");
constexpr uint32_t kRecordHeader = 20;  // name, kind, closed, precision, count
constexpr uint32_t kPointSize = 12;
// Subdivision depth of a smooth piece. The editor stores 0..8; a file with a
// larger depth would make a piece of up to 2^depth points, so the curve never
// subdivides deeper than the largest depth a path can be set to.
constexpr int32_t kMaxPrecision = 8;

// A null path marks an undefined index.
struct Slot {
    std::unique_ptr<CPath> path;
    std::string name;
};
std::vector<Slot> g_Paths;

PathPoint Mid(const PathPoint& a, const PathPoint& b) {
    return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.speed + b.speed) / 2.0f};
}

float SquaredGap(const PathPoint& a, const PathPoint& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

// ---- editing --------------------------------------------------------------------------------

void CPath::InsertPoint(int32_t index, float x, float y, float speed) {
    // An index equal to the count is allowed and appends, which AddPoint relies on.
    if (index < 0 || index > GetCount()) return;
    points_.insert(points_.begin() + index, PathPoint{x, y, speed});
    Recompute();
}

int32_t CPath::AddPoint(float x, float y, float speed) {
    const int32_t index = GetCount();
    InsertPoint(index, x, y, speed);
    return index;
}

void CPath::ChangePoint(int32_t index, float x, float y, float speed) {
    if (index < 0 || index >= GetCount()) return;
    points_[static_cast<size_t>(index)] = PathPoint{x, y, speed};
    Recompute();
}

void CPath::DeletePoint(int32_t index) {
    if (index < 0 || index >= GetCount()) return;
    points_.erase(points_.begin() + index);
    Recompute();
}

// Drops the points and the derived curve and releases their memory, but keeps kind, closed and
// precision.
void CPath::Clear() {
    points_.clear();
    points_.shrink_to_fit();
    curve_.clear();
    curve_.shrink_to_fit();
    length_ = 0;
    time_ = 0;
}

void CPath::Append(const CPath* other) {
    if (!other || other->points_.empty()) return;
    // A copy first: the other path may be this one.
    const std::vector<PathPoint> added = other->points_;
    points_.insert(points_.end(), added.begin(), added.end());
    Recompute();
}

void CPath::Assign(const CPath& other) {
    if (&other == this) return;
    kind_ = other.kind_;
    closed_ = other.closed_;
    precision_ = other.precision_;
    points_ = other.points_;
    // The curve is rebuilt from the copied points and settings, not copied.
    Recompute();
}

void CPath::ReplacePoints(std::vector<PathPoint> points) {
    points_ = std::move(points);
    Recompute();
}

void CPath::SetKind(int32_t kind) {
    // Anything other than kSmooth counts as straight.
    kind_ = kind == kSmooth ? kSmooth : kStraight;
    Recompute();
}

void CPath::SetClosed(bool closed) {
    closed_ = closed;
    Recompute();
}

void CPath::SetPrecision(int32_t precision) {
    precision_ = std::clamp(precision, 0, kMaxPrecision);
    Recompute();
}

PathPoint CPath::GetPoint(int32_t index) const {
    // Out of range gives the origin with speed 1, unlike GetPosition, whose fallback speed is 100.
    if (index < 0 || index >= GetCount()) return PathPoint{0, 0, 1};
    return points_[static_cast<size_t>(index)];
}

// ---- transforms -----------------------------------------------------------------------------

void CPath::Shift(float dx, float dy) {
    for (PathPoint& p : points_) {
        p.x += dx;
        p.y += dy;
    }
    Recompute();
}

// Applies change to each point as an offset from the centre of the control points' bounding box,
// then moves it back. With x values 0 and 10 the centre is 5, so Mirror turns 0 into -(0 - 5) + 5
// = 10.
template <class F>
void CPath::AboutCentre(F change) {
    // The bounds start inverted so that ordinary coordinates replace them at once. Without points
    // the centre comes out as 0 and the loops do nothing.
    float minX = 100000000.0f, minY = 100000000.0f, maxX = -100000000.0f, maxY = -100000000.0f;
    for (const PathPoint& p : points_) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const float cx = (minX + maxX) / 2.0f, cy = (minY + maxY) / 2.0f;
    for (PathPoint& p : points_) {
        float x = p.x - cx, y = p.y - cy;
        change(x, y);
        p.x = x + cx;
        p.y = y + cy;
    }
    Recompute();
}

void CPath::Rotate(float degrees) {
    const float r = degrees * 3.1415927f / 180.0f;
    const float s = static_cast<float>(std::sin(static_cast<double>(r)));
    const float c = static_cast<float>(std::cos(static_cast<double>(r)));
    AboutCentre([&](float& x, float& y) {
        // Where y grows downwards, a positive angle turns counter-clockwise: at 90 degrees the
        // offset (1, 0) becomes (0, -1). Both results are computed before either is stored,
        // because each needs the old x and y.
        const float nx = c * x + s * y;
        const float ny = c * y - s * x;
        x = nx;
        y = ny;
    });
}

void CPath::Rescale(float sx, float sy) {
    AboutCentre([&](float& x, float& y) {
        x *= sx;
        y *= sy;
    });
}

void CPath::Mirror() {
    AboutCentre([](float& x, float&) { x = -x; });
}

void CPath::Flip() {
    AboutCentre([](float&, float& y) { y = -y; });
}

void CPath::Reverse() {
    const int32_t n = GetCount();
    if (n < 2) return;
    // For an odd count the last step swaps the middle point with itself, which changes nothing.
    for (int32_t k = 0; k <= (n - 1) / 2; ++k) std::swap(points_[size_t(k)], points_[size_t(n - 1 - k)]);
    Recompute();
}

// ---- the curve ------------------------------------------------------------------------------

void CPath::AddCurvePoint(float x, float y, float speed) { curve_.push_back(PathCurvePoint{x, y, speed, 0}); }

// Subdivides a quadratic Bezier piece from s to e with control point q. It emits inner points in
// travel order and never the ends themselves, so depth 1 gives one point and depth 2 at most
// three.
void CPath::AddPiece(const PathPoint& s, const PathPoint& q, const PathPoint& e, int32_t depth) {
    if (depth <= 0) return;
    // The curve's point at its halfway parameter: s (0, 0), q (10, 0) and e (10, 10) give (7.5,
    // 2.5). Speed is blended with the same weights.
    const PathPoint m{(s.x + 2.0f * q.x + e.x) / 4.0f, (s.y + 2.0f * q.y + e.y) / 4.0f,
                      (s.speed + 2.0f * q.speed + e.speed) / 4.0f};
    // 16 is a squared distance: a half is split further only while its control point lies more
    // than 4 units from that end.
    if (SquaredGap(q, s) > 16.0f) AddPiece(s, Mid(s, q), m, depth - 1);
    AddCurvePoint(m.x, m.y, m.speed);
    if (SquaredGap(q, e) > 16.0f) AddPiece(m, Mid(q, e), e, depth - 1);
}

// Must run after any change to points, kind, closed or precision, as curve_, length_ and time_ are
// not updated elsewhere except by Clear.
void CPath::Recompute() {
    curve_.clear();
    const int32_t n = GetCount();
    if (kind_ == kSmooth) {
        if (n > 0) {
            const PathPoint* p = points_.data();
            if (!closed_) AddCurvePoint(p[0].x, p[0].y, p[0].speed);
            // Open paths use the inner points as controls, closed ones use each point and wrap
            // round. With 4 points, i runs over 1, 2 when open and over 1, 2, 3, 4 when closed,
            // where 4 % 4 is point 0.
            const int32_t last = closed_ ? n - 1 : n - 3;
            // LoadFromChunk stores the precision as read, so the limit is applied here too. At 0
            // or below the pieces add no points: an open path becomes a line from first to last
            // point, a closed one has an empty curve.
            const int32_t depth = std::min(precision_, kMaxPrecision);
            for (int32_t i = 1; i <= last + 1; ++i) {
                const PathPoint& a = p[(i - 1) % n];
                const PathPoint& q = p[i % n];
                const PathPoint& b = p[(i + 1) % n];
                AddPiece(Mid(a, q), q, Mid(q, b), depth);
            }
            if (!closed_)
                AddCurvePoint(p[n - 1].x, p[n - 1].y, p[n - 1].speed);
            else if (!curve_.empty())
                curve_.push_back(curve_.front());
        }
    } else {
        for (const PathPoint& p : points_) AddCurvePoint(p.x, p.y, p.speed);
        // Repeating the first point makes the closing leg count towards length and time.
        if (closed_ && n > 0) AddCurvePoint(points_[0].x, points_[0].y, points_[0].speed);
    }

    length_ = 0;
    time_ = 0;
    if (curve_.size() < 2) {
        if (!curve_.empty()) curve_[0].distance = 0;
        return;
    }
    curve_[0].distance = 0;
    for (size_t i = 1; i < curve_.size(); ++i) {
        const PathCurvePoint& a = curve_[i - 1];
        PathCurvePoint& b = curve_[i];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float segment = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
        length_ += segment;
        // Distances accumulate from the start, which is what lets GetPosition search them in
        // order.
        b.distance = length_;
        // Speed is a percentage, averaged over the segment: 50 units between speeds 100 and 300
        // add 50 / 2 = 25.
        time_ += segment / ((a.speed + b.speed) * 0.5f / 100.0f);
    }
}

void CPath::GetPosition(float p, float* x, float* y, float* speed) const {
    *x = 0;
    *y = 0;
    *speed = 100;
    if (curve_.empty()) return;
    auto take = [&](const PathCurvePoint& c) {
        *x = c.x;
        *y = c.y;
        *speed = c.speed;
    };
    // A curve without length has no segment to interpolate in, so its first point answers for any
    // position.
    if (curve_.size() == 1 || length_ == 0.0f) return take(curve_.front());
    p = std::clamp(p, 0.0f, 1.0f);
    // The ends return the stored points exactly, free of rounding.
    if (p == 0.0f) return take(curve_.front());
    if (p == 1.0f) return take(curve_.back());
    const float d = length_ * p;
    const size_t count = curve_.size();
    // Finds the first segment that ends beyond d. Stopping at count - 2 keeps curve_[i + 1] valid
    // when rounding puts d at the very end.
    size_t i = 0;
    while (i < count - 2 && !(d < curve_[i + 1].distance)) ++i;
    const PathCurvePoint& a = curve_[i];
    const PathCurvePoint& b = curve_[i + 1];
    // Coinciding points would make the division below divide by zero.
    if (b.distance == a.distance) return take(a);
    // With distances 0, 10, 30 and p 0.5, d is 15, the second segment is chosen and t is (15 - 10)
    // / 20 = 0.25.
    const float t = (d - a.distance) / (b.distance - a.distance);
    *x = a.x + (b.x - a.x) * t;
    *y = a.y + (b.y - a.y) * t;
    *speed = a.speed + (b.speed - a.speed) * t;
}

// Runs the whole lookup for one value; GetPosition gives x, y and speed in a single search.
float CPath::GetX(float p) const {
    float x, y, s;
    GetPosition(p, &x, &y, &s);
    return x;
}

float CPath::GetY(float p) const {
    float x, y, s;
    GetPosition(p, &x, &y, &s);
    return y;
}

float CPath::GetSpeed(float p) const {
    float x, y, s;
    GetPosition(p, &x, &y, &s);
    return s;
}

bool CPath::LoadFromChunk(int32_t index, uint32_t record) {
    const FileImage& f = GameFile();
    const uint32_t m = f.U32(record + 16);
    // Checked in 64 bits before the resize, so a huge count neither wraps nor allocates. Three
    // points need 36 bytes after the header.
    if (!f.Fits(uint64_t(record) + kRecordHeader, uint64_t(m) * kPointSize)) {
        LoadError_Set(kTagPATH, "path %d has %u points past the end of the file", index, m);
        return false;
    }
    kind_ = f.I32(record + 4) == kSmooth ? kSmooth : kStraight;
    closed_ = f.U32(record + 8) != 0;
    precision_ = f.I32(record + 12);
    points_.resize(m);
    for (uint32_t k = 0; k < m; ++k) {
        const uint32_t at = record + kRecordHeader + k * kPointSize;
        points_[k] = PathPoint{f.F32(at), f.F32(at + 4), f.F32(at + 8)};
    }
    Recompute();
    return true;
}

// ---- the table ------------------------------------------------------------------------------

bool Path_Load(const ChunkView& chunk) {
    std::vector<uint32_t> records;
    // The record table is read before the old paths are cleared, so a failure here leaves them in
    // place.
    if (!ReadRecordTable(chunk, kRecordHeader, records)) return false;
    Path_ClearTable();
    g_Paths.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        // A zero offset leaves its slot empty, which keeps later paths at their file indexes.
        if (records[i] == 0) continue;
        const char* name = nullptr;
        if (!ReadStringField(chunk.tag, records[i], "path name", &name)) return false;
        auto path = std::make_unique<CPath>();
        if (!path->LoadFromChunk(static_cast<int32_t>(i), records[i])) return false;
        g_Paths[i].path = std::move(path);
        g_Paths[i].name = name ? name : "";
    }
    return true;
}

void Path_ClearTable() {
    g_Paths.clear();
    g_Paths.shrink_to_fit();
}

CPath* Path_Data(int32_t index) {
    if (index < 0 || index >= Path_Count()) return nullptr;
    // The table owns the path. The pointer survives growth of the table but not Path_Delete or
    // Path_ClearTable.
    return g_Paths[static_cast<size_t>(index)].path.get();
}

bool Path_Exists(int32_t index) { return Path_Data(index) != nullptr; }

// Counts slots, emptied ones included, so it bounds the valid indexes; Path_CountForDebug counts
// existing paths.
int32_t Path_Count() { return static_cast<int32_t>(g_Paths.size()); }

int32_t Path_CountForDebug() {
    return static_cast<int32_t>(
        std::count_if(g_Paths.begin(), g_Paths.end(), [](const Slot& s) { return s.path != nullptr; }));
}

// The text belongs to the slot, so the pointer may go stale when the table grows or the path is
// deleted.
const char* Path_GetName(int32_t index) {
    return Path_Exists(index) ? g_Paths[static_cast<size_t>(index)].name.c_str() : "<undefined>";
}

int32_t Path_FindByName(const char* name) {
    if (!name) return -1;
    // The first match wins. Testing the path as well keeps an empty name from matching a deleted
    // slot.
    for (size_t i = 0; i < g_Paths.size(); ++i)
        if (g_Paths[i].path && g_Paths[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

int32_t Path_Add() {
    // New paths go at the end; emptied slots are not reused.
    const int32_t index = Path_Count();
    char name[256];
    std::snprintf(name, sizeof name, "__newpath%d", index);
    g_Paths.push_back(Slot{std::make_unique<CPath>(), name});
    return index;
}

int32_t Path_Duplicate(int32_t source) {
    const CPath* from = Path_Data(source);
    if (!from) return -1;
    const int32_t index = Path_Add();
    // Points and settings are copied, while the new path keeps its generated name.
    g_Paths[static_cast<size_t>(index)].path->Assign(*Path_Data(source));
    return index;
}

bool Path_Assign(int32_t target, int32_t source) {
    const CPath* from = Path_Data(source);
    if (!from || target < 0 || target >= Path_Count()) return false;
    if (target == source) {
        Error_ReportRuntime("ERROR: Can not assign a path to itself!", false);
        return false;
    }
    Slot& slot = g_Paths[static_cast<size_t>(target)];
    // An emptied target slot gets a new path here, but its name stays empty.
    if (!slot.path) slot.path = std::make_unique<CPath>();
    slot.path->Assign(*from);
    return true;
}

bool Path_Delete(int32_t index) {
    if (!Path_Exists(index)) return false;
    // The slot is emptied and not erased, because erasing would shift the indexes of later paths.
    Slot& slot = g_Paths[static_cast<size_t>(index)];
    slot.path.reset();
    slot.name.clear();
    return true;
}

bool Path_Info(int32_t index, float* length) {
    const CPath* path = Path_Data(index);
    if (!path) return false;
    *length = path->GetLength();
    return true;
}

// The outputs stay untouched when the path does not exist; an existing path with an empty curve
// gives 0, 0 and speed 100.
bool Path_Position(int32_t index, float position, float* x, float* y, float* speed) {
    const CPath* path = Path_Data(index);
    if (!path) return false;
    path->GetPosition(position, x, y, speed);
    return true;
}
