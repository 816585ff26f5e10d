// Path constraints: bones placed along the cubic bezier curves of a path
// attachment, at constant speed (by measured arc length) or by the lengths
// the tool stored per curve, and turned along the path or towards each other.
#include <cmath>

#include "resources/skeleton/kit/kit_internal.h"

namespace skel {
namespace {

// Below this, a curve parameter, a space between bones or a setup length counts as zero; for setup
// lengths that also keeps Apply from dividing by almost nothing.
constexpr float kEpsilon = 0.00001f;

// Before the start of an open path the line through its first two points
// goes on straight.
void AddBeforePosition(float p, const float* temp, float* out) {
    // temp holds the first point and its control-out. p is negative here, so stepping by it along
    // the angle goes backwards: from (0, 0) towards (10, 0), p = -5 gives (-5, 0) with angle 0.
    const float x1 = temp[0], y1 = temp[1], r = std::atan2(temp[3] - y1, temp[2] - x1);
    out[0] = x1 + p * std::cos(r);
    out[1] = y1 + p * std::sin(r);
    out[2] = r;
}

// Past the end, the line through its last two points.
void AddAfterPosition(float p, const float* temp, float* out) {
    // temp holds the last control-in and the last point; p is the distance beyond that point. With
    // (0, 0), (10, 0) and p = 3 the result is (13, 0).
    const float x1 = temp[2], y1 = temp[3], r = std::atan2(y1 - temp[1], x1 - temp[0]);
    out[0] = x1 + p * std::cos(r);
    out[1] = y1 + p * std::sin(r);
    out[2] = r;
}

// The point at parameter p of one curve, with the tangent's angle when asked.
void AddCurvePosition(float p, float x1, float y1, float cx1, float cy1, float cx2, float cy2, float x2, float y2,
                      float* out, bool tangents) {
    // NaN needs its own test because every ordered comparison with it is false. Both cases land on
    // the start point, and the angle is written even when tangents is false.
    if (p < kEpsilon || std::isnan(p)) {
        out[0] = x1;
        out[1] = y1;
        out[2] = std::atan2(cy1 - y1, cx1 - x1);
        return;
    }
    // The Bernstein weights of the four vertices, which sum to 1: p = 0.5 gives 0.125, 0.375,
    // 0.375 and 0.125.
    const float tt = p * p, ttt = tt * p, u = 1 - p, uu = u * u, uuu = uu * u;
    const float ut = u * p, ut3 = ut * 3, uut3 = u * ut3, utt3 = ut3 * p;
    const float x = x1 * uuu + cx1 * uut3 + cx2 * utt3 + x2 * ttt;
    const float y = y1 * uuu + cy1 * uut3 + cy2 * utt3 + y2 * ttt;
    out[0] = x;
    out[1] = y;
    // The tangent runs from a point on the quadratic of the first three vertices to the curve
    // point. That distance shrinks with p, so close to the start the direction to the control-out
    // stands in for it. Without tangents out[2] keeps its zero.
    if (tangents) {
        if (p < 0.001f)
            out[2] = std::atan2(cy1 - y1, cx1 - x1);
        else
            out[2] = std::atan2(y - (y1 * uu + cy1 * ut * 2 + cy2 * tt), x - (x1 * uu + cx1 * ut * 2 + cx2 * tt));
    }
}

// Walks a cubic bezier in equal parameter steps of h by forward
// differencing; Next gives the length of the next step's chord.
class BezierSteps {
  public:
    // Sets up the first, second and third differences of the cubic for step h, so that stepping
    // needs additions only. For x = 0, 1, 2, 3 on a straight line and h = 0.25, dfx_ is 0.75 and
    // the others are 0; four steps cover the length of 3.
    BezierSteps(float x1, float y1, float cx1, float cy1, float cx2, float cy2, float x2, float y2, float h) {
        const float h2 = 3 * h * h, h3 = 6 * h * h * h;
        const float tmpx = (x1 - cx1 * 2 + cx2) * h2, tmpy = (y1 - cy1 * 2 + cy2) * h2;
        dddfx_ = ((cx1 - cx2) * 3 - x1 + x2) * h3;
        dddfy_ = ((cy1 - cy2) * 3 - y1 + y2) * h3;
        ddfx_ = tmpx * 2 + dddfx_;
        ddfy_ = tmpy * 2 + dddfy_;
        dfx_ = (cx1 - x1) * 3 * h + tmpx + dddfx_ / 6;
        dfy_ = (cy1 - y1) * 3 * h + tmpy + dddfy_ / 6;
    }
    // The length is taken before the differences advance, and the first difference must take in
    // the second before that one changes; another order would measure other points. Calling it 1 /
    // h times covers the curve.
    float Next() {
        const float length = std::sqrt(dfx_ * dfx_ + dfy_ * dfy_);
        dfx_ += ddfx_;
        dfy_ += ddfy_;
        ddfx_ += dddfx_;
        ddfy_ += dddfy_;
        return length;
    }

