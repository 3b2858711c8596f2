#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"

namespace engine {

// Calls `call` with every active and enabled component of `node` that is an H, in component
// order. The handlers are gathered first, so one that adds or removes components does not
// upset the walk; a destroyed node is told nothing.
template <class H, class F>
void CallHandlers(Node* node, F&& call) {
    if (!node || node->IsDestroyed()) return;
    std::vector<H*> handlers;
    for (const auto& c : node->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
    }
    for (H* h : handlers)
        call(*h);
}

}  // namespace engine
