// Constraints applied after the local pose: inverse kinematics for one and
// two bones, and transform constraints in world space.
#include <algorithm>

#include "resources/skeleton/kit/kit_internal.h"

namespace skel {
namespace {

// The world transform a bone's local pose is taken in: its parent's, or the
// skeleton's own placement for the root.
struct Frame {
    // The columns are the axes: (a, c) is where the local x axis points in the world and (b, d)
    // the local y axis, so a local point maps to a * x + b * y + worldX and c * x + d * y +
    // worldY.
    float a, b, c, d, worldX, worldY;
};

Frame ParentFrame(const Bone& bone, const Skeleton& skeleton) {
    if (const Bone* p = bone.Parent()) return {p->a, p->b, p->c, p->d, p->worldX, p->worldY};
    return {skeleton.scaleX, 0, 0, EffectiveScaleY(skeleton), skeleton.x, skeleton.y};
}

// Corrects by a single turn, so it suits values within -540 to 540: 190 becomes -170. Both 180 and
// -180 are left alone.
float Clamp180(float r) {
    if (r > 180) return r - 360;
    if (r < -180) return r + 360;
    return r;
}

// Finds the target's direction in the parent's space, subtracts the bone's present angle and
// applies the alpha share of the difference. A bone at 30 degrees with its target at 90 and alpha
// 0.5 ends at 60.
void ApplyOne(Bone& bone, const Skeleton& skeleton, float targetX, float targetY, bool compress, bool stretch,
              bool uniform, float alpha) {
    Frame p = ParentFrame(bone, skeleton);
    float pa = p.a, pb = p.b, pc = p.c, pd = p.d;
    // Starts at minus the current angle, so adding the target's angle below leaves the correction
    // still to be made.
    float rotationIK = -bone.ashearX - bone.arotation, tx = 0, ty = 0;
    const float sx0 = skeleton.scaleX, sy0 = EffectiveScaleY(skeleton);
    switch (bone.Data().transformMode) {
        case TransformMode::OnlyTranslation:
            tx = targetX - bone.worldX;
            ty = targetY - bone.worldY;
            break;
        case TransformMode::NoRotationOrReflection: {
            // Replaces the parent's y axis by one perpendicular to its x axis, scaled to keep the
            // size of the determinant but never its mirroring. The lower bound avoids dividing by
            // zero when the x axis has no length.
            const float s = std::fabs(pa * pd - pb * pc) / std::max(pa * pa + pc * pc, 0.0001f);
            const float sa = pa / sx0, sc = pc / sy0;
            pb = -sc * s * sx0;
            pd = sa * s * sy0;
            // The angle found in the rebuilt frame is relative to the parent's x axis; adding that
            // axis's own angle makes it absolute, since this mode does not inherit rotation.
            rotationIK += std::atan2(sc, sa) * kRadDeg;
            [[fallthrough]];
        }
        default: {
            const float x = targetX - p.worldX, y = targetY - p.worldY;
            const float det = pa * pd - pb * pc;
            // A collapsed parent cannot be inverted, so the bone keeps the pose it had.
            if (det == 0) return;
            tx = (x * pd - y * pb) / det - bone.ax;
            ty = (y * pa - x * pc) / det - bone.ay;
        }
    }
    rotationIK += std::atan2(ty, tx) * kRadDeg;
    // A negative x scale makes the bone point backwards along its x axis, which half a turn makes
    // up for.
    if (bone.ascaleX < 0) rotationIK += 180;
    rotationIK = Clamp180(rotationIK);
    float sx = bone.ascaleX, sy = bone.ascaleY;
    if (compress || stretch) {
        const TransformMode mode = bone.Data().transformMode;
        // These modes do not take the parent's scale, so the reach is compared with a distance
        // measured in world units.
        if (mode == TransformMode::NoScale || mode == TransformMode::NoScaleOrReflection) {
            tx = targetX - bone.worldX;
            ty = targetY - bone.worldY;
        }
        const float b = bone.Data().length * sx, dd = std::sqrt(tx * tx + ty * ty);
        if (((compress && dd < b) || (stretch && dd > b)) && b > 0.0001f) {
            // With b = 100, dd = 150 and alpha 0.5 the factor is 0.5 * 0.5 + 1 = 1.25, half of the
            // stretch needed to reach the target.
            const float s = (dd / b - 1) * alpha + 1;
            sx *= s;
            if (uniform) sy *= s;
        }
    }
    bone.UpdateWorldTransformWith(bone.ax, bone.ay, bone.arotation + rotationIK * alpha, sx, sy, bone.ashearX,
                                  bone.ashearY);
}

// Solves the triangle of parent, child and target in the space the parent is posed in, giving a1
// for the parent and a2 for the child in radians. The solution is then turned into degree
// corrections and blended by alpha. bendDir, as 1 or -1, picks which side the joint bends to.
void ApplyTwo(Bone& parent, Bone& child, const Skeleton& skeleton, float targetX, float targetY, int32_t bendDir,
              bool stretch, float softness, float alpha) {
    if (alpha == 0) {
        child.UpdateWorldTransform();
        return;
    }
    const float px = parent.ax, py = parent.ay;
    float psx = parent.ascaleX, sx = psx, psy = parent.ascaleY, csx = child.ascaleX;
    int32_t os1, os2, s2;
    // The solver works with positive scales. A flipped x axis is put back as half a turn in os1 or
    // os2, and s2 becomes -1 when just one of the parent's axes is flipped, because the child then
    // turns the opposite way.
    if (psx < 0) {
        psx = -psx;
        os1 = 180;
        s2 = -1;
    } else {
        os1 = 0;
        s2 = 1;
    }
    if (psy < 0) {
        psy = -psy;
        s2 = -s2;
    }
    if (csx < 0) {
        csx = -csx;
        os2 = 180;
    } else {
        os2 = 0;
    }
    const float cx = child.ax;
    float cy, cwx, cwy, a = parent.a, b = parent.b, c = parent.c, d = parent.d;
    // Equal parent scales keep the child's tip on a circle, which has a simple solution. Otherwise
    // it moves on an ellipse and the child's y offset is treated as 0, also in the pose written at
    // the end.
    const bool u = std::fabs(psx - psy) <= 0.0001f;
    if (!u) {
        cy = 0;
        cwx = a * cx + parent.worldX;
        cwy = c * cx + parent.worldY;
    } else {
        cy = child.ay;
        cwx = a * cx + b * cy + parent.worldX;
        cwy = c * cx + d * cy + parent.worldY;
    }
    // From here a to d hold the frame above the parent, not the parent's own matrix.
    const Frame pp = ParentFrame(parent, skeleton);
    a = pp.a;
    b = pp.b;
    c = pp.c;
    d = pp.d;
    const float det = a * d - b * c;
    if (det == 0) return;
    const float id = 1 / det;
    float x = cwx - pp.worldX, y = cwy - pp.worldY;
    const float dx = (x * d - y * b) * id - px, dy = (y * a - x * c) * id - py;
    const float l1 = std::sqrt(dx * dx + dy * dy);
    float l2 = child.Data().length * csx, a1 = 0, a2 = 0;
    // With both joints in one place there is no triangle to solve, so the parent alone is aimed at
    // the target and the child gets rotation 0.
    if (l1 < 0.0001f) {
        ApplyOne(parent, skeleton, targetX, targetY, false, stretch, false, alpha);
        child.UpdateWorldTransformWith(cx, cy, 0, child.ascaleX, child.ascaleY, child.ashearX, child.ashearY);
        return;
    }
    x = targetX - pp.worldX;
    y = targetY - pp.worldY;
    float tx = (x * d - y * b) * id - px, ty = (y * a - x * c) * id - py;
    float dd = tx * tx + ty * ty;
    if (softness != 0) {
        softness *= psx * (csx + 1) / 2;
        // sd tells how far the target is inside the soft zone, which begins softness short of full
        // reach. With reach 100, softness 20 and unit scales, a target at 80 is untouched, one at
        // 100 is pulled in to 95, and from 120 on the chain is exactly straight.
        const float td = std::sqrt(dd), sd = td - l1 - l2 * psx + softness;
        if (sd > 0) {
            float p = std::min(1.0f, sd / (softness * 2)) - 1;
            p = (sd - softness * (1 - p * p)) / td;
            tx -= p * tx;
            ty -= p * ty;
            dd = tx * tx + ty * ty;
        }
    }
    bool solved = false;
    if (u) {
        l2 *= psx;
        // Law of cosines, where 0 degrees means a straight chain. Lengths 50 and 50 with dd = 5000
        // give 0, a right-angled bend. Targets too near or too far are clamped to fully folded or
        // straight.
        float cosine = (dd - l1 * l1 - l2 * l2) / (2 * l1 * l2);
        if (cosine < -1) {
            cosine = -1;
        } else if (cosine > 1) {
            cosine = 1;
            if (stretch) sx *= (std::sqrt(dd) / (l1 + l2) - 1) * alpha + 1;
        }
        a2 = std::acos(cosine) * static_cast<float>(bendDir);
        // (a, b) is the chain's tip with the parent at angle 0; atan2 of the cross and dot
        // products is the turn that brings it onto the target's direction.
        a = l1 + l2 * cosine;
        b = l2 * std::sin(a2);
        a1 = std::atan2(ty * a - tx * b, tx * a + ty * b);
        solved = true;
    } else {
        a = psx * l2;
        b = psy * l2;
        const float aa = a * a, bb = b * b, ta = std::atan2(ty, tx);
        // Intersects the tip's ellipse, centred l1 along the x axis with half axes a and b, with
        // the circle around the parent through the target. Eliminating y leaves c2 * r * r + c1 *
        // r + c = 0 for the x coordinate r.
        c = bb * l1 * l1 + aa * dd - aa * bb;
        const float c1 = -2 * bb * l1, c2 = bb - aa;
        d = c1 * c1 - 4 * c2 * c;
        if (d >= 0 && c2 != 0) {
            float q = std::sqrt(d);
            // Giving the root the sign of c1 avoids subtracting nearly equal numbers; the second
            // solution then follows as c / q.
            if (c1 < 0) q = -q;
            q = -(c1 + q) / 2;
            const float r0 = q / c2, r1 = c / q;
            const float r = std::fabs(r0) < std::fabs(r1) ? r0 : r1;
            // A point on the circle cannot have an x beyond its radius, and a larger r would put a
            // negative number under the square root.
            if (r * r <= dd) {
                y = std::sqrt(dd - r * r) * static_cast<float>(bendDir);
                a1 = ta - std::atan2(y, r);
                // Dividing by the two scales undoes the parent's stretching and gives the angle in
                // the child's local space.
                a2 = std::atan2(y / psy, (r - l1) / psx);
                solved = true;
            }
        }
        if (!solved) {
            // No intersection was found, so the ellipse's nearest and farthest points stand in.
            // The candidates start as the folded end at angle pi and the straight end at angle 0.
            float minAngle = kPi, minX = l1 - a, minDist = minX * minX, minY = 0;
            float maxAngle = 0, maxX = l1 + a, maxDist = maxX * maxX, maxY = 0;
            // Cosine of the angle where the distance can have another extreme. With equal axes
            // there is none, and 2 fails the range test below.
            c = aa != bb ? -a * l1 / (aa - bb) : 2;
            if (c >= -1 && c <= 1) {
                c = std::acos(c);
                x = a * std::cos(c) + l1;
                y = b * std::sin(c);
                d = x * x + y * y;
                if (d < minDist) {
                    minAngle = c;
                    minDist = d;
                    minX = x;
                    minY = y;
                }
                if (d > maxDist) {
                    maxAngle = c;
                    maxDist = d;
                    maxX = x;
                    maxY = y;
                }
            }
            const float bend = static_cast<float>(bendDir);
            if (dd <= (minDist + maxDist) / 2) {
                a1 = ta - std::atan2(minY * bend, minX);
                a2 = minAngle * bend;
            } else {
                a1 = ta - std::atan2(maxY * bend, maxX);
                a2 = maxAngle * bend;
            }
        }
    }
    // The child's origin may lie off the parent's x axis, while the solver measured along the line
    // to it. That angle is taken from the parent and given to the child.
    const float os = std::atan2(cy, cx) * static_cast<float>(s2);
    float rotation = parent.arotation;
    a1 = Clamp180((a1 - os) * kRadDeg + static_cast<float>(os1) - rotation);
    // The parent goes first because the child is posed in its world transform. Its shear is
    // written as 0, and sx carries any stretch.
    parent.UpdateWorldTransformWith(px, py, rotation + a1 * alpha, sx, parent.ascaleY, 0, 0);
    rotation = child.arotation;
    a2 = Clamp180(((a2 + os) * kRadDeg - child.ashearX) * static_cast<float>(s2) + static_cast<float>(os2) - rotation);
    child.UpdateWorldTransformWith(cx, cy, rotation + a2 * alpha, child.ascaleX, child.ascaleY, child.ashearX,
                                   child.ashearY);
}

}  // namespace

// The target's world position is read as it stands, so the target must be posed beforehand. With
// two bones, the first has to be the parent of the second.
void IkConstraint::Apply(const Skeleton& skeleton) {
    if (mix == 0 || bones.empty()) return;
    if (bones.size() == 1) {
        ApplyOne(*bones[0], skeleton, target->worldX, target->worldY, compress, stretch, data->uniform, mix);
    } else {
        ApplyTwo(*bones[0], *bones[1], skeleton, target->worldX, target->worldY, bendDirection, stretch, softness, mix);
    }
}

namespace {

// One turn is enough for the difference of two atan2 results, which stays within two pi either
// way.
float WrapPi(float r) {
    if (r > kPi) return r - 2 * kPi;
    if (r < -kPi) return r + 2 * kPi;
    return r;
}

// Turns a bone's world matrix by r radians.
void Turn(Bone& bone, float r) {
    // The old values are copied first because each new entry mixes two of them. Scale, shear and
    // position are unaffected.
    const float a = bone.a, b = bone.b, c = bone.c, d = bone.d;
    const float cs = std::cos(r), sn = std::sin(r);
    bone.a = cs * a - sn * c;
    bone.b = cs * b - sn * d;
    bone.c = sn * a + cs * c;
    bone.d = sn * b + cs * d;
}

}  // namespace

// World space: the bones move towards the target's world transform
// (absolute) or by it (relative); local space does the same with the applied
// local poses.
void TransformConstraint::Apply(const Skeleton&) {
    const TransformConstraintData& dt = *data;
    if (dt.local) {
        for (Bone* bone : bones) {
            float rotation = bone->arotation, x = bone->ax, y = bone->ay;
            float scaleX = bone->ascaleX, scaleY = bone->ascaleY, shearY = bone->ashearY;
            if (dt.relative) {
                rotation += (target->arotation + dt.offsetRotation) * rotateMix;
                x += (target->ax + dt.offsetX) * translateMix;
                y += (target->ay + dt.offsetY) * translateMix;
                // A target scale of 1 with no offset leaves the bone unchanged; 1.5 with a mix of
                // 0.5 multiplies by 1.25.
                scaleX *= (target->ascaleX - 1 + dt.offsetScaleX) * scaleMix + 1;
                scaleY *= (target->ascaleY - 1 + dt.offsetScaleY) * scaleMix + 1;
                shearY += (target->ashearY + dt.offsetShearY) * shearMix;
            } else {
                // Wrapping before mixing takes the short way: from 170 to -170 the difference is
                // 20, not -340.
                rotation += WrapDegrees(target->arotation - rotation + dt.offsetRotation) * rotateMix;
                x += (target->ax - x + dt.offsetX) * translateMix;
                y += (target->ay - y + dt.offsetY) * translateMix;
                scaleX += (target->ascaleX - scaleX + dt.offsetScaleX) * scaleMix;
                scaleY += (target->ascaleY - scaleY + dt.offsetScaleY) * scaleMix;
                shearY += WrapDegrees(target->ashearY - shearY + dt.offsetShearY) * shearMix;
            }
            bone->UpdateWorldTransformWith(x, y, rotation, scaleX, scaleY, bone->ashearX, shearY);
        }
        return;
    }
    const float ta = target->a, tb = target->b, tc = target->c, td = target->d;
    // A mirrored target has a negative determinant and its angles run the other way, so the
    // offsets change sign with it.
    const float degRadReflect = ta * td - tb * tc > 0 ? kDegRad : -kDegRad;
    const float offsetRotation = dt.offsetRotation * degRadReflect;
    const float offsetShearY = dt.offsetShearY * degRadReflect;
    const float targetScaleX = std::sqrt(ta * ta + tc * tc), targetScaleY = std::sqrt(tb * tb + td * td);
    for (Bone* bone : bones) {
        bool modified = false;
        if (rotateMix != 0) {
            // Relative mode turns the bone by the target's angle; absolute mode turns it by what
            // separates the two.
            const float toward = dt.relative ? 0 : std::atan2(bone->c, bone->a);
            Turn(*bone, WrapPi(std::atan2(tc, ta) - toward + offsetRotation) * rotateMix);
            modified = true;
        }
        if (translateMix != 0) {
            float wx, wy;
            target->LocalToWorld(dt.offsetX, dt.offsetY, &wx, &wy);
            bone->worldX += (dt.relative ? wx : wx - bone->worldX) * translateMix;
            bone->worldY += (dt.relative ? wy : wy - bone->worldY) * translateMix;
            modified = true;
        }
        if (scaleMix > 0) {
            float sx, sy;
            if (dt.relative) {
                sx = (targetScaleX - 1 + dt.offsetScaleX) * scaleMix + 1;
                sy = (targetScaleY - 1 + dt.offsetScaleY) * scaleMix + 1;
            } else {
                sx = std::sqrt(bone->a * bone->a + bone->c * bone->c);
                // A ratio of new to old axis length: from 2 towards 3 with mix 0.5 it is 2.5 / 2 =
                // 1.25. An axis of length 0 has no direction to scale and stays 0.
                if (sx != 0) sx = (sx + (targetScaleX - sx + dt.offsetScaleX) * scaleMix) / sx;
                sy = std::sqrt(bone->b * bone->b + bone->d * bone->d);
                if (sy != 0) sy = (sy + (targetScaleY - sy + dt.offsetScaleY) * scaleMix) / sy;
            }
            bone->a *= sx;
            bone->c *= sx;
            bone->b *= sy;
            bone->d *= sy;
            modified = true;
        }
        if (shearMix > 0) {
            const float b = bone->b, d = bone->d;
            const float by = std::atan2(d, b);
            float r;
            if (dt.relative) {
                // The angle between the target's axes less a right angle is its shear, so an
                // unsheared, unmirrored target adds only the offset.
                r = by + (WrapPi(std::atan2(td, tb) - std::atan2(tc, ta)) - kPi / 2 + offsetShearY) * shearMix;
            } else {
                r = WrapPi(std::atan2(td, tb) - std::atan2(tc, ta) - (by - std::atan2(bone->c, bone->a)));
                r = by + (r + offsetShearY) * shearMix;
            }
            // Only the y axis turns; reusing its length keeps the scale set by the step above.
            const float s = std::sqrt(b * b + d * d);
            bone->b = std::cos(r) * s;
            bone->d = std::sin(r) * s;
            modified = true;
        }
        // The steps above edit the world matrix directly, so the applied pose is refreshed
        // afterwards, and only if a mix took effect.
        if (modified) bone->UpdateAppliedTransform();
    }
}

}  // namespace skel
