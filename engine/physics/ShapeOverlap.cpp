#include "engine/physics/ShapeOverlap.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <optional>

namespace Engine::ShapeOverlap {

namespace {

// A box against a shape whose bounds, seen in the box's own frame, lie wholly inside or wholly
// outside it needs no general solver: the usual case of a body lying in a large rest zone, checked
// every step.
std::optional<bool> BoxAnswer(const btConvexShape& box, const btTransform& boxPose, const btConvexShape& other,
                              const btTransform& otherPose) {
    if (box.getShapeType() != BOX_SHAPE_PROXYTYPE)
        return std::nullopt;
    const btVector3 half = static_cast<const btBoxShape&>(box).getHalfExtentsWithMargin();
    btVector3 low, high;
    other.getAabb(boxPose.inverseTimes(otherPose), low, high); // margin included
    if (low.x() >= -half.x() && low.y() >= -half.y() && low.z() >= -half.z() && high.x() <= half.x() &&
        high.y() <= half.y() && high.z() <= half.z())
        return true;
    if (!TestAabbAgainstAabb2(low, high, -half, half))
        return false;
    return std::nullopt;
}

bool ConvexOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB) {
    btVector3 lowA, highA, lowB, highB;
    a.getAabb(poseA, lowA, highA);
    b.getAabb(poseB, lowB, highB);
    if (!TestAabbAgainstAabb2(lowA, highA, lowB, highB))
        return false;
    if (const auto answer = BoxAnswer(a, poseA, b, poseB))
        return *answer;
    if (const auto answer = BoxAnswer(b, poseB, a, poseA))
        return *answer;
    // The distance is between the shapes' cores; their margins make up the rest of their size.
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result))
        return result.status == btGjkEpaSolver2::sResults::Penetrating;
    return result.distance <= a.getMargin() + b.getMargin();
}

// Tests the mesh's triangles near the convex shape until one touches it.
class TriangleProbe : public btTriangleCallback {
public:
    TriangleProbe(const btConvexShape& convex, const btTransform& convexPose, const btTransform& meshPose)
        : m_convex(convex), m_convexPose(convexPose), m_meshPose(meshPose) {}

    void processTriangle(btVector3* triangle, int, int) override {
        if (hit)
            return;
        btTriangleShape shape(triangle[0], triangle[1], triangle[2]);
        shape.setMargin(0.0f);
        hit = ConvexOverlap(shape, m_meshPose, m_convex, m_convexPose);
    }

    bool hit = false;

private:
    const btConvexShape& m_convex;
    const btTransform& m_convexPose;
    const btTransform& m_meshPose;
};

bool MeshOverlap(const btConcaveShape& mesh, const btTransform& meshPose, const btConvexShape& convex,
                 const btTransform& convexPose) {
    btVector3 low, high;
    convex.getAabb(meshPose.inverse() * convexPose, low, high);
    TriangleProbe probe(convex, convexPose, meshPose);
    mesh.processAllTriangles(&probe, low, high);
    return probe.hit;
}

} // namespace

bool Overlaps(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b, const btTransform& poseB) {
    if (a.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(a);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (Overlaps(*compound.getChildShape(i), poseA * compound.getChildTransform(i), b, poseB))
                return true;
        return false;
    }
    if (b.isCompound())
        return Overlaps(b, poseB, a, poseA);
    if (a.isConvex() && b.isConvex())
        return ConvexOverlap(static_cast<const btConvexShape&>(a), poseA, static_cast<const btConvexShape&>(b), poseB);
    if (a.isConcave() && b.isConvex())
        return MeshOverlap(static_cast<const btConcaveShape&>(a), poseA, static_cast<const btConvexShape&>(b), poseB);
    if (b.isConcave() && a.isConvex())
        return MeshOverlap(static_cast<const btConcaveShape&>(b), poseB, static_cast<const btConvexShape&>(a), poseA);
    return false; // two triangle meshes: static shapes never need to meet
}

} // namespace Engine::ShapeOverlap
