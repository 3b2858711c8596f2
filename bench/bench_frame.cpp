#include <benchmark/benchmark.h>

#include "engine/Component.h"
#include "engine/Node.h"
#include "platform/headless/Headless.h"

namespace {

// A component with a little per-frame work, like the game's state machines.
class Spinner : public engine::Component {
protected:
    void Update() override {
        m_angle += 1.0f;
        if (m_angle > 360.0f) m_angle -= 360.0f;
    }

private:
    float m_angle = 0.0f;
};

void BM_Frame2000Nodes(benchmark::State& state) {
    platform::Headless headless({TESSEL_BENCH_RESOURCES, "/tmp/tessel-bench"});
    engine::Node* root = engine::Node::Create("Root");
    // 2,000 nodes in a shallow tree: 40 groups of 49 plus the groups and the root.
    int made = 1;
    while (made < 2000) {
        engine::Node* group = engine::Node::Create("Group", root);
        group->AddComponent<Spinner>();
        ++made;
        for (int i = 0; i < 49 && made < 2000; ++i, ++made) {
            engine::Node::Create("Leaf", group)->AddComponent<Spinner>();
        }
    }
    root->AddComponent<Spinner>();
    headless.Step();
    for (auto _ : state)
        headless.Step();
}
BENCHMARK(BM_Frame2000Nodes);

}  // namespace