  private:
    // First, second and third differences per axis; the third stays constant for a cubic.
    float dfx_, dfy_, ddfx_, ddfy_, dddfx_, dddfy_;
};

}  // namespace

// Fills positions_ with x, y and angle for each space (3 floats each) and
// returns it. The path's vertices run control-in, point, control-out per
// point; an open path ignores the first and last control points.
const float* PathConstraint::ComputeWorldPositions(const PathAttachment& path, size_t spacesCount, bool tangents,
                                                   bool percentPosition, bool percentSpacing) {
    float travelled = this->position;
    // The two spare floats are for Apply, which reads an x and y past the last position when
    // tangents are used, as there is then no extra end position.
    positions_.assign(spacesCount * 3 + 2, 0);
    float* out = positions_.data();
    float* spaces = spaces_.data();
    const bool closed = path.closed;
    int32_t verticesLength = path.worldVerticesLength, curveCount = verticesLength / 6;
    // Negative markers can't equal a curve index, so prevCurve also tells which vertices are
    // loaded at the moment.
    constexpr int32_t kNone = -1, kBefore = -2, kAfter = -3;
    int32_t prevCurve = kNone;

    if (!path.constantSpeed) {
        const std::vector<float>& lengths = path.lengths;
        // From here curveCount is the index of the last curve, not a count: an open path of three
        // points has 18 floats, so 3 - 2 = 1, and its curves are 0 and 1. The lengths are running
        // totals, so the entry at that index is the whole path.
        curveCount -= closed ? 1 : 2;
        const float pathLength = lengths[static_cast<size_t>(curveCount)];
        if (percentPosition) travelled *= pathLength;
        if (percentSpacing)
            for (size_t i = 1; i < spacesCount; ++i) spaces[i] *= pathLength;
        world_.assign(8, 0);
        float* world = world_.data();
        int32_t curve = 0;
        for (size_t i = 0, o = 0; i < spacesCount; ++i, o += 3) {
            const float space = spaces[i];
            travelled += space;
            float p = travelled;
            if (closed) {
                // fmod keeps the sign, so a negative rest is moved up by one lap: -5 on a path of
                // 100 becomes 95. Wrapping can lead back to an earlier curve, hence the search
                // restarts at 0.
                p = std::fmod(p, pathLength);
                if (p < 0) p += pathLength;
                curve = 0;
            } else if (p < 0) {
                if (prevCurve != kBefore) {
                    prevCurve = kBefore;
                    path.ComputeWorldVertices(*target, 2, 4, world, 0, 2);
                }
                AddBeforePosition(p, world, out + o);
                continue;
            } else if (p > pathLength) {
                if (prevCurve != kAfter) {
                    prevCurve = kAfter;
                    // The last six floats are control-in, point and control-out; the first four of
                    // them are what AddAfterPosition needs.
                    path.ComputeWorldVertices(*target, verticesLength - 6, 4, world, 0, 2);
                }
                AddAfterPosition(p - pathLength, world, out + o);
                continue;
            }
            // The curve holding the position; p becomes the part of it.
            for (;; ++curve) {
                // With running totals 100 and 250, p = 175 passes curve 0 and becomes (175 - 100)
                // / 150 = 0.5 on curve 1. The last curve takes whatever is left, and a curve
                // without length gives 0.
                const float length = lengths[static_cast<size_t>(curve)];
                if (p > length && curve < curveCount) continue;
                if (curve == 0) {
                    p = length > 0 ? p / length : 0;
                } else {
                    const float prev = lengths[static_cast<size_t>(curve) - 1];
                    p = length > prev ? (p - prev) / (length - prev) : 0;
                }
                break;
            }
            if (curve != prevCurve) {
                prevCurve = curve;
                // The closing curve joins the last point and its control-out to the control-in and
                // point at the front of the array, so it takes two reads.
                if (closed && curve == curveCount) {
                    path.ComputeWorldVertices(*target, verticesLength - 4, 4, world, 0, 2);
                    path.ComputeWorldVertices(*target, 0, 4, world, 4, 2);
                } else {
                    // Skips the control-in of the curve's first point; the next eight floats are
                    // point, control-out, control-in and point.
                    path.ComputeWorldVertices(*target, curve * 6 + 2, 8, world, 0, 2);
                }
            }
            // Positions that coincide give no direction between them, so the tangent's angle is
            // also needed where the space is about zero.
            AddCurvePosition(p, world[0], world[1], world[2], world[3], world[4], world[5], world[6], world[7], out + o,
                             tangents || (i > 0 && space < kEpsilon));
        }
        return out;
    }

    // Constant speed: the world vertices of the curves, closed paths
    // repeating the first point at the end.
    float* world;
    if (closed) {
        // Rotates the order so that the array starts at a point: the first control-in moves behind
        // the rest and the first point is repeated. Twelve floats become 14, which is two curves
        // of six plus the end point.
        verticesLength += 2;
        world_.assign(static_cast<size_t>(verticesLength), 0);
        world = world_.data();
        path.ComputeWorldVertices(*target, 2, verticesLength - 4, world, 0, 2);
        path.ComputeWorldVertices(*target, 0, 2, world, verticesLength - 4, 2);
        world[verticesLength - 2] = world[0];
        world[verticesLength - 1] = world[1];
    } else {
        // An open path has one curve fewer than points, and its two outer controls (four floats)
        // are dropped.
        --curveCount;
        verticesLength -= 4;
        world_.assign(static_cast<size_t>(verticesLength), 0);
        world = world_.data();
        path.ComputeWorldVertices(*target, 2, verticesLength, world, 0, 2);
    }

    // Each curve's length, summed along the path, measured in four steps.
    curves_.assign(static_cast<size_t>(curveCount), 0);
    float pathLength = 0;
    for (int32_t i = 0, w = 0; i < curveCount; ++i, w += 6) {
        BezierSteps steps(world[w], world[w + 1], world[w + 2], world[w + 3], world[w + 4], world[w + 5], world[w + 6],
                          world[w + 7], 0.25f);
        for (int k = 0; k < 4; ++k) pathLength += steps.Next();
        curves_[static_cast<size_t>(i)] = pathLength;
    }
    if (percentPosition) travelled *= pathLength;
    if (percentSpacing)
        for (size_t i = 1; i < spacesCount; ++i) spaces[i] *= pathLength;

    float curveLength = 0, bezier[8] = {};
    int32_t curve = 0, segment = 0;
    for (size_t i = 0, o = 0; i < spacesCount; ++i, o += 3) {
        const float space = spaces[i];
        travelled += space;
        float p = travelled;
        if (closed) {
            // A path without length would make fmod return NaN, so it puts everything at its
            // start.
            p = pathLength > 0 ? std::fmod(p, pathLength) : 0;
            if (p < 0) p += pathLength;
            curve = 0;
        } else if (p < 0) {
            AddBeforePosition(p, world, out + o);
            continue;
        } else if (p > pathLength) {
            AddAfterPosition(p - pathLength, world + verticesLength - 4, out + o);
            continue;
        }
        for (;; ++curve) {
            const float length = curves_[static_cast<size_t>(curve)];
            // Unlike in the branch for stored lengths, curveCount is a true count here, hence the
            // + 1.
            if (p > length && curve + 1 < curveCount) continue;
            if (curve == 0) {
                p = length > 0 ? p / length : 0;
            } else {
                const float prev = curves_[static_cast<size_t>(curve) - 1];
                p = length > prev ? (p - prev) / (length - prev) : 0;
            }
            break;
        }
        // The lengths of ten segments of the curve, so that the point moves
        // at nearly constant speed within it.
        if (curve != prevCurve) {
            prevCurve = curve;
            const float* c = world + curve * 6;
            std::copy(c, c + 8, bezier);
            BezierSteps steps(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], 0.1f);
            curveLength = 0;
            for (int k = 0; k < 10; ++k) segments_[k] = curveLength += steps.Next();
            segment = 0;
        }
        // The part of the curve becomes a distance along it, to be looked up in the running
        // segment totals.
        p *= curveLength;
        for (;; ++segment) {
            const float length = segments_[segment];
            if (p > length && segment < 9) continue;
            if (segment == 0) {
                p = length > 0 ? p / length : 0;
            } else {
                const float prev = segments_[segment - 1];
                // Whole segments plus the part of the current one: with totals 10 and 30, a
                // distance of 20 gives 1 + 10 / 20 = 1.5. Times 0.1 below, that is the curve
                // parameter 0.15.
                p = static_cast<float>(segment) + (length > prev ? (p - prev) / (length - prev) : 0);
            }
            break;
        }
        AddCurvePosition(p * 0.1f, bezier[0], bezier[1], bezier[2], bezier[3], bezier[4], bezier[5], bezier[6],
                         bezier[7], out + o, tangents || (i > 0 && space < kEpsilon));
    }
    return out;
}

