#pragma once

class btCollisionShape;
class btTransform;

namespace Engine::ShapeOverlap {

// Whether two posed shapes share any point. Only answers yes or no, which is all trigger volumes
// and overlap queries need, and far cheaper than contact generation for a shape deep inside
// another. Compounds are tested child by child; a triangle mesh against anything convex.
bool Overlaps(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b, const btTransform& poseB);

} // namespace Engine::ShapeOverlap
