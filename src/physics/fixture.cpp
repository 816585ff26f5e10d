/*
 * Keeps the fixture definitions a game builds up step by step, and turns each into a library
 * shape. A fixture is created in a table under a fresh id, given a kind by one of the Set...Shape
 * methods, and for polygons and chains fed through AddPoint. FinishShape then validates the
 * collected data and builds the polygon or chain, so it has to succeed before Shape() is used for
 * those kinds. The checks run here first because the library asserts on bad geometry instead of
 * reporting it.
 */
#include "physics/fixture.h"

#include <unordered_map>

#include "physics/library_checks.h"
#include "physics/physics.h"
#include "vm/errors.h"

namespace {

// The fixtures the game made, by id, and the id counter: ids start over at
// 1 with every run.
struct FixtureTable {
    // The table owns the fixtures. 1024 is the initial bucket count, not a limit.
    std::unordered_map<int32_t, std::unique_ptr<CPhysicsFixture>> fixtures{1024};
    int32_t lastId = 0;

    // Destroys every fixture, so pointers obtained from PhysicsFixture_Create or
    // PhysicsFixture_Find dangle afterwards.
    void Reset() {
        fixtures.clear();
        lastId = 0;
    }
};

FixtureTable& Table() {
    static FixtureTable table;
    return table;
}

std::unordered_map<int32_t, std::unique_ptr<CPhysicsFixture>>& Fixtures() { return Table().fixtures; }

// Equal to the library's usual b2_maxPolygonVertices, the most that polygon_.Set accepts; raising
// it here alone would trip the library's assert.
constexpr size_t kPolygonMaxPoints = 8;

}  // namespace

CPhysicsFixture::CPhysicsFixture(int32_t fixtureId) : id(fixtureId) { polygon_.m_radius = 0.01f; }

// Each Set...Shape method starts here, so changing the kind leaves no points or chain vertices of
// the previous shape behind. An empty points list also matters to ShapeValuesFinite, which reads
// it for every kind.
void CPhysicsFixture::ClearShape() {
    kind = FixtureShapeKind::None;
    points.clear();
    pointCapacity = 0;
    chain_.Clear();
    polygon_.m_count = 0;
    polygon_.m_centroid.SetZero();
    polygon_.m_radius = 0.01f;
}

void CPhysicsFixture::SetBoxShape(float halfWidth, float halfHeight) {
    ClearShape();
    // A box of no extent would make a degenerate polygon; the library needs
    // a positive half extent on both axes.
    polygon_.SetAsBox(std::max(halfWidth, b2_linearSlop), std::max(halfHeight, b2_linearSlop));
    kind = FixtureShapeKind::Box;
}

void CPhysicsFixture::SetCircleShape(float radius) {
    ClearShape();
    circle_.m_p.SetZero();
    circle_.m_radius = radius;
    kind = FixtureShapeKind::Circle;
}

void CPhysicsFixture::SetEdgeShape(float x1, float y1, float x2, float y2) {
    ClearShape();
    points = {b2Vec2(x1, y1), b2Vec2(x2, y2)};
    pointCapacity = 2;
    // The edge is complete at once; the copy in points is what ShapeValuesFinite looks at.
    edge_.SetTwoSided(points[0], points[1]);
    kind = FixtureShapeKind::Edge;
}

void CPhysicsFixture::SetChainShape(bool loop) {
    ClearShape();
    chainLoop = loop;
    points.reserve(8);
    pointCapacity = 8;
    kind = FixtureShapeKind::Chain;
}

void CPhysicsFixture::SetPolygonShape() {
    ClearShape();
    points.reserve(kPolygonMaxPoints);
    pointCapacity = kPolygonMaxPoints;
    kind = FixtureShapeKind::Polygon;
}

bool CPhysicsFixture::AddPoint(float x, float y) {
    if (kind == FixtureShapeKind::Polygon) {
        if (points.size() >= kPolygonMaxPoints) return false;
        points.emplace_back(x, y);
        // The outline is tested again after each point, so a bad corner is reported as soon as it
        // is added.
        return CheckPolygon();
    }
    if (kind == FixtureShapeKind::Chain) {
        // Capacity is counted apart from the vector's own and grows by half: 8, 12, 18, 27.
        if (points.size() == pointCapacity) pointCapacity = pointCapacity * 3 / 2;
        points.emplace_back(x, y);
        return true;
    }
    return false;
}

// Takes each edge in turn and requires the other points to lie on its non-negative side, by the
// sign of a cross product. For (0,0), (1,0), (1,1) the first edge gives c = 1 and passes; in the
// order (0,0), (1,1), (1,0) it gives -1 and fails. Points in line give 0 and pass here;
// PolygonPointsUsable deals with them.
bool CPhysicsFixture::CheckPolygon() const {
    const size_t n = points.size();
    if (n < 3) return true;
    for (size_t i = 0; i < n; ++i) {
        const size_t i1 = (i + 1) % n;
        const b2Vec2 e = points[i1] - points[i];
        for (size_t j = 0; j < n; ++j) {
            if (j == i || j == i1) continue;
            const float c = (points[j].y - points[i].y) * e.x - (points[j].x - points[i].x) * e.y;
            if (c <= -0.00001f) {
                Error_Fatal("ERROR: The polygon shape for fixture %d is concave or ordered anti-clockwise", id);
                return false;
            }
        }
    }
    return true;
}

