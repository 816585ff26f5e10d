// Springs (pairs) and elastic triangles (triads) between the particles of a
// group: made when the group is made or joined, kept in step with particle
// indices as particles are swept out or reordered.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>

#include "physics/particles.h"
#include "physics/particles_grid.h"

namespace {

constexpr uint32_t kPairFlags = kParticleSpring | kParticleBarrier;
constexpr uint32_t kTriadFlags = kParticleElastic;

// Particles heaped on one spot would each be tied to every other, and each
// new pair would look at the whole heap for the third corner of its
// triangles: memory and time without end. A packed group puts about sixteen
// particles in the box around a particle and fifty around a pair; these
// bounds leave that alone and stop a heap.
constexpr size_t kMaxLooks = 128;       // particles looked at around each particle
constexpr size_t kMaxTouching = 16;     // touching particles tied to each particle
constexpr size_t kMaxThirdLooks = 256;  // particles looked at for each pair's triangles

}  // namespace

float CPhysicsParticleSystem::LinkStrength(int32_t a, int32_t b) const {
    auto of = [this](int32_t i) {
        const int32_t g = groupOf_[static_cast<size_t>(i)];
        return g >= 0 ? groups_[static_cast<size_t>(g)]->strength : 1.0f;
    };
    return std::min(of(a), of(b));
}

void CPhysicsParticleSystem::MakeLinksForGroup(int32_t groupIndex,
                                               const std::vector<std::pair<int64_t, int32_t>>& lattice) {
    if (lattice.empty()) return;
    uint32_t flags = 0;
    for (const auto& [key, i] : lattice) flags |= flags_[static_cast<size_t>(i)];
    if (!(flags & (kPairFlags | kTriadFlags))) return;
    const float strength = groups_[static_cast<size_t>(groupIndex)]->strength;
    auto addPair = [&](int32_t a, int32_t b) {
        ParticlePair p;
        p.a = a;
        p.b = b;
        p.flags = flags_[static_cast<size_t>(a)] | flags_[static_cast<size_t>(b)];
        p.strength = strength;
        p.distance = b2Distance(positions_[static_cast<size_t>(a)], positions_[static_cast<size_t>(b)]);
        pairs_.push_back(p);
    };
    auto addTriad = [&](int32_t a, int32_t b, int32_t c) {
        ParticleTriad t;
        t.a = a;
        t.b = b;
        t.c = c;
        t.flags = flags_[static_cast<size_t>(a)] | flags_[static_cast<size_t>(b)] | flags_[static_cast<size_t>(c)];
        t.strength = strength;
        const b2Vec2 pa = positions_[static_cast<size_t>(a)], pb = positions_[static_cast<size_t>(b)],
                     pc = positions_[static_cast<size_t>(c)];
        const b2Vec2 mid = (1.0f / 3) * (pa + pb + pc);
        t.pa = pa - mid;
        t.pb = pb - mid;
        t.pc = pc - mid;
        triads_.push_back(t);
    };
    // Lattice neighbours along rows and columns are one stride apart, the
    // particles that touch; each lattice square splits into two triangles.
    // The lattice comes sorted by key (row, then column), so the particle to
    // the right is the next entry and the ones below are found by a second
    // cursor that only moves forward: a walk in step with the lattice, where a
    // hash map of a group at the particle ceiling made a million nodes.
    const size_t n = lattice.size();
    const auto key = [](int64_t row, int64_t column) { return (row << 32) | static_cast<uint32_t>(column); };
    const auto at = [&lattice, n](size_t k, int64_t wanted) {
        return k < n && lattice[k].first == wanted ? lattice[k].second : -1;
    };
    // Room for every link at once (two of each kind a particle at most), in
    // doubling steps so that many small groups do not each copy the lists.
    const auto makeRoom = [n](auto& links) {
        if (links.capacity() < links.size() + 2 * n)
            links.reserve(std::max(links.size() + 2 * n, 2 * links.capacity()));
    };
    if (flags & kPairFlags) makeRoom(pairs_);
    if (flags & kTriadFlags) makeRoom(triads_);
    size_t below = 0;
    for (size_t k = 0; k < n; ++k) {
        const auto& [own, a] = lattice[k];
        const int64_t row = own >> 32, column = static_cast<int64_t>(static_cast<uint32_t>(own));
        const int64_t downKey = key(row + 1, column);
        while (below < n && lattice[below].first < downKey) ++below;
        const int32_t right = at(k + 1, key(row, column + 1));
        const int32_t down = at(below, downKey);
        const int32_t across = at(down >= 0 ? below + 1 : below, key(row + 1, column + 1));
        if (flags & kPairFlags) {
            if (right >= 0) addPair(a, right);
            if (down >= 0) addPair(a, down);
        }
        if (flags & kTriadFlags) {
            if (right >= 0 && down >= 0) addTriad(a, right, down);
            if (right >= 0 && down >= 0 && across >= 0)
                addTriad(right, across, down);
            else if (right >= 0 && across >= 0 && down < 0)
                addTriad(a, right, across);
            else if (down >= 0 && across >= 0 && right < 0)
                addTriad(a, across, down);
        }
    }
}

void CPhysicsParticleSystem::MakeLinksBetween(int32_t first, int32_t middle, int32_t last) {
    if (first >= middle || middle >= last) return;
    std::vector<int32_t> from;
    for (int32_t i = first; i < middle; ++i) from.push_back(i);
    LinkTouching(
        from, [middle, last](int32_t b) { return b >= middle && b < last; },
        [first, last](int32_t c) { return c >= first && c < last; });
}

