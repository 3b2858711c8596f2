/*
 * Turns template text into an attached root node, handing over ownership and returning a plain
 * pointer.
 */
#include "UiFixture.h"

#include "engine/Json.h"

namespace uitest {

engine::Node* UiFixture::Build(const std::string& text) {
    const engine::Json doc = engine::Json::parse(text);
    auto node = engine::Templates::BuildFromJson(doc, "test");
    engine::Node* root = engine::Node::Attach(std::move(node), nullptr);
    m_headless.Step();
    return root;
}

}  // namespace uitest
