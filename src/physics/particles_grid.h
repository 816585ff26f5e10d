// The particle grid: cells one particle diameter wide, keyed row by row.
// Internal to the particle system's sources.
#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "physics/particles.h"

namespace particle_grid {

inline constexpr int32_t kOutermostCell = 1000000000;

inline int32_t CellCoord(float v, float inverseDiameter) {
    const float c = std::floor(v * inverseDiameter);
    // Far away and broken positions share the outermost cells.
    if (!(c > -1e9f)) return -kOutermostCell;
    if (c > 1e9f) return kOutermostCell;
    return static_cast<int32_t>(c);
}

// A particle in an outermost cell is broken (not a number, infinite) or so
// far out that a float steps by more than a cell there: it has no
// neighbours. Left in the grid, any number of such particles would share
// one cell and every pair of them would be tested, and fail, each step.
inline bool Outermost(int32_t x, int32_t y) {
    return x == kOutermostCell || x == -kOutermostCell || y == kOutermostCell || y == -kOutermostCell;
}

// Row-major: the cells of one row have consecutive keys.
inline int64_t CellKey(int32_t x, int32_t y) {
    return static_cast<int64_t>(y) * (int64_t{1} << 32) + (static_cast<int64_t>(x) + (int64_t{1} << 31));
}

}  // namespace particle_grid

template <typename Fn>
void CPhysicsParticleSystem::ForEachInBox(const b2Vec2& lower, const b2Vec2& upper, Fn&& fn) const {
    // A visitor that answers false stops the walk.
    auto visit = [&fn](int32_t i) {
        if constexpr (std::is_void_v<std::invoke_result_t<Fn&, int32_t>>) {
            fn(i);
            return true;
        } else {
            return static_cast<bool>(fn(i));
        }
    };
    const float inv = 1.0f / (2 * radius);
    const int32_t x0 = particle_grid::CellCoord(lower.x, inv), x1 = particle_grid::CellCoord(upper.x, inv);
    const int32_t y0 = particle_grid::CellCoord(lower.y, inv), y1 = particle_grid::CellCoord(upper.y, inv);
    const int64_t rows = static_cast<int64_t>(y1) - y0 + 1;
    if (rows <= 0 || x1 < x0) return;
    // A box with more rows than particles is cheaper to test particle by particle.
    if (rows > static_cast<int64_t>(grid_.size())) {
        for (const auto& [key, i] : grid_) {
            const b2Vec2& p = positions_[static_cast<size_t>(i)];
            const int32_t cx = particle_grid::CellCoord(p.x, inv), cy = particle_grid::CellCoord(p.y, inv);
            if (cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1 && !visit(i)) return;
        }
        return;
    }
    auto byKey = [](const std::pair<int64_t, int32_t>& e, int64_t k) { return e.first < k; };
    for (int32_t y = y0; y <= y1; ++y) {
        const int64_t last = particle_grid::CellKey(x1, y);
        for (auto it = std::lower_bound(grid_.begin(), grid_.end(), particle_grid::CellKey(x0, y), byKey);
             it != grid_.end() && it->first <= last; ++it)
            if (!visit(it->second)) return;
    }
}
