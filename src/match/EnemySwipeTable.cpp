/*
 * Picks a random swipe from hand-set ranges, one table per board. Each quality maps to its own
 * ranges, and any quality without a case of its own falls to the default, which lands on either
 * side of the Perfect strength: too strong or too weak.
 */
#include "match/EnemySwipeTable.h"

#include "engine/core/Random.h"

namespace Zibbet {

namespace {

using Engine::Random;

float Real(float low, float high) { return Random::Range(low, high); }
// The upper bound is left out: Integer(50, 200) gives 50 to 199, and Integer(-200, -50) gives -200
// to -51.
float Integer(int low, int highExclusive) { return static_cast<float>(Random::Range(low, highExclusive)); }
// A fair coin; the first option wins on 1.
bool Coin() { return Random::Range(0, 2) == 1; }

} // namespace

glm::vec2 EnemySwipeTable::Draw(ThrowType throwType, int cohortBoardSize) {
    return cohortBoardSize != 0 ? DrawLargeBoard(throwType) : DrawStandardBoard(throwType);
}

glm::vec2 EnemySwipeTable::DrawLargeBoard(ThrowType throwType) {
    switch (throwType) {
    case ThrowType::Good: {
        const float x = Real(-140.0f, 140.0f);
        return {x, Real(545.0f, 610.0f)};
    }
    case ThrowType::VeryGood: {
        const float x = Coin() ? Integer(50, 200) : Integer(-200, -50);
        return {x, Real(600.0f, 650.0f)};
    }
    case ThrowType::Perfect: return {Real(-5.0f, 5.0f), 670.0f};
    default: {
        const float x = Real(-250.0f, 250.0f);
        return {x, Coin() ? Real(675.0f, 725.0f) : Real(360.0f, 390.0f)};
    }
    }
}

glm::vec2 EnemySwipeTable::DrawStandardBoard(ThrowType throwType) {
    switch (throwType) {
    case ThrowType::Good: {
        const float x = Real(-140.0f, 140.0f);
        return {x, Coin() ? Real(665.0f, 675.0f) : Real(520.0f, 550.0f)};
    }
    case ThrowType::VeryGood: {
        // The forward strength is drawn first; long throws are kept off the centre line.
        const float y = Coin() ? Real(640.0f, 650.0f) : Real(560.0f, 590.0f);
        // A y of 565 may go anywhere from -120 to 120 sideways, while 580 or 645 must be at least
        // 70 off centre.
        const float x = y >= 570.0f ? (Coin() ? Real(70.0f, 120.0f) : Real(-120.0f, -70.0f)) : Real(-120.0f, 120.0f);
        return {x, y};
    }
    case ThrowType::Perfect: return {Real(-5.0f, 5.0f), 620.0f};
    default: {
        const float x = Integer(-200, 200);
        return {x, Coin() ? Real(700.0f, 715.0f) : Real(380.0f, 460.0f)};
    }
    }
}

} // namespace Zibbet
