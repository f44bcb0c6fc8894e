/*
 * Builds and draws a wavy wire as one textured triangle strip. The calls depend on each other's
 * results: the end points are set first, generateHills turns them into key points,
 * resetHillVertices turns those into vertices, and draw sends the last vertices built. Moving an
 * end therefore changes nothing on screen until both building steps have run again.
 */
#include "items/weapons/HXSemtexRope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/HXWorldGlobals.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKGL.h"
#include "engine/QKTexture2D.h"
#include "platform/Clock.h"
#include "platform/Log.h"

Ptr<HXSemtexRope> HXSemtexRope::ropeWithFile(const std::string& file) {
    auto rope = make<HXSemtexRope>();
    if (!rope->initWithFile(file)) {
        QKLogLine("HXSemtexRope: no image \"" + file + "\"; no wire is drawn");
        return nullptr;
    }
    // Drawn in the parent's own space: the strip's points are where the wire lies.
    rope->setAnchorPoint(Point(0, 0));
    // With anchor and position at zero the node adds no offset of its own to the vertices.
    rope->setPosition(Point(0, 0));
    return rope;
}

void HXSemtexRope::generateHills() {
    const float P = HXPTMRatio;
    const int j = static_cast<int>(P * 10 / 30);
    auto jitter = [j] { return static_cast<float>(j * (static_cast<int>(Random::next32() % 2) - 1)); };
    Point start = startPosition_, finish = finishPosition_;
    start.x += jitter();
    start.y += jitter();
    finish.x += jitter();
    finish.y += jitter();
    pointsCount_ = 0;
    // A wire shorter than 4 m gets just its two ends, which makes one stretch and so a single
    // wave.
    if (start.distance(finish) < 4 * P) {
        hillKeyPoints_[pointsCount_++] = start;
        hillKeyPoints_[pointsCount_++] = finish;
        return;
    }
    const Point u = (finish - start).normalized();
    const unsigned t = std::max(1u, static_cast<unsigned>(2 * P));
    Point cur = start;
    // Steps are at least 4 m and under 6 m. At 30 points to the metre, a 300 point wire with steps
    // of 150 and 130 stores 0 and 150, stops with 20 left, and stores the finish at 300. A point
    // that steps past the finish is never stored, because cur is tested before the next pass
    // writes it.
    do {
        hillKeyPoints_[pointsCount_++] = cur;
        cur += u * (4 * P + static_cast<float>(Random::next32() % t));
    } while (cur.distance(finish) >= 4 * P && pointsCount_ < kMaxKeyPoints - 1);
    // The loop stops one short of kMaxKeyPoints, so there is room left for the finish.
    hillKeyPoints_[pointsCount_++] = finish;
}

void HXSemtexRope::resetHillVertices() {
    nHillVertices_ = 0;
    if (pointsCount_ < 2) return;
    const float P = HXPTMRatio;
    const float halfWidth = 6 * qkContentScaleFactor();
    const Point u = (hillKeyPoints_[pointsCount_ - 1] - hillKeyPoints_[0]).normalized();
    const Point side(u.y, -u.x);
    Point cur = hillKeyPoints_[0];
    float prevLen = hillKeyPoints_[0].distance(hillKeyPoints_[1]);
    for (unsigned i = 1; i < pointsCount_; ++i) {
        const float segLen = hillKeyPoints_[i - 1].distance(hillKeyPoints_[i]);
        // Counts whole samples of 4 points. A 150 point stretch gives 37 samples, or 148 points;
        // the 2 left over pass to the next stretch, since cur stays where the last sample ended. A
        // stretch under 4 points adds nothing.
        const int n = static_cast<int>(std::floor(cur.distance(hillKeyPoints_[i]) * 0.25f));
        if (n >= 1) {
            const float omega = 2 * std::numbers::pi_v<float> / static_cast<float>(n);
            // The height follows the ratio of this stretch to the one before. The first compares
            // with itself and gets 14 points at 30 points to the metre; a stretch of 150 after one
            // of 120 gets 17.5.
            const float amplitude = prevLen > 0 ? P / 30 * (segLen * 14 / prevLen) : 0;
            Point r = cur;
            for (int k = 1; k <= n; ++k) {
                if (nHillVertices_ + 4 > kMaxVertices) return;  // the wire ends where the arrays are full
                // At k = n the sine has come round to zero, so each stretch ends back on the
                // straight line and the next one joins it without a jump.
                const Point q = cur + u * (4.0f * static_cast<float>(k)) +
                                side * (amplitude * std::sin(omega * static_cast<float>(k)));
                const Point d = q - r;
                const float len = d.length();
                const Point o = len > 0 ? Point(-d.y, d.x) / len * halfWidth : Point();
                hillVertices_[nHillVertices_] = r + o;
                hillTexCoords_[nHillVertices_++] = Point(0, 1);
                hillVertices_[nHillVertices_] = r;
                hillTexCoords_[nHillVertices_++] = Point(0, 0);
                hillVertices_[nHillVertices_] = q + o;
                hillTexCoords_[nHillVertices_++] = Point(1, 1);
                hillVertices_[nHillVertices_] = q;
                hillTexCoords_[nHillVertices_++] = Point(1, 0);
                r = q;
            }
            cur = r;
        }
        prevLen = segLen;
    }
}

void HXSemtexRope::draw() {
    if (nHillVertices_ == 0 || !texture()) return;
    glDisableClientState(GL_COLOR_ARRAY);
    qkApplyBlendType(blendType(), colorsPlemultiplied());
    QKTexture2D::bindTexture(texture()->name());
    // With the colour array off, this one white applies to the whole strip. The array is switched
    // on again at the end for whatever draws next.
    glColor4ub(255, 255, 255, 255);
    glVertexPointer(2, GL_FLOAT, sizeof(Point), hillVertices_.data());
    glTexCoordPointer(2, GL_FLOAT, sizeof(Point), hillTexCoords_.data());
    qkDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(nHillVertices_));
    glEnableClientState(GL_COLOR_ARRAY);
}
