/*
 * Checks the matrix functions mostly by what they do to points, and so pins down their
 * conventions: row vectors, translation in elements 12 to 14, left-handed views and depth from 0
 * to 1. Apply transforms a point and ExpectNear compares the result within a small tolerance.
 */
#include "platform/matrix.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Vec4 = std::array<float, 4>;

// Multiplies a row vector by the matrix, so element 4 * k + c is row k, column c. No divide by w
// happens here.
Vec4 Apply(const Vec4& v, const float* m) {
    Vec4 out{};
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k < 4; ++k) out[c] += v[k] * m[4 * k + c];
    }
    return out;
}

void ExpectNear(const Vec4& got, const Vec4& want) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "component " << i;
}

TEST(Matrix, RotationsTurnTheWayTheyShould) {
    float m[16];
    Matrix_RotationZ(m, 90.0f);
    ExpectNear(Apply({1, 0, 0, 1}, m), {0, -1, 0, 1});
    Matrix_RotationX(m, 90.0f);
    ExpectNear(Apply({0, 1, 0, 1}, m), {0, 0, -1, 1});
    Matrix_RotationY(m, 90.0f);
    ExpectNear(Apply({0, 0, 1, 1}, m), {-1, 0, 0, 1});

    float axis[3] = {0, 0, 2};
    Matrix_RotationAxis(m, axis, 90.0f);
    EXPECT_FLOAT_EQ(axis[2], 1.0f) << "the axis is normalised in place";
    // Turns the opposite way from Matrix_RotationZ: +x goes to +y here and to -y there, hence the
    // -90 in the comparison below.
    ExpectNear(Apply({1, 0, 0, 1}, m), {0, 1, 0, 1});
    float z[16];
    Matrix_RotationZ(z, -90.0f);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], z[i], 1e-6f);
}

TEST(Matrix, MultiplyAppliesLeftThenRightAndTransposes) {
    float a[16], b[16], ab[16], id[16], out[16];
    Matrix_RotationZ(a, 30.0f);
    Matrix_Identity(b);
    b[12] = 5.0f;  // translate x by 5
    Matrix_Multiply(ab, a, b);
    // The order shows in the result: turning first takes x from 2 to about 3.23 and then to 8.23,
    // while moving first would give about 7.56.
    ExpectNear(Apply({2, 3, 4, 1}, ab), Apply(Apply({2, 3, 4, 1}, a), b));

    Matrix_Identity(id);
    Matrix_Multiply(out, ab, id);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(out[i], ab[i]);

    float t[16], tt[16];
    Matrix_Transpose(t, ab);
    // Element 12 holds the translation of 5 and element 3 holds 0, so a plain copy would fail.
    EXPECT_FLOAT_EQ(t[3], ab[12]);
    Matrix_Transpose(tt, t);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(tt[i], ab[i]);
    // A rotation's transpose is its inverse.
    Matrix_Transpose(t, a);
    Matrix_Multiply(out, a, t);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(out[i], id[i], 1e-6f);
}

TEST(Matrix, Projections) {
    float m[16], id[16];
    Matrix_Identity(id);
    // A zero width, or equal near and far planes below, leaves no range to scale by; the result is
    // exactly the identity.
    Matrix_Ortho(m, 0.0f, 480.0f, 0.0f, 1.0f);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], id[i]);
    Matrix_Perspective(m, 640.0f, 480.0f, 5.0f, 5.0f);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], id[i]);

    Matrix_Ortho(m, 640.0f, 480.0f, 0.0f, 1.0f);
    // The origin is the centre of the view, so half of 640 by 480 lands on 1, 1.
    ExpectNear(Apply({320, 240, 0.5f, 1}, m), {1, 1, 0.5f, 1});

    auto depth = [](const float* p, float z) {
        Vec4 v = Apply({1, 1, z, 1}, p);
        return v[2] / v[3];
    };
    Matrix_Perspective(m, 640.0f, 480.0f, 1.0f, 100.0f);
    EXPECT_NEAR(depth(m, 1.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(depth(m, 100.0f), 1.0f, 1e-6f);
    Matrix_PerspectiveFov(m, 1.0f, 4.0f / 3.0f, 0.5f, 50.0f);
    EXPECT_NEAR(depth(m, 0.5f), 0.0f, 1e-6f);
    EXPECT_NEAR(depth(m, 50.0f), 1.0f, 1e-6f);
    // The angle is the full vertical one in radians: 1.0 is halved, giving a y scale of about
    // 1.83.
    EXPECT_NEAR(m[5], 1.0f / std::tan(0.5f), 1e-6f);
}

TEST(Matrix, LookAt) {
    const float eye[3] = {0, 0, -10}, target[3] = {0, 0, 0}, up[3] = {0, 1, 0};
    float m[16];
    Matrix_LookAt(m, eye, target, up);
    // Looking along +z keeps the axes as they are, leaving only the move by 10.
    const float want[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], want[i], 1e-6f) << i;

    const float eye2[3] = {3, 4, 5}, target2[3] = {-1, 2, 0};
    Matrix_LookAt(m, eye2, target2, up);
    ExpectNear(Apply({3, 4, 5, 1}, m), {0, 0, 0, 1});  // the eye lands at the origin
    // Zero x and y put the target on the view axis.
    Vec4 ahead = Apply({-1, 2, 0, 1}, m);
    EXPECT_NEAR(ahead[0], 0.0f, 1e-5f);
    EXPECT_NEAR(ahead[1], 0.0f, 1e-5f);
    EXPECT_GT(ahead[2], 0.0f) << "the target is in front (+z, left-handed)";
}

}  // namespace