// Works out the space before each bone, has ComputeWorldPositions turn the spaces into points on
// the path, then moves, stretches and turns the bones in order. Each bone's start comes from the
// step before it, so the order of bones matters.
void PathConstraint::Apply() {
    const bool translate = translateMix > 0, rotate = rotateMix > 0;
    if ((!translate && !rotate) || bones.empty()) return;
    const Attachment* attachment = target->GetAttachment();
    if (!attachment || attachment->Type() != AttachmentType::Path) return;
    const auto& path = static_cast<const PathAttachment&>(*attachment);
    // A path needs two points (three vertices each); curve lengths, when
    // used, one per curve. Anything less leaves the bones where they are.
    const int32_t verticesLength = path.worldVerticesLength;
    if (verticesLength < 12 || verticesLength % 6 != 0) return;
    // ComputeWorldPositions reads lengths up to the last curve's index without a check, so the
    // size must be greater than that index.
    if (!path.constantSpeed && path.lengths.size() <= static_cast<size_t>(verticesLength / 6 - (path.closed ? 1 : 2)))
        return;

    const PathConstraintData& d = *data;
    const bool lengthSpacing = d.spacingMode == SpacingMode::Length;
    const bool tangents = d.rotateMode == RotateMode::Tangent, scale = d.rotateMode == RotateMode::ChainScale;
    // Chain modes aim each bone at the following position, so the last bone needs one more;
    // tangents need just the bone's own.
    const size_t boneCount = bones.size(), spacesCount = tangents ? boneCount : boneCount + 1;
    spaces_.assign(spacesCount, 0);
    if (scale) lengths_.assign(boneCount, 0);
    if (scale || lengthSpacing) {
        // i advances inside the body: a bone's length is stored at its own index, but its space
        // goes to the next one, and spaces_[0] stays 0.
        for (size_t i = 0, n = spacesCount - 1; i < n;) {
            const Bone& bone = *bones[i];
            const float setupLength = bone.Data().length;
            if (setupLength < kEpsilon) {
                if (scale) lengths_[i] = 0;
                spaces_[++i] = 0;
            } else {
                const float x = setupLength * bone.a, y = setupLength * bone.c;
                const float length = std::sqrt(x * x + y * y);
                if (scale) lengths_[i] = length;
                // The space is scaled like the bone in the world. A setup length of 50 that
                // measures 100, with spacing 10, gives (50 + 10) * 100 / 50 = 120 for length
                // spacing, otherwise 20.
                spaces_[++i] = (lengthSpacing ? setupLength + spacing : spacing) * length / setupLength;
            }
        }
    } else {
        for (size_t i = 1; i < spacesCount; ++i) spaces_[i] = spacing;
    }

    const float* positions = ComputeWorldPositions(path, spacesCount, tangents, d.positionMode == PositionMode::Percent,
                                                   d.spacingMode == SpacingMode::Percent);
    float boneX = positions[0], boneY = positions[1], offsetRotation = d.offsetRotation;
    bool tip;
    if (offsetRotation == 0) {
        tip = d.rotateMode == RotateMode::Chain;
    } else {
        tip = false;
        const Bone& pa = target->GetBone();
        // A negative determinant means the target's bone is mirrored, so the offset must turn the
        // other way.
        offsetRotation *= pa.a * pa.d - pa.b * pa.c > 0 ? kDegRad : -kDegRad;
    }
    for (size_t i = 0, p = 3; i < boneCount; ++i, p += 3) {
        Bone& bone = *bones[i];
        bone.worldX += (boneX - bone.worldX) * translateMix;
        bone.worldY += (boneY - bone.worldY) * translateMix;
        const float x = positions[p], y = positions[p + 1], dx = x - boneX, dy = y - boneY;
        if (scale) {
            const float length = lengths_[i];
            if (length != 0) {
                // Only the x axis (a and c) is scaled, so the bone stretches without getting
                // thicker. A length of 50 over a gap of 100 at half mix gives (2 - 1) * 0.5 + 1 =
                // 1.5.
                const float s = (std::sqrt(dx * dx + dy * dy) / length - 1) * rotateMix + 1;
                bone.a *= s;
                bone.c *= s;
            }
        }
        boneX = x;
        boneY = y;
        if (rotate) {
            const float a = bone.a, b = bone.b, c = bone.c, dd = bone.d;
            float r;
            // The angle at p - 1 belongs to this bone's own position, the one at p + 2 to the
            // next; the latter serves when the two positions coincide and atan2 would have no
            // direction.
            if (tangents)
                r = positions[p - 1];
            else if (spaces_[i + 1] == 0)
                r = positions[p + 2];
            else
                r = std::atan2(dy, dx);
            // Takes off the bone's present world angle, leaving the turn still to be made.
            r -= std::atan2(c, a);
            if (tip) {
                // A chain ends each bone at the next one's start: the next
                // start moves to where this bone's tip lands.
                const float cs = std::cos(r), sn = std::sin(r), length = bone.Data().length;
                boneX += (length * (cs * a - sn * c) - dx) * rotateMix;
                boneY += (length * (sn * a + cs * c) - dy) * rotateMix;
            } else {
                r += offsetRotation;
            }
            // Brings the turn to the short way round before mixing: 270 degrees at half mix would
            // otherwise turn by 135 instead of -45.
            if (r > kPi)
                r -= 2 * kPi;
            else if (r < -kPi)
                r += 2 * kPi;
            r *= rotateMix;
            const float cs = std::cos(r), sn = std::sin(r);
            // Rotates both axes by r, using the values copied before any of them was overwritten.
            bone.a = cs * a - sn * c;
            bone.b = cs * b - sn * dd;
            bone.c = sn * a + cs * c;
            bone.d = sn * b + cs * dd;
        }
        bone.UpdateAppliedTransform();
    }
}

}  // namespace skel
