#include "match/Cornbag.h"

#include "core/ApplicationManager.h"
#include "match/BagCamera.h"
#include "match/GameManager.h"
#include "engine/platform/Haptics.h"
#include "match/Level.h"
#include "match/FXManager.h"
#include "match/ScoringZones.h"
#include "match/ThrowFormula.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

#include <cstdio>

namespace Zibbet {

bool Cornbag::ThrowWithInput(glm::vec2 swipeDirection, float timeInterval, bool isPlayer) {
    if (BagCamera* camera = m_followingCamera.get())
        camera->Throw();
    CastShadows(true);
    const auto& game = ApplicationManager::config().game;
    const glm::vec3 force = ThrowFormula::Force(swipeDirection, timeInterval, game.cohortControlType,
                                                {m_throwForceX, m_throwForceY, m_throwForceZ});
    // The engine integrates the force over its next step; scaled to that step, the bag leaves the
    // hand as fast as over the launch step, so the throw is the same at any frame rate.
    if (m_rb)
        m_rb->AddForce(force * (ThrowFormula::LAUNCH_STEP_SECONDS / Engine::Time::fixedDeltaTime()),
                       Engine::ForceMode::Force);
    Engine::Tween::Rotate(transform(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    OnCornbagThrowed.Invoke();
    OnCornbagLaunched.Invoke(this, force);
    m_throwed = true;
    return true;
}

void Cornbag::CastShadows(bool cast) {
    for (Engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true))
        renderer->castShadows = cast;
}

void Cornbag::OnCollisionEnter(const Engine::Collision& collision) {
    if (!m_throwed)
        return;
    OnCornbagImpact.Invoke(this, collision);
    if (collision.collider && collision.collider->CompareTag(TAG) && m_scored)
        m_scored = false;
    if (!m_hasHitGround) {
        if (BagCamera* camera = m_followingCamera.get())
            camera->Stop(this);
        if (FXManager* fx = FXManager::Instance())
            fx->PlayBagFx(landingFx.get(), transform().position());
        if (IsPlayerBag())
            Engine::Haptics::Play(Engine::HapticPattern::HeavyImpact);
        m_hasHitGround = true;
    }
    // The bag stops dead at each impact and from then on moves only in the board's plane (y, z).
    if (m_rb) {
        m_rb->SetConstraints(Engine::RigidBodyConstraints::FreezePositionX);
        m_rb->SetVelocity(glm::vec3(0.0f));
    }
}

void Cornbag::OnTriggerStay(Engine::Collider& other) {
    EvaluateRest();
    SleepOnceSettled();
}

void Cornbag::SleepOnceSettled() {
    // Left awake, a bag creeping down the slanted deck or jostling in a heap keeps every physics
    // step busy for seconds after its score is taken. Once it has counted as at rest for long
    // enough to lie flat, it sleeps; a hit or a push wakes it and it settles anew.
    if (!m_scored || !m_rb || m_rb->isSleeping())
        return;
    if (m_rb->speed() >= REST_SPEED) {
        m_restingSince.reset();
        return;
    }
    const double now = Engine::Time::time();
    if (!m_restingSince)
        m_restingSince = now;
    else if (now - *m_restingSince >= SETTLE_SECONDS)
        m_rb->Sleep();
}

void Cornbag::EvaluateRest() {
    if (m_scored || !m_throwed || !m_rb || m_rb->speed() >= REST_SPEED)
        return;
    if (!m_landed) {
        m_landed = true;
        OnCornbagLanded.Invoke(this, IsPlayerBag(), ApplicationManager::config().game.timeBetweenThrow());
    }
    m_scored = true;

    const glm::vec3 position = transform().position();
    bool onPlate = false;
    auto& physics = Engine::World::Current().GetSystem<Engine::PhysicsWorld>();
    for (Engine::Collider* collider : physics.OverlapSphere(position, PLATE_SEARCH_RADIUS)) {
        if (!collider->CompareTag(PLATE_TAG))
            continue;
        onPlate = true;
        if (onlyOnce)
            continue;
        const glm::vec2 onBoard = ScoringZones::OnBoard(collider->transform(), position);
        const int score = ScoringZones::PlateScore(onBoard.x, onBoard.y);
        if (score == ScoringZones::HOLE) {
            Engine::Haptics::Play(Engine::HapticPattern::Success);
            auto& datas = ApplicationManager::datas();
            datas.SetCornholeCount(datas.cornholeCount() + 1);
        }
        onlyOnce = true;
        ReportScore(score);
    }
    // Off the board the bag reports 0 at each rest and may still score if pushed onto the board.
    if (!onPlate && !onlyOnce)
        ReportScore(ScoringZones::OFF_BOARD);
}

void Cornbag::ReportScore(int score) {
    char line[96];
    std::snprintf(line, sizeof line, "%s bag %d scored %d, at rest %.2f m down the lane",
                  IsPlayerBag() ? "Player" : "Opponent", idCornbag, score, transform().position().z);
    Engine::Log::Info(line);
    OnCornBagScoreAction.Invoke(IsPlayerBag() ? 0 : 1, idCornbag, score, transform().position());
}

} // namespace Zibbet