void CPhysicsParticleSystem::LinkReactiveParticles() {
    // A reactive particle ties itself to what it touches once, then stops
    // being reactive.
    std::vector<int32_t> from;
    for (int32_t i = 0; i < Count(); ++i)
        if (flags_[static_cast<size_t>(i)] & kParticleReactive) from.push_back(i);
    LinkTouching(
        from, [](int32_t) { return true; }, [](int32_t) { return true; });
    for (uint32_t& f : flags_) f &= ~kParticleReactive;
    allFlags_ &= ~kParticleReactive;
}

void CPhysicsParticleSystem::LinkTouching(const std::vector<int32_t>& from, const std::function<bool(int32_t)>& to,
                                          const std::function<bool(int32_t)>& third) {
    if (from.empty() || !(radius > 0)) return;
    uint32_t flags = 0;
    for (uint32_t f : flags_) flags |= f;
    if (!(flags & (kPairFlags | kTriadFlags))) return;
    BuildGrid();
    const float diameter = 2 * radius;
    const float maxTriad2 = 4 * diameter * diameter;
    const b2Vec2 reach(diameter, diameter), far(2 * diameter, 2 * diameter);
    // Links that exist already are not made twice.
    std::set<std::pair<int32_t, int32_t>> paired;
    for (const ParticlePair& p : pairs_) paired.emplace(std::min(p.a, p.b), std::max(p.a, p.b));
    std::set<std::array<int32_t, 3>> made;
    for (const ParticleTriad& t : triads_) {
        std::array<int32_t, 3> key{t.a, t.b, t.c};
        std::sort(key.begin(), key.end());
        made.insert(key);
    }
    for (int32_t a : from) {
        const b2Vec2 pa = positions_[static_cast<size_t>(a)];
        size_t looked = 0, touching = 0;
        ForEachInBox(pa - reach, pa + reach, [&](int32_t b) {
            if (++looked > kMaxLooks || touching >= kMaxTouching) return false;
            if (b == a || !to(b)) return true;
            const b2Vec2 pb = positions_[static_cast<size_t>(b)];
            if (!(b2DistanceSquared(pa, pb) < diameter * diameter)) return true;
            ++touching;
            const uint32_t f = flags_[static_cast<size_t>(a)] | flags_[static_cast<size_t>(b)];
            if ((f & kPairFlags) && paired.emplace(std::min(a, b), std::max(a, b)).second) {
                ParticlePair p;
                p.a = a;
                p.b = b;
                p.flags = f;
                p.strength = LinkStrength(a, b);
                p.distance = b2Distance(pa, pb);
                pairs_.push_back(p);
            }
            if (!(flags & kTriadFlags)) return true;
            // On each side of the edge, the nearest particle close to both
            // ends closes a triangle.
            int32_t best[2] = {-1, -1};
            float bestDistance[2] = {b2_maxFloat, b2_maxFloat};
            const b2Vec2 mid = 0.5f * (pa + pb);
            size_t seen = 0;
            ForEachInBox(mid - far, mid + far, [&](int32_t c) {
                if (++seen > kMaxThirdLooks) return false;
                if (c == a || c == b || !third(c)) return true;
                const b2Vec2 pc = positions_[static_cast<size_t>(c)];
                if (!(b2DistanceSquared(pa, pc) < maxTriad2) || !(b2DistanceSquared(pb, pc) < maxTriad2)) return true;
                const float side = b2Cross(pb - pa, pc - pa);
                if (side == 0) return true;
                const int s = side > 0 ? 1 : 0;
                const float d = b2DistanceSquared(mid, pc);
                if (d < bestDistance[s]) {
                    bestDistance[s] = d;
                    best[s] = c;
                }
                return true;
            });
            for (int32_t c : best) {
                if (c < 0) continue;
                const uint32_t all = f | flags_[static_cast<size_t>(c)];
                if (!(all & kTriadFlags)) continue;
                std::array<int32_t, 3> key{a, b, c};
                std::sort(key.begin(), key.end());
                if (!made.insert(key).second) continue;
                ParticleTriad t;
                t.a = a;
                t.b = b;
                t.c = c;
                t.flags = all;
                t.strength = std::min(LinkStrength(a, b), LinkStrength(a, c));
                const b2Vec2 pc = positions_[static_cast<size_t>(c)];
                const b2Vec2 centre = (1.0f / 3) * (pa + pb + pc);
                t.pa = pa - centre;
                t.pb = pb - centre;
                t.pc = pc - centre;
                triads_.push_back(t);
            }
            return true;
        });
    }
}

void CPhysicsParticleSystem::RemapLinks(const std::vector<int32_t>& newIndex) {
    auto map = [&newIndex](int32_t& i) {
        i = (i >= 0 && static_cast<size_t>(i) < newIndex.size()) ? newIndex[static_cast<size_t>(i)] : -1;
        return i >= 0;
    };
    // Every index of a link is remapped before the link is judged, so no
    // short-circuit may skip one.
    std::erase_if(pairs_, [&](ParticlePair& p) {
        const bool a = map(p.a), b = map(p.b);
        return !(a && b);
    });
    std::erase_if(triads_, [&](ParticleTriad& t) {
        const bool a = map(t.a), b = map(t.b), c = map(t.c);
        return !(a && b && c);
    });
}
