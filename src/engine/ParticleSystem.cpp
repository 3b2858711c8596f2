/*
 * Emits, ages and draws the particles of a node. Play starts the cycle clock; Update then passes
 * the frame's time to Simulate, which moves and expires live particles before emitting new ones
 * from bursts and a steady rate, and Draw turns what is alive into quads. Positions are in the
 * node's local space, so live particles follow the node when it moves. Stopping ends the timed
 * emission alone, and particles already out live on.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawList.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace engine {

void ParticleSystem::OnEnable() {
    if (m_settings.playOnAwake && !m_playing) Play();
}

void ParticleSystem::Play() {
    // Resuming keeps the clock, the emission debt and the burst index; a start from stopped resets
    // them.
    if (m_playing && m_paused) {
        m_paused = false;
        return;
    }
    if (m_playing) return;
    m_playing = true;
    m_paused = false;
    m_time = 0.0f;
    m_emitDebt = 0.0f;
    m_nextBurst = 0;
    // Simulate walks the bursts with a single index, which needs them in time order.
    std::stable_sort(m_settings.bursts.begin(), m_settings.bursts.end(),
                     [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop() {
    m_playing = false;
    // Cleared so that Update goes on ageing the particles still alive.
    m_paused = false;
}

void ParticleSystem::Emit(int count) {
    const Settings& s = m_settings;
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(m_particles.size()) >= s.maxParticles) return;
        Particle p;
        // The spread lies half to each side: direction 90 with spread 30 gives 75 to 105 degrees.
        const float angle =
            (s.direction + m_random.Range(-0.5f, 0.5f) * s.spreadAngle) * DEG_TO_RAD;
        const float speed = m_random.Range(s.startSpeed.min, s.startSpeed.max);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.size = m_random.Range(s.startSize.min, s.startSize.max);
        // Kept above zero because Draw divides by it.
        p.lifetime = std::max(0.001f, m_random.Range(s.startLifetime.min, s.startLifetime.max));
        // One factor for all four channels, so the colour lies on the line between the two set
        // colours.
        const float t = m_random.Value();
        const Color a = s.startColor, b = s.startColorMax;
        p.color = {math::LerpUnclamped(a.r, b.r, t), math::LerpUnclamped(a.g, b.g, t),
                   math::LerpUnclamped(a.b, b.b, t), math::LerpUnclamped(a.a, b.a, t)};
        m_particles.push_back(p);
    }
}

void ParticleSystem::Update() {
    if (m_paused) return;
    Simulate(m_settings.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Age and move what is alive; drop what has lived out its life.
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity += m_settings.gravity * dt;
        p.position += p.velocity * dt;
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.lifetime; }),
                      m_particles.end());
    if (!m_playing) return;
    // Kept above zero: a looping cycle of no length would never use up `remaining`.
    const float duration = std::max(0.001f, m_settings.duration);
    float remaining = dt;
    // A frame may span the end of a cycle: finish it, then start the next one when looping.
    while (m_playing && remaining > 0.0f) {
        // The duration may have been shortened under a running cycle.
        const float step = std::clamp(duration - m_time, 0.0f, remaining);
        // With duration 1, the clock at 0.9 and dt 0.3, the first pass runs 0.1 to the end and,
        // when looping, the next runs 0.2 of a new cycle.
        const float end = m_time + step;
        auto& bursts = m_settings.bursts;
        while (m_nextBurst < bursts.size() && bursts[m_nextBurst].time <= end) {
            Emit(bursts[m_nextBurst].count);
            ++m_nextBurst;
        }
        // Never owe more than the system can hold: a huge rate must not overflow the count.
        const float most = std::min(static_cast<float>(std::max(0, m_settings.maxParticles)), 1e9f);
        m_emitDebt =
            std::min(m_emitDebt + std::max(0.0f, m_settings.emissionRate) * step, most + 1.0f);
        // Fractions carry over: at rate 10 and steps of 0.016 the debt grows by 0.16, so from zero
        // the seventh step reaches 1.12, emits one and keeps 0.12.
        const int whole = static_cast<int>(m_emitDebt);
        if (whole > 0) {
            Emit(whole);
            // Paid in full even when Emit stops at the limit, so particles refused then are not
            // made up later.
            m_emitDebt -= static_cast<float>(whole);
        }
        m_time = end;
        remaining -= step;
        if (m_time >= duration) {
            if (m_settings.looping) {
                m_time = 0.0f;
                m_nextBurst = 0;
            } else {
                m_playing = false;
            }
        }
    }
}

void ParticleSystem::Draw(DrawList& list, const DrawState& state) const {
    if (m_particles.empty()) return;
    const Node& node = *GetNode();
    const Affine2& m = node.LocalToWorld();
    const Color tint = DrawColor(state);
    for (const Particle& p : m_particles) {
        const float life = p.age / p.lifetime;
        const float size = p.size * math::LerpUnclamped(1.0f, m_settings.endSizeScale, life);
        Color c = p.color * tint;
        if (m_settings.fadeOut) c.a *= 1.0f - life;
        // Tested before list.Next(), so an invisible particle takes no command.
        if (c.a <= 0.0f || size <= 0.0f) continue;
        const float h = size * 0.5f;
        DrawCommand& cmd = list.Next();
        cmd.kind = DrawCommand::Kind::QUAD;
        cmd.node = &node;
        cmd.source = this;
        cmd.corners[0] = m.Apply({p.position.x - h, p.position.y - h});
        cmd.corners[1] = m.Apply({p.position.x - h, p.position.y + h});
        cmd.corners[2] = m.Apply({p.position.x + h, p.position.y + h});
        cmd.corners[3] = m.Apply({p.position.x + h, p.position.y - h});
        cmd.color = c;
        cmd.picture = m_settings.picture;
    }
}

}  // namespace engine
