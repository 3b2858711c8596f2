#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TestFolders.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "platform/headless/Headless.h"

namespace uitest {

// A headless engine and helpers to build interface trees from template text.
class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(const std::string& resources = TESSEL_RESOURCES_DIR)
        : m_headless({resources, test_support::FreshDataDir("ui")}) {}

    // Builds the template text as a new root and runs a frame so everything has started.
    engine::Node* Build(const std::string& text);

    static engine::Vector2 Centre(const engine::Node* node) {
        engine::Vector2 c[4];
        node->GetWorldCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }
    // A point across a node's rectangle: (0, 0) its lower-left corner, (1, 1) its upper-right.
    static engine::Vector2 At(const engine::Node* node, float u, float v) {
        engine::Vector2 c[4];
        node->GetWorldCorners(c);
        return {c[0].x + (c[2].x - c[0].x) * u, c[0].y + (c[2].y - c[0].y) * v};
    }

    platform::Headless m_headless;
};

}  // namespace uitest