namespace {

// Whether the library can make a polygon of these points: at least three
// that are not all on one line and not closer together than its weld
// distance (its own check would stop the program).
bool PolygonPointsUsable(const std::vector<b2Vec2>& pts) {
    if (pts.size() < 3) return false;
    for (size_t i = 2; i < pts.size(); ++i)
        for (size_t j = 1; j < i; ++j) {
            // The cross product is twice the area of the triangle formed with pts[0]. One triangle
            // of enough area is sufficient: (0,0), (1,0), (2,0) yields 0 and is refused, while
            // adding (1,1) yields 1.
            const b2Vec2 a = pts[j] - pts[0], b = pts[i] - pts[0];
            if (b2Abs(b2Cross(a, b)) > b2_linearSlop * b2_linearSlop) return true;
        }
    return false;
}

// Refuses neighbouring points that are too close, since the library asserts on such a segment. A
// loop needs three points, an open chain two.
bool ChainPointsUsable(const std::vector<b2Vec2>& pts, bool loop) {
    if (pts.size() < (loop ? 3u : 2u)) return false;
    for (size_t i = 1; i < pts.size(); ++i)
        if (b2DistanceSquared(pts[i - 1], pts[i]) <= b2_linearSlop * b2_linearSlop) return false;
    return true;
}

}  // namespace

bool CPhysicsFixture::FinishShape(const char* objectName) {
    // This goes first because comparisons with NaN are false: ChainPointsUsable would let a NaN
    // point through.
    if (!ShapeValuesFinite()) return false;
    if (kind == FixtureShapeKind::Polygon) {
        if (points.size() <= 2) {
            Error_Fatal("Too few vertices in polygon shape fixture for %s", objectName ? objectName : "<undefined>");
            return false;
        }
        if (!PolygonPointsUsable(points)) {
            Physics_AssertHandler(false, "hull is degenerate");
            return false;
        }
        polygon_.Set(points.data(), static_cast<int32>(points.size()));
        polygon_.m_radius = 0.01f;
        return true;
    }
    if (kind == FixtureShapeKind::Edge) {
        // Collision with an edge of no length divides by its length.
        return PhysicsCheck(b2DistanceSquared(edge_.m_vertex1, edge_.m_vertex2) > b2_linearSlop * b2_linearSlop,
                            "den > 0.0f");
    }
    if (kind == FixtureShapeKind::Chain) {
        if (!ChainPointsUsable(points, chainLoop)) {
            Physics_AssertHandler(false, "count >= 2 && b2DistanceSquared(v1, v2) > b2_linearSlop * b2_linearSlop");
            return false;
        }
        // CreateLoop and CreateChain assert that the chain is still empty, so finishing the same
        // fixture twice depends on this Clear.
        chain_.Clear();
        // CreateLoop adds the closing segment itself, so the first point is not repeated. An open
        // chain passes its own end points as the neighbours beyond its ends.
        if (chainLoop)
            chain_.CreateLoop(points.data(), static_cast<int32>(points.size()));
        else
            chain_.CreateChain(points.data(), static_cast<int32>(points.size()), points.front(), points.back());
        return true;
    }
    // Boxes and circles were already built by their setters. Kind None arrives here too, so true
    // does not promise that Shape() is non-null.
    return true;
}

bool CPhysicsFixture::ShapeValuesFinite() const {
    std::vector<float> values;
    for (const b2Vec2& p : points) values.insert(values.end(), {p.x, p.y});
    if (kind == FixtureShapeKind::Circle) values.insert(values.end(), {circle_.m_radius, circle_.m_p.x, circle_.m_p.y});
    // A box has no entries in points, so its corners are read back from the built polygon.
    if (kind == FixtureShapeKind::Box)
        for (int32 i = 0; i < polygon_.m_count; ++i)
            values.insert(values.end(), {polygon_.m_vertices[i].x, polygon_.m_vertices[i].y});
    return PhysicsCheckShapeValues(values);
}

// The pointer refers to a member of this fixture: it lasts no longer than the fixture, and its
// contents change with the next Set...Shape call.
const b2Shape* CPhysicsFixture::Shape() const {
    switch (kind) {
        case FixtureShapeKind::Circle:
            return &circle_;
        case FixtureShapeKind::Box:
        case FixtureShapeKind::Polygon:
            return &polygon_;
        case FixtureShapeKind::Edge:
            return &edge_;
        case FixtureShapeKind::Chain:
            return &chain_;
        case FixtureShapeKind::None:
            break;
    }
    return nullptr;
}

CPhysicsFixture* PhysicsFixture_Create() {
    // The counter rises before use, so the first id is 1, and a deleted fixture's id is not handed
    // out again until a reset.
    const int32_t id = ++Table().lastId;
    auto fixture = std::make_unique<CPhysicsFixture>(id);
    CPhysicsFixture* out = fixture.get();
    Fixtures()[id] = std::move(fixture);
    return out;
}

CPhysicsFixture* PhysicsFixture_Find(int32_t id) {
    auto it = Fixtures().find(id);
    return it == Fixtures().end() ? nullptr : it->second.get();
}

bool PhysicsFixture_Delete(int32_t id) { return Fixtures().erase(id) != 0; }

void PhysicsFixture_Reset() { Table().Reset(); }
